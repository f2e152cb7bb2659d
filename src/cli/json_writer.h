// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON text pentad-cli prints with --json: a small writer that puts the
// commas and colons where they belong, escapes strings (control characters
// included, so nothing from outside reaches a terminal raw) and writes
// numbers exactly as the lists show them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pentad::cli {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the open object.
    void key(std::string_view name);

    void string(std::string_view text);
    void integer(long long value);
    void boolean(bool value);
    void null();
    // A number given as the text a list shows ("12", "-3.50", "+2", "7.5%"):
    // written as a JSON number without "+" and "%". "" and "-" (no value)
    // are written as null, any other text as a string.
    void numberText(std::string_view text);

    // The document so far; complete once every object and array is closed.
    const std::string& text() const { return m_out; }

private:
    void beforeValue();

    std::string m_out;
    // Per open object or array: whether it has a member yet.
    std::vector<bool> m_hasMember;
    bool m_afterKey = false;
};

// `text` as a JSON string literal, quotes included. Bytes that are not UTF-8
// become U+FFFD.
std::string jsonString(std::string_view text);

// The JSON number of a list cell ("+2" gives "2", "7.5%" gives "7.5"), or
// empty when the text is not a plain decimal number.
std::string jsonNumber(std::string_view text);

}  // namespace pentad::cli
