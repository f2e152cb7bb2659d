// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/form_request.h"

#include "online/catalogue_codecs.h"
#include "online/catalogue_protocol.h"
#include "server/server_texts.h"
#include "server/text_keys.h"
#include "shell/cp1251.h"
#include "shell/error.h"

namespace pentad::server {

namespace {

// Field lengths an installation can send without reason to exceed.
constexpr size_t kMaxNameChars = 64;
constexpr size_t kMaxMailChars = 128;
constexpr size_t kMaxIdChars = 128;

}  // namespace

// The limit is in characters as counted by utf8Length, not in bytes, matching the "characters" the
// error text reports.
void requireMaxChars(std::string_view name, std::string_view text, size_t maxChars) {
    if (utf8Length(text) > maxChars) {
        throw RequestError(format(texts::kTooLong, std::string(name), static_cast<int>(maxChars)));
    }
}

// Every typed accessor starts here, so a missing field fails with kMissingField naming that field
// before any parsing is tried.
const std::string& FormRequest::raw(std::string_view name) const {
    const std::string* value = m_form.find(name);
    if (value == nullptr) {
        throw RequestError(format(texts::kMissingField, std::string(name)));
    }
    return *value;
}

// Works on bytes: C0 codes below 0x20 (tab, CR and LF pass only with Multi), DEL, and C1 codes,
// which in UTF-8 are 0xC2 followed by 0x80..0x9F. For example, U+0085 is C2 85 and is caught
// because 0x85 < 0xA0. The C1 test assumes valid UTF-8, which requireText checks first.
bool hasControlCharacter(std::string_view text, TextLines lines) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20) {
            if (lines == TextLines::Single || (c != '\t' && c != '\r' && c != '\n')) {
                return true;
            }
        } else if (c == 0x7F) {
            return true;
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            return true;   // U+0080..U+009F
        }
    }
    return false;
}

void FormRequest::requireText(std::string_view name, const std::string& value,
                              TextLines lines) const {
    // Validity comes first so the byte-level control scan below only ever sees well-formed
    // sequences.
    if (!catalogue::isUtf8(value)) {
        throw RequestError(format(texts::kNotUtf8, std::string(name)));
    }
    if (hasControlCharacter(value, lines)) {
        throw RequestError(format(texts::kControlCharacters, std::string(name)));
    }
}

long long FormRequest::integer(std::string_view name) const {
    // Blanks around the number are trimmed before parsing, so " 42 " reads as 42.
    auto value = catalogue::parseWholeNumber(trimBlanks(raw(name)));
    if (!value) {
        throw RequestError(format(texts::kNotNumber, std::string(name)));
    }
    return *value;
}

long long FormRequest::integer(std::string_view name, long long min, long long max) const {
    long long value = integer(name);
    if (value < min || value > max) {
        throw RequestError(format(texts::kOutOfRange, std::string(name)));
    }
    return value;
}

// Any value above zero is yes. 0 and negatives are no, and a non-number throws just as integer()
// does.
bool FormRequest::flag(std::string_view name) const { return integer(name) > 0; }

std::string FormRequest::plain(std::string_view name, TextLines lines) const {
    const std::string& value = raw(name);
    requireText(name, value, lines);
    return value;
}

std::string FormRequest::escaped(std::string_view name, TextLines lines) const {
    // Unescaping happens before the text checks, so a control character written as an escape
    // sequence is still refused.
    auto value = catalogue::unescapeText(raw(name));
    if (!value) {
        throw RequestError(format(texts::kBadEscape, std::string(name)));
    }
    requireText(name, *value, lines);
    return std::move(*value);
}

std::string FormRequest::escapedBase64(std::string_view name, TextLines lines) const {
    // The order is Base64 decode, then unescape, then text checks. Each stage has its own error
    // text, so the reply tells which layer was broken.
    auto decoded = catalogue::base64DecodeStrict(raw(name));
    if (!decoded) {
        throw RequestError(format(texts::kBadBase64, std::string(name)));
    }
    auto value = catalogue::unescapeText(*decoded);
    if (!value) {
        throw RequestError(format(texts::kBadEscape, std::string(name)));
    }
    requireText(name, *value, lines);
    return std::move(*value);
}

catalogue::Identity FormRequest::identity() const {
    namespace field = catalogue::field;
    catalogue::Identity id;
    // Each field is trimmed before the length limits below, so surrounding blanks do not count
    // towards them.
    id.appId = std::string(trimBlanks(plain(field::kAppId)));
    id.appVer = std::string(trimBlanks(plain(field::kAppVer)));
    id.hwdid = std::string(trimBlanks(plain(field::kHwdId)));
    id.name = std::string(trimBlanks(escaped(field::kName)));
    id.mail = std::string(trimBlanks(escaped(field::kMail)));
    // Limiting the locale to 0..0x7FFFFFFF keeps the cast to int from overflowing.
    id.lcid = static_cast<int>(integer(field::kLcid, 0, 0x7FFFFFFF));
    requireMaxChars(field::kAppId, id.appId, kMaxIdChars);
    requireMaxChars(field::kAppVer, id.appVer, kMaxIdChars);
    requireMaxChars(field::kHwdId, id.hwdid, kMaxIdChars);
    requireMaxChars(field::kName, id.name, kMaxNameChars);
    requireMaxChars(field::kMail, id.mail, kMaxMailChars);
    // The hardware identifier is replaced by its key only after its own length check, so the limit
    // applies to the identifier as sent.
    id.hwdid = m_keys.keyOf(id.hwdid);
    return id;
}

std::optional<catalogue::Identity> FormRequest::optionalIdentity() const {
    // Only appid decides. If appid is present but another of the six fields is missing, identity()
    // throws rather than returning nullopt.
    if (!has(catalogue::field::kAppId)) {
        return std::nullopt;
    }
    return identity();
}

}  // namespace pentad::server
