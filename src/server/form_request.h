// SPDX-License-Identifier: GPL-3.0-or-later
// Typed access to the fields of one catalogue request. Every accessor
// refuses a missing or malformed field with a RequestError, whose text the
// server sends back in an "<error>" row. Texts are texts: a control
// character in any text field is refused (tab, CR and LF only where a field
// holds several lines).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "online/catalogue_form.h"
#include "online/catalogue_requests.h"
#include "server/installation_keys.h"
#include "server/request_limiter.h"

namespace pentad::server {

// A refused request; the text is for the user.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether a text field may hold line breaks and tabs.
enum class TextLines { Single, Multi };

class FormRequest {
public:
    FormRequest(const catalogue::Form& form, const Caller& caller, const InstallationKeys& keys)
        : m_form(form), m_caller(caller), m_keys(keys) {}

    const Caller& caller() const { return m_caller; }
    const InstallationKeys& keys() const { return m_keys; }

    bool has(std::string_view name) const { return m_form.find(name) != nullptr; }

    // A whole decimal number (optional sign); with limits, also within them.
    long long integer(std::string_view name) const;
    long long integer(std::string_view name, long long min, long long max) const;
    // A number read as a yes/no flag: greater than zero is yes.
    bool flag(std::string_view name) const;
    // UTF-8 text as sent.
    std::string plain(std::string_view name, TextLines lines = TextLines::Single) const;
    // Backslash-escaped UTF-8 text, unescaped.
    std::string escaped(std::string_view name, TextLines lines = TextLines::Single) const;
    // Escaped UTF-8 text sent as Base64, decoded and unescaped.
    std::string escapedBase64(std::string_view name, TextLines lines = TextLines::Multi) const;

    // appid, appver, hwdid, cl_name, cl_mail and cl_lcid, all required. The
    // hwdid comes back as the installation's key (InstallationKeys), so that
    // the identifier itself goes no further than this request.
    catalogue::Identity identity() const;
    // The identity when the request carries appid (all six are then
    // required), nullopt otherwise.
    std::optional<catalogue::Identity> optionalIdentity() const;

private:
    const std::string& raw(std::string_view name) const;
    void requireText(std::string_view name, const std::string& value, TextLines lines) const;

    const catalogue::Form& m_form;
    const Caller& m_caller;
    const InstallationKeys& m_keys;
};

// True when the UTF-8 text holds a control character: C0 (tab, CR and LF
// allowed with `lines` Multi), DEL or C1.
bool hasControlCharacter(std::string_view text, TextLines lines);

// Throws RequestError when the text is longer than `maxChars` characters.
void requireMaxChars(std::string_view name, std::string_view text, size_t maxChars);

}  // namespace pentad::server
