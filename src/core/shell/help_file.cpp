// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/help_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

#include "shell/chm_file.h"
#include "shell/cp1251.h"
#include "shell/data_folder.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/help_texts.h"

namespace pentad {

// Candidates are tried in the listed order, and the first one that exists wins. For programDir
// "/opt/p/bin" and language "ENU" the tries are /opt/p/bin/Kestrel_ENU.chm,
// /opt/p/bin/help/Kestrel_ENU.chm, /opt/p/help/Kestrel_ENU.chm, and then the help folder of the
// installed share folder. An empty program folder returns empty at once, without looking at the
// disk.
std::string locateHelpFile(const std::string& programDir, const std::string& language) {
    if (programDir.empty()) {
        return std::string();
    }
    std::string name = "Kestrel_" + language + ".chm";
    std::filesystem::path dir(programDir);
    std::vector<std::filesystem::path> candidates = {
        dir / name,
        dir / "help" / name,
        dir.parent_path() / "help" / name,
    };
    // The shared-files candidate is added last, and only when installedShareFolder reports a
    // folder for this program folder.
    const std::string share = installedShareFolder(programDir);
    if (!share.empty()) {
        candidates.push_back(std::filesystem::path(share) / "help" / name);
    }
    for (const auto& c : candidates) {
        if (fileExists(c.string())) {
            // absolute() resolves a relative candidate against the current directory.
            // lexically_normal then removes "." and ".." components as text, without touching the
            // disk.
            return std::filesystem::absolute(c).lexically_normal().string();
        }
    }
    return std::string();
}

// Both arguments must be non-empty. An empty language would otherwise give the path
// html//index.htm.
std::string locateHelpPages(const std::string& programDir, const std::string& language) {
    if (programDir.empty() || language.empty()) {
        return std::string();
    }
    const std::filesystem::path page = std::filesystem::path("html") / language / "index.htm";
    std::filesystem::path bin(programDir);
    // A trailing separator ("/usr/bin/") gives an empty filename. Taking the parent path turns it
    // into "/usr/bin", so the "bin" test below sees the real last folder name.
    if (bin.filename().empty()) {
        bin = bin.parent_path();
    }
    std::vector<std::filesystem::path> candidates = {bin / page};
    // Only a program folder named exactly "bin" adds the documentation candidate. For example,
    // "/usr/bin" adds "/usr/share/doc/pentad/html/<lang>/index.htm".
    if (bin.filename() == "bin") {
        candidates.push_back(bin.parent_path() / "share" / "doc" / "pentad" / page);
    }
    for (const auto& c : candidates) {
        if (fileExists(c.string())) {
            return std::filesystem::absolute(c).lexically_normal().string();
        }
    }
    return std::string();
}

// Each address character is lowered and compared with the lower-case scheme, so "MS-ITS:" and
// "Ms-Its:" are accepted too. An address no longer than the scheme is rejected before the
// comparison, which keeps std::equal inside the string.
std::optional<HelpAddress> splitHelpAddress(const std::string& address) {
    constexpr std::string_view kScheme = "ms-its:";
    if (address.size() <= kScheme.size() ||
        !std::equal(kScheme.begin(), kScheme.end(), address.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        })) {
        return std::nullopt;
    }
    // rfind takes the last "::". For "ms-its:C:\h\K.chm::/a.htm" this gives file "C:\h\K.chm" and
    // page "/a.htm"; the single colon of the drive stays in the file part.
    const size_t split = address.rfind("::");
    // A split before the end of the scheme means the scheme's own colon was taken as part of "::",
    // as in "ms-its::x". Such an address is rejected.
    if (split == std::string::npos || split < kScheme.size()) {
        return std::nullopt;
    }
    HelpAddress out{address.substr(kScheme.size(), split - kScheme.size()),
                    address.substr(split + 2)};
    // An address with nothing on one side of "::", such as "ms-its:K.chm::", gives nothing.
    if (out.file.empty() || out.page.empty()) {
        return std::nullopt;
    }
    // "ms-its:K.chm::a.htm" gives the page "/a.htm". A page that already starts with "/" is left
    // unchanged.
    if (out.page.front() != '/') {
        out.page.insert(out.page.begin(), '/');
    }
    return out;
}

namespace {

// Each byte is lowered with std::tolower on its own, so the result is exactly as long as the
// input. Offsets found in the lowered copy therefore index the original text as well.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::string helpPageToUtf8(const std::string& bytes) {
    // The declaration sits in the head; looking at the start is enough.
    const std::string head = lowerAscii(std::string_view(bytes).substr(0, 2048));
    // Searching the lowered copy makes "Charset=" and "CHARSET=" match too. Only the first
    // occurrence within the first 2048 bytes counts.
    const size_t at = head.find("charset=");
    if (at == std::string::npos) {
        return bytes;
    }
    // 8 is the length of "charset=". Leading quotes are skipped, so both charset="windows-1251"
    // and charset=windows-1251 reach the name.
    size_t begin = at + 8;
    while (begin < head.size() && (head[begin] == '"' || head[begin] == '\'')) {
        ++begin;
    }
    size_t end = begin;
    // The name stops at the first character that is not a letter, a digit, '-' or '_', such as a
    // closing quote or ';'.
    while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) ||
                                 head[end] == '-' || head[end] == '_')) {
        ++end;
    }
    const std::string charset = head.substr(begin, end - begin);
    // Any other charset, utf-8 included, returns the bytes untouched.
    if (charset != "windows-1251" && charset != "cp1251") {
        return bytes;
    }
    // Converting non-ASCII bytes to multi-byte UTF-8 can shift positions, so the declaration is
    // searched again in the converted text instead of reusing `at`. If "charset=" is not found
    // there, the search starts from npos, finds nothing, and the text is returned without the
    // rename.
    std::string text = cp1251ToUtf8(bytes);
    const std::string lowered = lowerAscii(text);
    const size_t declared = lowered.find(charset, lowered.find("charset="));
    if (declared != std::string::npos) {
        // Only the name itself is replaced: the 12 characters of "windows-1251" become "utf-8",
        // and the quotes around it stay.
        text.replace(declared, charset.size(), "utf-8");
    }
    return text;
}

std::string readHelpTopic(const std::string& address) {
    const std::optional<HelpAddress> topic = splitHelpAddress(address);
    if (!topic) {
        throw Error(format(texts::kHelpAddressInvalid, address));
    }
    // The help file is opened by the file part exactly as the address wrote it. A page it lacks is
    // reported with both the page and the file.
    const ChmFile file(topic->file);
    const std::optional<std::string> bytes = file.read(topic->page);
    if (!bytes) {
        throw Error(format(texts::kHelpTopicNotFound, topic->page, topic->file));
    }
    return helpPageToUtf8(*bytes);
}

namespace {

// Encodes one code point in 1 to 4 bytes, depending on its range. Example: 0x2014 is below
// 0x10000, so it becomes 0xE2, 0x80, 0x94. A value at or above 0x110000 appends nothing.
void appendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Named references the help pages use; others stay as written.
struct NamedReference {
    // The reference name without the leading '&' and the trailing ';'.
    std::string_view name;
    // The code point that appendUtf8 writes for this name.
    unsigned long code;
};
// decodeReference scans this table one entry at a time with a case-sensitive comparison, so
// "&AMP;" is not decoded.
constexpr std::array<NamedReference, 19> kNamedReferences = {{
    {"amp", '&'},     {"lt", '<'},        {"gt", '>'},       {"quot", '"'},      {"apos", '\''},
    {"nbsp", 0xA0},   {"mdash", 0x2014},  {"ndash", 0x2013}, {"minus", 0x2212},  {"rarr", 0x2192},
    {"larr", 0x2190}, {"times", 0xD7},    {"le", 0x2264},    {"ge", 0x2265},     {"laquo", 0xAB},
    {"raquo", 0xBB},  {"hellip", 0x2026}, {"middot", 0xB7},  {"rsaquo", 0x203A},
}};

// Decodes the reference starting at text[i] ('&'); returns the characters used, 0 when
// it is not one.
size_t decodeReference(std::string_view text, size_t i, std::string& out) {
    // The ';' must lie at most 10 characters after the '&', which limits the body to 9 characters.
    // An '&' with no ';' close enough stays literal text.
    const size_t semi = text.find(';', i);
    if (semi == std::string_view::npos || semi - i > 10) {
        return 0;
    }
    const std::string_view body = text.substr(i + 1, semi - i - 1);
    // Numeric references: "&#8212;" is read as decimal and "&#x2014;" as hexadecimal. Empty digits
    // ("&#;", "&#x;") or any non-digit reject the reference. The size test guarantees that body[1]
    // exists.
    if (body.size() > 1 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string digits(body.substr(hex ? 2 : 1));
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [hex](unsigned char c) {
                return hex ? std::isxdigit(c) != 0 : std::isdigit(c) != 0;
            })) {
            return 0;
        }
        // The 9-character body limit allows at most 8 decimal or 7 hexadecimal digits, so stoul
        // always fits. A code point at or above 0x110000 is consumed but writes nothing.
        appendUtf8(out, std::stoul(digits, nullptr, hex ? 16 : 10));
        // The returned count covers both '&' and ';', so "&amp;" returns 5.
        return semi - i + 1;
    }
    for (const NamedReference& r : kNamedReferences) {
        if (r.name == body) {
            appendUtf8(out, r.code);
            return semi - i + 1;
        }
    }
    return 0;
}

// The name is compared exactly, so the caller must pass a lower-case name. htmlToText takes its
// names from the lowered copy.
bool isBlockTag(std::string_view name) {
    constexpr std::array<std::string_view, 17> kBlocks = {
        "p",  "br", "div",   "h1",  "h2",      "h3", "h4", "li", "tr",
        "ul", "ol", "table", "pre", "section", "dl", "dt", "dd"};
    return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

}  // namespace

std::string htmlToText(const std::string& html) {
    std::string_view text(html);
    const std::string lower = lowerAscii(text);
    // When "<body" is present, the conversion starts there, so the head and the title are skipped.
    // Without it, the conversion starts at the first byte.
    const size_t body = lower.find("<body");
    size_t i = body == std::string::npos ? 0 : body;
    std::string out;
    bool pendingSpace = false;
    bool cellStarted = false;
    // Trims trailing blanks and adds at most one '\n', so runs of block tags never leave empty
    // lines. It also resets the pending space and the cell state, so the first cell of the next
    // row gets no tab. On empty output it adds nothing.
    auto newLine = [&] {
        while (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        if (!out.empty() && out.back() != '\n') {
            out += '\n';
        }
        pendingSpace = false;
        cellStarted = false;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '<') {
            const size_t close = text.find('>', i);
            if (close == std::string_view::npos) {
                // An unterminated '<' ends the conversion, and the text after it is dropped.
                break;
            }
            // The tag is taken from the lowered copy at the same offsets, so names compare in
            // lower case.
            std::string_view tag = std::string_view(lower).substr(i + 1, close - i - 1);
            const bool closing = !tag.empty() && tag.front() == '/';
            if (closing) {
                tag.remove_prefix(1);
            }
            // The name ends at the first blank or '/', so "<br/>" gives "br" and "<td class=x>"
            // gives "td".
            const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
            if (name == "style" || name == "script") {
                // Everything up to the matching closing tag is skipped. Without a closing tag, the
                // rest of the page is dropped.
                const size_t end = lower.find("</" + std::string(name), close);
                i = end == std::string::npos ? text.size() : lower.find('>', end) + 1;
                continue;
            }
            // Both opening and closing block tags break the line. An opening list item also starts
            // its line with "- ".
            if (isBlockTag(name)) {
                newLine();
                if (!closing && name == "li") {
                    out += "- ";
                }
            } else if (!closing && (name == "td" || name == "th")) {
                // Every cell after the first in a row is preceded by a tab, so "<tr><td>a<td>b"
                // gives "a\tb".
                if (cellStarted) {
                    out += '\t';
                }
                cellStarted = true;
                pendingSpace = false;
            }
            i = close + 1;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A run of whitespace becomes one pending blank, written only before the next visible
            // character. A blank is never pending at the start of output or right after a line
            // break or tab.
            pendingSpace = !out.empty() && out.back() != '\n' && out.back() != '\t';
            ++i;
            continue;
        }
        if (pendingSpace) {
            out += ' ';
            pendingSpace = false;
        }
        // A decoded reference comes after any pending blank. An '&' that is not a reference is
        // copied as written.
        if (c == '&') {
            const size_t used = decodeReference(text, i, out);
            if (used > 0) {
                i += used;
                continue;
            }
        }
        out += c;
        ++i;
    }
    // Ends the text with a single '\n', or leaves the output empty for a page without text.
    newLine();
    return out;
}

}  // namespace pentad
