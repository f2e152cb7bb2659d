// SPDX-License-Identifier: GPL-3.0-or-later
// The keys under which the catalogue keeps installations. An installation
// proves who it is with the identifier it sends, so the identifier is a
// secret: the catalogue stores only its salted SHA-256, and a copy of the
// database names no identifier a client could send.
#pragma once

#include <string>
#include <string_view>

namespace pentad::server {

class InstallationKeys {
public:
    explicit InstallationKeys(std::string salt) : m_salt(std::move(salt)) {}

    // 64 hexadecimal digits for an identifier; "" for "".
    std::string keyOf(std::string_view hwdid) const;
    // The key of a client address, for requests that come without an
    // installation.
    std::string addressKey(std::string_view address) const;

    const std::string& salt() const { return m_salt; }

    // A new random salt (32 bytes as hexadecimal digits).
    static std::string newSalt();

private:
    std::string m_salt;
};

// SHA-256 of the bytes as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace pentad::server
