// SPDX-License-Identifier: GPL-3.0-or-later
// Throw-away Ed25519 key pairs for the update tests, made when the test runs:
// the public half written where a program looks for trusted keys, the
// private half (for scripts/make-update --sign) into a folder the test owns,
// and signatures of update packages as the description carries them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "online/catalogue_codecs.h"
#include "online/update_signature.h"

namespace pentad::test {

class UpdateKey {
public:
    UpdateKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}

    bool ok() const { return m_key != nullptr; }

    // The PEM public key, e.g. into "<program>/update-keys/NAME.pem".
    bool writePublic(const std::string& path) const {
        return write(path, [this](FILE* f) { return PEM_write_PUBKEY(f, m_key.get()) == 1; });
    }
    // The PEM private key, as scripts/make-update --sign reads it.
    bool writePrivate(const std::string& path) const {
        return write(path, [this](FILE* f) {
            return PEM_write_PrivateKey(f, m_key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
        });
    }

    // The SignatureEd25519 value of `package` offered as `verId`.
    std::string sign(const std::string& verId, const std::string& package) const {
        const std::string message = updateSignedMessage(verId, package);
        std::string signature(kEd25519SignatureBytes, '\0');
        size_t length = signature.size();
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
        if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key.get()) != 1 ||
            EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                           reinterpret_cast<const unsigned char*>(message.data()),
                           message.size()) != 1) {
            return std::string();
        }
        return catalogue::base64Encode(signature);
    }

private:
    template <typename Writer>
    static bool write(const std::string& path, Writer writer) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) {
            return false;
        }
        const bool written = writer(f);
        return std::fclose(f) == 0 && written;
    }

    struct KeyFree {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    std::unique_ptr<EVP_PKEY, KeyFree> m_key;
};

}  // namespace pentad::test
