// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program_version.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace pentad {

// Neither const nor local to this file: the compiler must read the field
// from the loaded program file instead of folding the build's text into its
// users.
extern char gVersionStamp[64];
char gVersionStamp[64] = "PENTAD-FILE-VERSION:" PENTAD_VERSION_TEXT;

static_assert(sizeof("PENTAD-FILE-VERSION:") - 1 + kVersionStampRoom <= sizeof gVersionStamp);

std::string programVersion() {
    const size_t markerLength = std::strlen(kVersionStampMarker);
    const char* text = gVersionStamp + markerLength;
    return std::string(text, strnlen(text, kVersionStampRoom));
}

std::string programFileVersion(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Taken from this program's own stamp, so the marker text stands only
    // once in a program file.
    const std::string marker(gVersionStamp, std::strlen(kVersionStampMarker));
    // Read in blocks; each block keeps the end of the one before, so a stamp
    // that straddles two blocks is found whole.
    const size_t keep = marker.size() + kVersionStampRoom;
    std::vector<char> block(size_t{1} << 20);
    std::string window;
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        window.append(block.data(), static_cast<size_t>(in.gcount()));
        const size_t at = window.find(marker);
        if (at != std::string::npos && window.size() - at >= keep) {
            const char* text = window.data() + at + marker.size();
            return std::string(text, strnlen(text, kVersionStampRoom));
        }
        if (window.size() > keep) {
            window.erase(0, window.size() - keep);
        }
    }
    const size_t at = window.find(marker);
    if (at == std::string::npos) {
        return std::string();
    }
    const std::string rest = window.substr(at + marker.size());
    return rest.substr(0, strnlen(rest.c_str(), std::min<size_t>(rest.size(), kVersionStampRoom)));
}

}  // namespace pentad
