// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "shell/cp1251.h"
#include "shell/file_io.h"

namespace pentad {

// The executable is found through the /proc/self/exe link. When the link cannot be read, the
// result is "" and the program folder plays no part later.
std::string programFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::string();
    }
    return exe.parent_path().string();
}

// The sources are tried in a fixed order, and an empty string or null pointer passes to the next
// one. With nothing set and `home` null, the result is "./.local/share" joined with kBaseName.
std::string chooseDataFolder(const std::optional<std::string>& explicitDir,
                             const char* environmentDir, const std::string& programDir,
                             bool programDirWritable, const char* xdgDataHome,
                             const char* home) {
    if (explicitDir && !explicitDir->empty()) {
        return *explicitDir;
    }
    if (environmentDir != nullptr && *environmentDir != '\0') {
        return environmentDir;
    }
    if (!programDir.empty() && programDirWritable) {
        return programDir;
    }
    if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
        return joinPath(xdgDataHome, kBaseName);
    }
    return joinPath(joinPath(home != nullptr ? home : ".", ".local/share"), kBaseName);
}

std::string installedShareFolder(const std::string& programDir) {
    if (programDir.empty()) {
        return std::string();
    }
    std::filesystem::path bin(programDir);
    // A trailing "/" leaves an empty filename, so "/usr/bin/" is first reduced to "/usr/bin". That
    // then gives "/usr/share/pentad".
    if (bin.filename().empty()) {
        bin = bin.parent_path();
    }
    if (bin.filename() != "bin") {
        return std::string();
    }
    const std::string share = (bin.parent_path() / "share" / "pentad").string();
    return folderExists(share) ? share : std::string();
}

std::string absoluteFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(folder, ec);
    // When the path cannot be made absolute, the folder is returned as given.
    if (ec) {
        return folder;
    }
    std::string text = path.lexically_normal().string();
    // Trailing slashes are removed, but a lone "/" is kept so the root stays a valid path.
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

std::string locateDataFolder(const std::optional<std::string>& explicitDir) {
    std::string program = programFolder();
    // An installed copy keeps its data with the user, even where it could
    // write beside the program.
    bool writable = !program.empty() && ::access(program.c_str(), W_OK) == 0 &&
                    installedShareFolder(program).empty();
    // A missing environment variable comes back from getenv as null, which chooseDataFolder treats
    // as unset.
    return absoluteFolder(chooseDataFolder(explicitDir, std::getenv("PENTAD_DIR"), program,
                                           writable, std::getenv("XDG_DATA_HOME"),
                                           std::getenv("HOME")));
}

std::string resolveDataFolder(const std::optional<std::string>& explicitDir) {
    std::string folder = locateDataFolder(explicitDir);
    // Creating the folder throws when that fails, so the caller never gets a folder that is
    // missing.
    forceFolders(folder);
    return folder;
}

bool hasCommandWord(const std::vector<std::string>& args, const std::string& word) {
    for (const std::string& arg : args) {
        // The empty prefix is tried first, so "restart", "-Restart", "--RESTART", "/restart" and
        // "\restart" all match "restart", compared without regard to case.
        for (const char* prefix : {"", "-", "--", "/", "\\"}) {
            if (sameTextNoCase(arg, std::string(prefix) + word)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace pentad
