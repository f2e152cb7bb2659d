// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/update_description.h"

#include <algorithm>
#include <cstdio>

#include <zlib.h>

#include "online/update_signature.h"
#include "shell/file_io.h"
#include "shell/ini_file.h"

namespace pentad {

int buildNumber(const std::string& version) {
    int part = 0;
    size_t start = 0;
    // Using "<=" rather than "<" lets an empty last part be examined, so "2.1.0." reaches part 3
    // as an empty text and returns 0.
    while (start <= version.size()) {
        size_t end = version.find_first_of(",-._", start);
        if (end == std::string::npos) {
            end = version.size();
        }
        if (part == 3) {
            const std::string text = version.substr(start, end - start);
            // Only plain digits of at most nine characters pass. That keeps the value below
            // 1,000,000,000 so std::stoi cannot throw, and it rejects signs, spaces and mixed text
            // such as "57b".
            if (text.empty() || text.size() > 9 ||
                !std::all_of(text.begin(), text.end(),
                             [](char c) { return c >= '0' && c <= '9'; })) {
                return 0;
            }
            return std::stoi(text);
        }
        ++part;
        start = end + 1;
    }
    return 0;
}

// Reads the whole file into memory and feeds it to zlib in pieces, because crc32 takes a uInt
// length. An empty file keeps the initial value and gives "00000000".
std::string fileCrc32Text(const std::string& path) {
    const std::string bytes = readFileBytes(path);
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t done = 0;
    while (done < bytes.size()) {
        // Pieces of at most 1 GiB (1 << 30 bytes) always fit in uInt.
        const size_t chunk = std::min<size_t>(bytes.size() - done, 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done),
                    static_cast<uInt>(chunk));
        done += chunk;
    }
    char text[16];
    // The mask keeps 32 bits where uLong is wider. Zero padding gives eight digits, e.g. 0x1A2B
    // becomes "00001A2B".
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(crc & 0xFFFFFFFFUL));
    return text;
}

// Works byte by byte: bytes of 0x80 and above are kept, so multi-byte UTF-8 passes unchanged. With
// lines false, "a\nb" becomes "a?b".
std::string shownText(std::string text, bool lines) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        const bool lineBreak = c == '\r' || c == '\n' || c == '\t';
        if ((b < 0x20 && !(lines && lineBreak)) || b == 0x7F) {
            c = '?';
        }
    }
    return text;
}

// VerId falls back to the caller's own version, so a description without this program's entry
// reads as offering the same version. Every other field falls back to empty. Global keys come from
// the shared section, and the program keys of the same names are kept in separate fields.
TUpdateVersionData readUpdateDescription(const std::string& path, const std::string& programName,
                                         const std::string& ownVersion) {
    IniFile ini(path);
    const std::string& p = programName;
    const char* g = kUpdateGlobalSection;
    TUpdateVersionData d;
    d.VerId = ini.readString(p, "VerId", ownVersion);
    d.Description = ini.readString(p, "Description", std::string());
    d.DownloadUrl = ini.readString(p, "DownloadUrl", std::string());
    d.OriginalFileName = ini.readString(p, "OriginalFileName", std::string());
    d.ChecksumCRC32 = ini.readString(p, "ChecksumCRC32", std::string());
    d.GlobalDeleteAfter = ini.readString(g, "DeleteAfter", std::string());
    d.GlobalDeleteBefore = ini.readString(g, "DeleteBefore", std::string());
    d.GlobalExecAfter = ini.readString(g, "ExecAfter", std::string());
    d.GlobalExecBefore = ini.readString(g, "ExecBefore", std::string());
    d.DeleteAfter = ini.readString(p, "DeleteAfter", std::string());
    d.DeleteBefore = ini.readString(p, "DeleteBefore", std::string());
    d.ExecAfter = ini.readString(p, "ExecAfter", std::string());
    d.ExecBefore = ini.readString(p, "ExecBefore", std::string());
    d.SignatureEd25519 = ini.readString(p, kUpdateSignatureKey, std::string());
    return d;
}

}  // namespace pentad
