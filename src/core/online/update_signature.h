// SPDX-License-Identifier: GPL-3.0-or-later
// Who may publish updates: the Ed25519 public keys the program trusts (PEM
// files "*.pem" in the folder "update-keys" beside the program) and the check
// of an update's signature against them. The signed message binds the
// package to the version it is offered as, so an old signed package cannot
// be offered as a newer one:
//
//     "pentad-update" LF <VerId> LF <the package file's bytes>
//
// The signature travels as Base64 in the key SignatureEd25519 of the update
// description. Verification is OpenSSL's (EVP, one-shot Ed25519).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pentad {

// Folder of trusted keys beside the program, and the description key.
inline constexpr const char* kUpdateKeysFolder = "update-keys";
inline constexpr const char* kUpdateSignatureKey = "SignatureEd25519";
// Size of an Ed25519 signature and of a raw Ed25519 public key.
inline constexpr size_t kEd25519SignatureBytes = 64;
inline constexpr size_t kEd25519KeyBytes = 32;

// The folder of trusted keys of the program in `programDir`:
// "<prefix>/share/pentad/update-keys" for an installed copy, else
// "<programDir>/update-keys".
std::string updateKeysFolder(const std::string& programDir);

// The bytes that are signed for a package offered as `verId`.
std::string updateSignedMessage(const std::string& verId, std::string_view package);

// The signature bytes of a SignatureEd25519 value. Throws pentad::Error when
// it is missing or not the Base64 of 64 bytes.
std::string decodeUpdateSignature(const std::string& value, const std::string& verId);

class UpdateKeys {
public:
    // Reads every "*.pem" file of `folder` (in name order). A missing folder
    // or one without such files gives no keys. Throws pentad::Error naming
    // the file when one is not an Ed25519 public key.
    static UpdateKeys load(const std::string& folder);

    bool empty() const { return m_keys.empty(); }
    size_t size() const { return m_keys.size(); }

    // True when one of the keys verifies `signature` over `message`.
    bool verifies(std::string_view message, std::string_view signature) const;

private:
    std::vector<std::string> m_keys;  // raw public keys
};

// Checks the package offered as `verId` against its signature (the
// SignatureEd25519 value). Throws pentad::Error "Подпись обновления ... не
// прошла проверку..." when no trusted key verifies it.
void requireSignedPackage(const UpdateKeys& keys, const std::string& verId,
                          std::string_view package, const std::string& signatureValue);

}  // namespace pentad
