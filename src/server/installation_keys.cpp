// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/installation_keys.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace pentad::server {

namespace {

// Each byte becomes two lowercase digits, high half first: the byte 0xA5 gives "a5", so 32 bytes
// give 64 characters.
std::string hex(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

// EVP_Digest hashes in one call and sets `size` to the digest length (32 for SHA-256), so the
// result is 64 digits; an OpenSSL failure throws rather than giving an empty key.
std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return hex(digest, size);
}

std::string InstallationKeys::keyOf(std::string_view hwdid) const {
    if (hwdid.empty()) {
        return std::string();
    }
    // The salt and a label go before the identifier, so an installation key and an address key
    // made from the same text differ.
    return sha256Hex(m_salt + ":installation:" + std::string(hwdid));
}

std::string InstallationKeys::addressKey(std::string_view address) const {
    if (address.empty()) {
        return std::string();
    }
    return sha256Hex(m_salt + ":address:" + std::string(address));
}

std::string InstallationKeys::newSalt() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        throw std::runtime_error("no random bytes for the catalogue's salt");
    }
    return hex(bytes, sizeof bytes);
}

}  // namespace pentad::server
