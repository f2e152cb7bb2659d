// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_writer.h"

#include <cstdio>

namespace pentad::cli {
namespace {

// Length of the UTF-8 sequence that starts at `i`, or 0 when the bytes there
// are not one (overlong forms and surrogates included).
size_t utf8SequenceLength(std::string_view s, size_t i) {
    // Bytes are read as unsigned, so the 0x80/0xC0 tests work on platforms where char is signed.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        // The lead byte sets the sequence length, the smallest code point that length may encode,
        // and the first payload bits.
        n = 2, min = 0x80, cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, min = 0x800, cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, min = 0x10000, cp = c & 0x07u;
    } else {
        // A continuation byte (10xxxxxx) or 0xF8..0xFF cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (i + n > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits; for example C3 A9 gives (0x03 << 6) | 0x29 = 0xE9,
        // which is at least 0x80, so the length is 2.
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // This rejects overlong forms (C0 80 decodes to 0, below 0x80), values above U+10FFFF and
    // UTF-16 surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Valid multi-byte sequences are copied unchanged; only single ASCII bytes are escaped.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const size_t n = utf8SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is replaced, so the next byte is checked again and may start a valid
            // sequence.
            ++i;
            continue;
        }
        if (n > 1) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(c));
                    out += code;
                } else {
                    out += c;
                }
        }
        ++i;
    }
    return out + "\"";
}

std::string jsonNumber(std::string_view text) {
    if (!text.empty() && text.back() == '%') {
        text.remove_suffix(1);
    }
    std::string out;
    size_t i = 0;
    // A leading '+' is dropped and a '-' is kept.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            out += '-';
        }
        ++i;
    }
    const size_t digits = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    // Text with no integer digits is not a number here: "-", "+" and ".5" all give an empty
    // result.
    if (i == digits) {
        return std::string();
    }
    // JSON has no leading zeros: "007" is written 7.
    size_t first = digits;
    // Zeros are stripped but the last digit is kept, so "000" gives "0" and "-007" gives "-7".
    while (first + 1 < i && text[first] == '0') {
        ++first;
    }
    out.append(text.substr(first, i - first));
    // Fraction digits are kept as written ("3.50" stays "3.50"); a point with no digits after it,
    // as in "5.", gives an empty result.
    if (i < text.size() && text[i] == '.') {
        const size_t fraction = ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == fraction) {
            return std::string();
        }
        out += '.';
        out.append(text.substr(fraction, i - fraction));
    }
    // Anything left over makes the whole text a non-number, for example "12abc" or "1e5".
    return i == text.size() ? out : std::string();
}

// After a key, the value follows the colon with no comma; otherwise a comma goes in when the open
// container already has a member. At top level (empty stack) no comma is ever added.
void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasMember.empty()) {
        if (m_hasMember.back()) {
            m_out += ',';
        }
        m_hasMember.back() = true;
    }
}

void JsonWriter::beginObject() {
    beforeValue();
    m_out += '{';
    m_hasMember.push_back(false);
}

void JsonWriter::endObject() {
    m_hasMember.pop_back();
    m_out += '}';
    // Closing the outermost container ends the document with a newline.
    if (m_hasMember.empty()) {
        m_out += '\n';
    }
}

void JsonWriter::beginArray() {
    beforeValue();
    m_out += '[';
    m_hasMember.push_back(false);
}

void JsonWriter::endArray() {
    m_hasMember.pop_back();
    m_out += ']';
    if (m_hasMember.empty()) {
        m_out += '\n';
    }
}

// The comma goes before the key; m_afterKey then stops the value that follows from adding another
// one.
void JsonWriter::key(std::string_view name) {
    beforeValue();
    m_out += jsonString(name);
    m_out += ':';
    m_afterKey = true;
}

void JsonWriter::string(std::string_view text) {
    beforeValue();
    m_out += jsonString(text);
}

void JsonWriter::integer(long long value) {
    beforeValue();
    m_out += std::to_string(value);
}

void JsonWriter::boolean(bool value) {
    beforeValue();
    m_out += value ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    m_out += "null";
}

// A text that is not a plain decimal, such as "n/a", is kept as a JSON string, so no cell is
// dropped.
void JsonWriter::numberText(std::string_view text) {
    if (text.empty() || text == "-") {
        null();
        return;
    }
    const std::string number = jsonNumber(text);
    if (number.empty()) {
        string(text);
        return;
    }
    beforeValue();
    m_out += number;
}

}  // namespace pentad::cli
