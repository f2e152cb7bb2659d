// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/update_signature.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "online/catalogue_codecs.h"
#include "online/update_texts.h"
#include "shell/data_folder.h"
#include "shell/error.h"
#include "shell/file_io.h"

namespace pentad {
namespace fs = std::filesystem;

namespace {

// A key file is a few hundred bytes; anything much larger is not one.
constexpr int64_t kMaxKeyFileBytes = 64 * 1024;

// Deleters let unique_ptr free OpenSSL objects on every return path.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

// Reinterprets the text's own bytes without copying, so the text must outlive the use.
const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The raw Ed25519 public key of a PEM file; empty when it holds none.
std::string rawKeyOfPem(const std::string& path) {
    // A size of zero or less, or above the limit, is treated as holding no key. UpdateKeys::load
    // turns that into an error.
    const int64_t size = fileSize(path);
    if (size <= 0 || size > kMaxKeyFileBytes) {
        return std::string();
    }
    const std::string pem = readFileBytes(path);
    // The BIO reads pem's buffer in place. pem is declared first, so it is destroyed after the
    // BIO.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) {
        return std::string();
    }
    KeyPtr key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        // Leaves no stale error behind for the TLS of later requests.
        ERR_clear_error();
        return std::string();
    }
    // length goes in as the buffer size and comes back as the key size; any size other than
    // kEd25519KeyBytes is refused.
    std::string raw(kEd25519KeyBytes, '\0');
    size_t length = raw.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()),
                                    &length) != 1 ||
        length != kEd25519KeyBytes) {
        return std::string();
    }
    return raw;
}

}  // namespace

// Keys come from the installed share folder when one is found, otherwise from beside the program.
std::string updateKeysFolder(const std::string& programDir) {
    const std::string share = installedShareFolder(programDir);
    return joinPath(share.empty() ? programDir : share, kUpdateKeysFolder);
}

// The signature covers the version id as well as the package, so a package signed as one VerId
// fails under another. The message is "pentad-update\n", then the id, "\n" and the package bytes.
std::string updateSignedMessage(const std::string& verId, std::string_view package) {
    std::string message = "pentad-update\n" + verId + "\n";
    message.append(package);
    return message;
}

// A missing value and a malformed one get different messages: empty means unsigned, while bad
// Base64 or a wrong decoded length means a bad signature text.
std::string decodeUpdateSignature(const std::string& value, const std::string& verId) {
    if (value.empty()) {
        throw Error(format(texts::kUpdateUnsigned, verId));
    }
    std::optional<std::string> bytes = catalogue::base64DecodeStrict(value);
    if (!bytes || bytes->size() != kEd25519SignatureBytes) {
        throw Error(format(texts::kUpdateBadSignatureText, verId));
    }
    return *bytes;
}

UpdateKeys UpdateKeys::load(const std::string& folder) {
    UpdateKeys keys;
    std::vector<fs::path> files;
    std::error_code ec;
    // An absent folder or an iteration error ends the scan and yields no keys. Sorting fixes the
    // order in which keys are tried.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".pem" && it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string raw = rawKeyOfPem(file.string());
        // One .pem file without an Ed25519 key aborts the whole load rather than being skipped.
        if (raw.empty()) {
            throw Error(format(texts::kUpdateBadKey, file.string()));
        }
        keys.m_keys.push_back(std::move(raw));
    }
    return keys;
}

// A wrong signature length fails before any key is built. Otherwise each key is tried in turn and
// the first match returns true; with no keys the result is false.
bool UpdateKeys::verifies(std::string_view message, std::string_view signature) const {
    if (signature.size() != kEd25519SignatureBytes) {
        return false;
    }
    for (const std::string& raw : m_keys) {
        KeyPtr key(
            EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytesOf(raw), raw.size()));
        std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
        if (!key || !ctx) {
            continue;
        }
        // Ed25519 hashes the message itself: no digest is named, and the
        // message goes in one piece.
        if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
            EVP_DigestVerify(ctx.get(), bytesOf(signature), signature.size(), bytesOf(message),
                             message.size()) == 1) {
            return true;
        }
    }
    // Failed verifications leave errors in the OpenSSL queue, and these are cleared before
    // returning.
    ERR_clear_error();
    return false;
}

// Returns normally only when some loaded key verifies. A missing or malformed signature throws
// from decodeUpdateSignature before any key is tried.
void requireSignedPackage(const UpdateKeys& keys, const std::string& verId,
                          std::string_view package, const std::string& signatureValue) {
    const std::string signature = decodeUpdateSignature(signatureValue, verId);
    if (!keys.verifies(updateSignedMessage(verId, package), signature)) {
        throw Error(format(texts::kUpdateBadSignature, verId));
    }
}

}  // namespace pentad
