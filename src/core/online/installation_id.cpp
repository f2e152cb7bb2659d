// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/installation_id.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "shell/error.h"

namespace pentad {

namespace {

// Each byte becomes two lowercase digits, high half first, so 32 bytes give 64 characters and a
// size of zero gives an empty string.
std::string hex(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

// Only ASCII capitals change, so bytes of multibyte UTF-8 characters pass through untouched.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string normalizedServerAddress(std::string_view address) {
    while (!address.empty() && (address.front() == ' ' || address.front() == '\t')) {
        address.remove_prefix(1);
    }
    while (!address.empty() &&
           (address.back() == '/' || address.back() == ' ' || address.back() == '\t')) {
        address.remove_suffix(1);
    }
    size_t scheme = address.find("://");
    // Without "://" the host is taken from the very start, so "Example.org/a" still gets
    // "example.org" lowered.
    size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    size_t hostEnd = address.find('/', hostStart);
    if (hostEnd == std::string_view::npos) {
        hostEnd = address.size();
    }
    std::string out;
    // Only the scheme and host are lowered; the path added back at the end keeps its case.
    for (size_t i = 0; i < hostEnd; ++i) {
        out += lower(address[i]);
    }
    for (const char* port : {"http://|:80", "https://|:443"}) {
        std::string_view pair(port);
        std::string_view prefix = pair.substr(0, pair.find('|'));
        std::string_view suffix = pair.substr(pair.find('|') + 1);
        if (out.rfind(prefix, 0) == 0 && out.size() > suffix.size() &&
            out.compare(out.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.resize(out.size() - suffix.size());
        }
    }
    out += address.substr(hostEnd);
    return out;
}

std::string perServerId(std::string_view secret, std::string_view serverAddress) {
    // Only the normalized form is hashed, so the same server written with other case, a trailing
    // slash or its default port gets the same id.
    std::string message = normalizedServerAddress(serverAddress);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
             &size) == nullptr) {
        throw Error("Ошибка вычисления HMAC-SHA-256");
    }
    // The digest size comes from HMAC; for SHA-256 it is 32 bytes, so the id is 64 digits.
    return hex(digest, size);
}

std::string newInstallationSecret() {
    unsigned char bytes[32];
    // A failure throws instead of returning a secret built from unset bytes.
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        throw Error("Система не дала случайных байтов для секрета установки");
    }
    return hex(bytes, sizeof bytes);
}

}  // namespace pentad
