// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/language_module.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <utility>

#include "shell/error.h"
#include "shell/file_io.h"

namespace pentad {
namespace {

std::shared_ptr<const LanguageModule>& activeModule() {
    // A function-local static, so it starts null on first use; null means no translation.
    static std::shared_ptr<const LanguageModule> module;
    return module;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) {
            return std::nullopt;
        }
        switch (s[i]) {
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            case '#': out += '#'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// A format item of a text: its place, length and the argument it shows.
struct Item {
    size_t pos;
    size_t length;
    int index;
};

// Items "%" [index ":"] ["-"] [width] ["." precision] [length] letter; "%%" is
// none.
std::vector<Item> itemsOf(std::string_view s) {
    std::vector<Item> items;
    // Items without an explicit "n:" take one past the index of the previous item, so "%s %0:s %s"
    // gives 0, 0 and 1.
    int next = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        int index = -1;
        size_t k = j;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
            ++k;
        }
        // An argument index has at most two digits; "%12345678901:s" is
        // plain text, not an item asking for that many arguments.
        if (k > j && k - j <= 2 && k < s.size() && s[k] == ':') {
            index = std::stoi(std::string(s.substr(j, k - j)));
            j = k + 1;
        }
        // An optional '-' flag is skipped, then width and precision digits and dots together.
        if (j < s.size() && s[j] == '-') {
            ++j;
        }
        while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) {
            ++j;
        }
        // A length modifier of C's printf ("%lld", "%zu") belongs to the item.
        size_t m = j;
        // At most two modifier letters are taken, and only when a letter follows them, so "%lld"
        // forms one item of length 4.
        while (m < s.size() && m - j < 2 && std::strchr("hlLjzt", s[m]) != nullptr) {
            ++m;
        }
        if (m > j && m < s.size() && std::isalpha(static_cast<unsigned char>(s[m]))) {
            j = m;
        }
        // A '%' not followed by a conversion letter is not an item, as in "100% sure", and
        // scanning continues after it.
        if (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) {
            if (index < 0) {
                index = next;
            }
            next = index + 1;
            items.push_back({i, j + 1 - i, index});
            i = j;
        }
    }
    return items;
}

// Literal text between items, with "%%" read as "%".
std::string literal(std::string_view s) {
    // A lone '%' is kept as it is.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
        }
    }
    return out;
}

// Matches `text` against the literal pieces of `pattern`, collecting the
// values of its items by argument index.
bool matchPattern(std::string_view pattern, const std::vector<Item>& items, std::string_view text,
                  size_t item, size_t textPos, std::vector<std::string>& values) {
    // The literal piece before item `item` runs from the end of the previous item to this item's
    // start. After the last item, it runs to the end of the pattern.
    const size_t litStart = item == 0 ? 0 : items[item - 1].pos + items[item - 1].length;
    const size_t litEnd = item < items.size() ? items[item].pos : pattern.size();
    const std::string lit = literal(pattern.substr(litStart, litEnd - litStart));
    if (item == items.size()) {
        // After the last item, the rest of the text must equal the final literal exactly.
        return text.substr(textPos) == lit;
    }
    if (text.substr(textPos, lit.size()) != lit) {
        return false;
    }
    const size_t valueStart = textPos + lit.size();
    // The value runs to the next literal piece; the shortest that lets the rest match.
    for (size_t end = valueStart + 1; end <= text.size(); ++end) {
        // When an index repeats, the value from the later item overwrites the earlier one.
        values[static_cast<size_t>(items[item].index)] =
            std::string(text.substr(valueStart, end - valueStart));
        if (matchPattern(pattern, items, text, item + 1, end, values)) {
            return true;
        }
    }
    return false;
}

}  // namespace

LanguageModule LanguageModule::parse(std::string_view text) {
    LanguageModule module;
    // A leading UTF-8 byte order mark is dropped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' is still read.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines are counted too, so error numbers match the file's 1-based
        // lines.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Only the first tab separates the text from its translation; any later tabs belong to the
        // translation.
        const size_t tab = line.find('\t');
        std::optional<std::string> source;
        std::optional<std::string> target;
        if (tab != std::string_view::npos) {
            source = unescape(line.substr(0, tab));
            target = unescape(line.substr(tab + 1));
        }
        if (!source || !target || source->empty() || target->empty()) {
            throw Error(format("Строка %d: ожидается текст, знак табуляции и перевод", lineNumber));
        }
        if (itemsOf(*source).size() != itemsOf(*target).size()) {
            throw Error(format("Строка %d: в переводе другое число подстановок", lineNumber));
        }
        if (!module.m_texts.emplace(*source, *target).second) {
            throw Error(format("Строка %d: текст переведён дважды", lineNumber));
        }
        const std::vector<Item> items = itemsOf(*source);
        size_t itemChars = 0;
        for (const Item& item : items) {
            itemChars += item.length;
        }
        // A text of items alone would match any message.
        if (!items.empty() && itemChars < source->size()) {
            // Example: "%s" alone never becomes a pattern, while "%d files" does. Pattern texts
            // also stay in m_texts for exact lookup.
            module.m_patterns.push_back({*source, *target});
        }
    }
    return module;
}

LanguageModule LanguageModule::load(const std::string& path) {
    return parse(readFileBytes(path));
}

const std::string* LanguageModule::find(std::string_view text) const {
    // The view is copied into a std::string because the map is searched with a string key.
    auto it = m_texts.find(std::string(text));
    return it == m_texts.end() ? nullptr : &it->second;
}

bool LanguageModule::translatePattern(std::string_view text, std::string& out) const {
    for (const Pattern& p : m_patterns) {
        // Patterns are tried in file order, and the first one that matches wins. values is sized
        // to the highest index plus one, so it can be indexed directly.
        const std::vector<Item> items = itemsOf(p.source);
        int count = 0;
        for (const Item& item : items) {
            count = std::max(count, item.index + 1);
        }
        std::vector<std::string> values(static_cast<size_t>(count));
        if (!matchPattern(p.source, items, text, 0, 0, values)) {
            continue;
        }
        out.clear();
        size_t pos = 0;
        for (const Item& item : itemsOf(p.target)) {
            out += literal(std::string_view(p.target).substr(pos, item.pos - pos));
            const size_t index = static_cast<size_t>(item.index);
            // Each value is translated again before insertion, so a known text inside a message is
            // translated too. An index the source never filled gives an empty string.
            out += index < values.size() ? translate(values[index]) : std::string();
            pos = item.pos + item.length;
        }
        out += literal(std::string_view(p.target).substr(pos));
        return true;
    }
    return false;
}

// Tries exact, then pattern, then returns the text unchanged, without splitting it at "\r\r".
std::string LanguageModule::translatePart(std::string_view text) const {
    if (const std::string* t = find(text)) {
        return *t;
    }
    std::string out;
    if (translatePattern(text, out)) {
        return out;
    }
    return std::string(text);
}

std::string LanguageModule::translate(std::string_view text) const {
    if (text.empty()) {
        return std::string();
    }
    if (const std::string* t = find(text)) {
        return *t;
    }
    std::string out;
    if (translatePattern(text, out)) {
        return out;
    }
    // A headline and its details, each translated on its own.
    const size_t split = text.find("\r\r");
    if (split == std::string_view::npos) {
        return std::string(text);
    }
    // The whole text is tried before splitting, so a translation of the full message wins over its
    // parts. "A\r\rB\r\rC" gives translatePart("A") + "\r\r" + translate("B\r\rC"), which splits
    // again.
    return translatePart(text.substr(0, split)) + "\r\r" + translate(text.substr(split + 2));
}

void setActiveLanguageModule(std::shared_ptr<const LanguageModule> module) {
    // Passing nullptr turns translation off. The module that was active before is released unless
    // another owner holds it.
    activeModule() = std::move(module);
}

const LanguageModule* activeLanguageModule() {
    // The pointer is owned by the active shared_ptr, so a later setActiveLanguageModule call can
    // release it.
    return activeModule().get();
}

std::string translated(std::string_view text) {
    const LanguageModule* module = activeLanguageModule();
    // Without an active module, the text is returned unchanged.
    return module != nullptr ? module->translate(text) : std::string(text);
}

}  // namespace pentad
