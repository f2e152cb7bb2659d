// SPDX-License-Identifier: GPL-3.0-or-later
// The update description: a small INI file on the update server with one
// section per program file (the version offered, its package, checksum and
// signature, the files to delete and run around the installation) and the
// section GlobalOptions for every program; and the build number by which
// versions are compared. Reading it runs and fetches nothing.
#pragma once

#include <string>

namespace pentad {

// The update description's file name on an update server.
inline constexpr const char* kUpdateDescriptionName = "Kestrel_AU.cfg";
// Key of section ONLINE in "Pentad.ini" that names the update description
// (there is no built-in address).
inline constexpr const char* kUpdateAddressKey = "UpdateAddress";
// The section of the options for every program.
inline constexpr const char* kUpdateGlobalSection = "GlobalOptions";

// One program's entry of the update description, fields in file order.
struct TUpdateVersionData {
    std::string VerId;
    std::string Description;
    std::string DownloadUrl;
    std::string OriginalFileName;
    std::string ChecksumCRC32;
    std::string GlobalDeleteAfter;
    std::string GlobalDeleteBefore;
    std::string GlobalExecAfter;
    std::string GlobalExecBefore;
    std::string DeleteAfter;
    std::string DeleteBefore;
    std::string ExecAfter;
    std::string ExecBefore;
    // Base64 of the package's Ed25519 signature (program section).
    std::string SignatureEd25519;
};

// The fourth part of a version text split at ",", "-", "." and "_", as an
// integer; 0 when missing or not a number.
int buildNumber(const std::string& version);

// CRC-32 (zlib, IEEE 802.3) of a file as eight uppercase hexadecimal digits.
// Throws pentad::Error when it cannot be read.
std::string fileCrc32Text(const std::string& path);

// A text from an update server as it may be shown: control characters become
// "?" (line breaks and tabs stay when `lines` allows them).
std::string shownText(std::string text, bool lines);

// Reads the entry of `programName` (and the global lists) from a description file.
TUpdateVersionData readUpdateDescription(const std::string& path, const std::string& programName,
                                         const std::string& ownVersion);

}  // namespace pentad
