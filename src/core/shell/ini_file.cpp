// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ini_file.h"

#include <cmath>
#include <cstdlib>

#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/text_utils.h"

namespace pentad {

IniFile::IniFile(std::string path) : m_path(std::move(path)) {
    // The file is read at once, so reads work right after construction.
    reload();
}

void IniFile::reload() {
    // The single unnamed leading section holds keys that come before any header. It also keeps
    // m_sections non-empty, so back() is valid below. A missing file, or a pentad::Error while
    // reading, leaves this empty state and does not throw.
    m_sections.clear();
    m_sections.push_back(Section{});
    std::string bytes;
    try {
        if (!fileExists(m_path)) {
            return;
        }
        bytes = readFileBytes(m_path);
    } catch (const Error&) {
        return;
    }
    // The bytes are decoded from cp1251 here; flush encodes the text back to cp1251 when writing.
    for (const std::string& rawLine : splitLines(cp1251ToUtf8(bytes))) {
        std::string line = trim(rawLine);
        // A line that starts with '[' and contains ']' opens a section named by the trimmed text
        // between them, and anything after ']' is ignored. For example, "[ Main ] x" gives the
        // section "Main".
        if (line.size() >= 2 && line.front() == '[') {
            size_t close = line.find(']');
            if (close != std::string::npos) {
                m_sections.push_back(Section{trim(line.substr(1, close - 1)), {}});
                continue;
            }
        }
        size_t eq = line.find('=');
        // A key line needs an '=' after at least one character and must not start with ';' or '#'.
        // Comments, blank lines and lines like "=x" get an empty key and keep only their raw text,
        // which flush writes back unchanged.
        if (!line.empty() && line[0] != ';' && line[0] != '#' && eq != std::string::npos && eq > 0) {
            m_sections.back().lines.push_back(
                Line{trim(line.substr(0, eq)), trim(line.substr(eq + 1)), rawLine});
        } else {
            m_sections.back().lines.push_back(Line{std::string(), std::string(), rawLine});
        }
    }
}

const IniFile::Line* IniFile::find(const std::string& section, const std::string& key) const {
    for (const Section& s : m_sections) {
        // Names compare without case, and an empty section argument reaches the keys above the
        // first header. Sections that share a name are all searched in file order, so the first
        // matching key wins.
        if (!sameTextNoCase(s.name, section) || (s.name.empty() && !section.empty())) {
            continue;
        }
        for (const Line& l : s.lines) {
            if (!l.key.empty() && sameTextNoCase(l.key, key)) {
                return &l;
            }
        }
    }
    return nullptr;
}

bool IniFile::hasSection(const std::string& section) const {
    for (const Section& s : m_sections) {
        // Unlike find, the unnamed leading section never counts as a section here.
        if (!s.name.empty() && sameTextNoCase(s.name, section)) {
            return true;
        }
    }
    return false;
}

bool IniFile::hasKey(const std::string& section, const std::string& key) const {
    return find(section, key) != nullptr;
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
    std::vector<std::string> out;
    // Keys of repeated sections with the same name are listed one after another, in file order.
    for (const Section& s : m_sections) {
        if (!s.name.empty() && sameTextNoCase(s.name, section)) {
            for (const Line& l : s.lines) {
                if (!l.key.empty()) {
                    out.push_back(l.key);
                }
            }
        }
    }
    return out;
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    const Line* line = find(section, key);
    if (line == nullptr) {
        return def;
    }
    const std::string& v = line->value;
    // Matching quotes around a value are not part of it.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        // "\"a b\"" gives a b. A lone quote or a mismatched pair ("'x\"") is returned as it
        // stands.
        return v.substr(1, v.size() - 2);
    }
    return v;
}

long long IniFile::readInt(const std::string& section, const std::string& key,
                           long long def) const {
    const Line* line = find(section, key);
    if (line == nullptr) {
        return def;
    }
    long long value = 0;
    // A value that parseInteger rejects gives def, not 0.
    return parseInteger(line->value, value) ? value : def;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool def) const {
    // "2" reads as true; a non-numeric value falls back to def.
    return readInt(section, key, def ? 1 : 0) != 0;
}

long double IniFile::readFloat(const std::string& section, const std::string& key,
                               long double def) const {
    const Line* line = find(section, key);
    if (line == nullptr) {
        return def;
    }
    long double value = 0;
    // A value that parseReal rejects gives def.
    return parseReal(line->value, value) ? value : def;
}

IniFile::Section& IniFile::sectionFor(const std::string& section) {
    for (Section& s : m_sections) {
        if (!s.name.empty() && sameTextNoCase(s.name, section)) {
            return s;
        }
    }
    // A new section is separated from the previous one by an empty line.
    Section& last = m_sections.back();
    // The blank separator is added only when the last section has lines and does not already end
    // with a blank one. Line{} has an empty key and empty raw text, so it is written as an empty
    // line.
    if (!last.lines.empty() && !(last.lines.back().key.empty() && trim(last.lines.back().raw).empty())) {
        last.lines.push_back(Line{});
    }
    m_sections.push_back(Section{section, {}});
    return m_sections.back();
}

// An existing key keeps its place and its original spelling; only its value changes.
void IniFile::set(const std::string& section, const std::string& key, const std::string& value) {
    Section& s = sectionFor(section);
    for (Line& l : s.lines) {
        if (!l.key.empty() && sameTextNoCase(l.key, key)) {
            l.value = value;
            flush();
            return;
        }
    }
    // Insert after the last key so trailing blank lines stay between sections.
    size_t pos = s.lines.size();
    // For section lines [a=1, blank], pos becomes 1 and the result is [a=1, b=2, blank].
    while (pos > 0 && s.lines[pos - 1].key.empty() && trim(s.lines[pos - 1].raw).empty()) {
        --pos;
    }
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(pos), Line{key, value, {}});
    flush();
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
    set(section, key, value);
}

void IniFile::writeInt(const std::string& section, const std::string& key, long long value) {
    set(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value) {
    set(section, key, value ? "1" : "0");
}

void IniFile::writeFloat(const std::string& section, const std::string& key, long double value) {
    set(section, key, floatToIniText(value));
}

// Only the first matching key in the first matching section is removed. Nothing is written when no
// key matches.
void IniFile::deleteKey(const std::string& section, const std::string& key) {
    for (Section& s : m_sections) {
        if (s.name.empty() || !sameTextNoCase(s.name, section)) {
            continue;
        }
        for (auto it = s.lines.begin(); it != s.lines.end(); ++it) {
            if (!it->key.empty() && sameTextNoCase(it->key, key)) {
                s.lines.erase(it);
                flush();
                return;
            }
        }
    }
}

// Only the first section of that name is removed, with all its keys and comment lines.
void IniFile::eraseSection(const std::string& section) {
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (!it->name.empty() && sameTextNoCase(it->name, section)) {
            m_sections.erase(it);
            flush();
            return;
        }
    }
}

void IniFile::markSecret(const std::string& section, const std::string& key) {
    // Only records the key; nothing is written until the next flush. The same pair may be recorded
    // more than once.
    m_secrets.emplace_back(section, key);
}

void IniFile::flush() {
    // Inside a batch the write is only noted; the outermost Batch writes it later.
    if (m_batchDepth > 0) {
        m_dirty = true;
        return;
    }
    std::string text;
    // The whole file is rebuilt: a header for each named section, "key=value" for key lines and
    // the raw text for other lines, each ending with CR LF.
    for (const Section& s : m_sections) {
        if (!s.name.empty()) {
            text += "[" + s.name + "]\r\n";
        }
        for (const Line& l : s.lines) {
            text += l.key.empty() ? l.raw : l.key + "=" + l.value;
            text += "\r\n";
        }
    }
    bool secret = false;
    // Owner-only access is chosen when any marked key currently holds a non-empty value; otherwise
    // the file's existing access is kept.
    for (const auto& [section, key] : m_secrets) {
        const Line* line = find(section, key);
        secret = secret || (line != nullptr && !line->value.empty());
    }
    // A write failure propagates from here and leaves m_dirty unchanged.
    writeFileAtomic(m_path, utf8ToCp1251(text), secret ? FileAccess::OwnerOnly : FileAccess::Keep);
    m_dirty = false;
}

IniFile::Batch::Batch(IniFile& file) : m_file(file) {
    // Batches nest: each one raises the depth, and flush writes only at depth 0.
    ++m_file.m_batchDepth;
}

IniFile::Batch::~Batch() noexcept(false) {
    // Only the outermost batch writes, only when something changed, and not during stack
    // unwinding. In that last case the changes remain in memory and m_dirty stays set.
    // noexcept(false) lets a write failure leave the destructor.
    if (--m_file.m_batchDepth == 0 && m_file.m_dirty && std::uncaught_exceptions() == 0) {
        m_file.flush();
    }
}

std::string floatToIniText(long double value) {
    // %.15Lg keeps at most 15 significant digits and uses an exponent only for very large or very
    // small magnitudes. Each '.' then becomes ',', so 1234.5 gives "1234,5".
    std::string text = format("%.15Lg", value);
    for (char& c : text) {
        if (c == '.') {
            c = ',';
        }
    }
    return text;
}

}  // namespace pentad
