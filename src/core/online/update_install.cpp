// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/update_install.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "online/self_update.h"
#include "online/update_description.h"
#include "online/update_texts.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/shell.h"

namespace pentad {
namespace fs = std::filesystem;

namespace {

// readJournal refuses a file whose first line is not exactly this text.
constexpr const char* kJournalHeader = "pentad-update-journal 1";
constexpr const char* kStateInstall = "install";
constexpr const char* kStateDone = "done";

// symlink_status counts a dangling link as present; a status error reads as absent.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Counts a kill point only when something was really removed, so the step numbers tests use depend
// on which files were there.
void removeIfThere(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        updateKillPoint();
    }
}

// Copies a file through a temporary file beside the target, keeping the
// permission bits of the source (packages carry executables).
void copyKeepingMode(const std::string& source, const std::string& target) {
    writeFileAtomic(target, readFileBytes(source));
    std::error_code ec;
    const fs::file_status status = fs::status(source, ec);
    if (!ec) {
        fs::permissions(target, status.permissions(), fs::perm_options::replace, ec);
    }
}

// Keeps the old file under its backup name: a second link to it, or a copy
// where the file system has no links.
void keepOld(const std::string& target, const std::string& backup) {
    if (::link(target.c_str(), backup.c_str()) != 0) {
        copyKeepingMode(target, backup);
    }
    // This point falls after the backup exists but before the rename, so a kill here leaves both
    // names for recovery.
    updateKillPoint();
}

// Makes the renames in a folder durable.
void syncFolder(const std::string& folder) {
    // A folder that cannot be opened is not synced, and no error is raised.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Reserved names of the installation itself may not come from a package.
void requireFreeName(const std::string& name) {
    // Any file part containing ".~" is refused, which covers both backup and staged names
    // ("lib/a.~new"). Only a whole name equal to the journal's is refused, so
    // "sub/SelfUpdate.journal" passes.
    const std::string file = fs::path(name).filename().string();
    if (file.find(".~") != std::string::npos || name == kUpdateJournalName) {
        throw Error(format(texts::kUpdateBadName, shownText(name, false)));
    }
}

std::string errnoText(int code) {
    return systemErrorText(code, true);
}

// An installation as its journal describes it.
struct Journal {
    std::string state;
    std::vector<std::string> folders;
    std::vector<std::pair<std::string, bool>> files;  // name, had an old file
};

// After the header, each line must be a state, folder or file line, or the whole journal is
// damaged; an empty file fails the header test. For "file 1 lib/x", the flag is character 5 and
// the name starts at 7. The last state line wins and must be install or done. Names are checked
// again because recovery deletes and renames by them.
Journal readJournal(const std::string& path) {
    Journal j;
    const std::vector<std::string> lines = splitLines(readFileBytes(path));
    bool valid = !lines.empty() && lines[0] == kJournalHeader;
    for (size_t i = 1; valid && i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("state ", 0) == 0) {
            j.state = line.substr(6);
        } else if (line.rfind("folder ", 0) == 0) {
            j.folders.push_back(line.substr(7));
        } else if (line.rfind("file 0 ", 0) == 0 || line.rfind("file 1 ", 0) == 0) {
            j.files.emplace_back(line.substr(7), line[5] == '1');
        } else {
            valid = false;
        }
    }
    if (!valid || (j.state != kStateInstall && j.state != kStateDone)) {
        throw Error(format(texts::kUpdateJournalDamaged, path));
    }
    for (const std::string& name : j.folders) {
        requireConfinedName(name);
    }
    for (const auto& [name, hadOld] : j.files) {
        requireConfinedName(name);
    }
    return j;
}

// Removes what the installation kept aside once it is done.
void cleanUp(const std::string& program, const Journal& j) {
    // Backup and staged names are removed for every listed file; the files themselves stay as they
    // are.
    for (const auto& [name, hadOld] : j.files) {
        const std::string path = joinPath(program, name);
        removeIfThere(backupName(path));
        removeIfThere(stagedName(path));
    }
}

// Puts the old files back. False when one could not be restored.
bool rollBackFiles(const std::string& program, const Journal& j, std::string* failure) {
    bool ok = true;
    // Files go in reverse journal order. Folders are also reversed, so "a/b" is removed before
    // "a". rmdir fails on a folder that is not empty, and that is ignored.
    for (auto it = j.files.rbegin(); it != j.files.rend(); ++it) {
        const std::string path = joinPath(program, it->first);
        const std::string backup = backupName(path);
        // The flag is hadOld. A file that existed gets its backup renamed back when one exists. A
        // file that did not exist is new, so whatever stands at its name is unlinked.
        if (it->second) {
            // No backup: the file was never changed.
            if (exists(backup)) {
                // When both names are links to the old file, the rename does
                // nothing and the backup name is removed below.
                if (::rename(backup.c_str(), path.c_str()) != 0) {
                    ok = false;
                    if (failure != nullptr) {
                        *failure = format(texts::kUpdateRestoreFailed, path, errnoText(errno));
                    }
                    // The staged file is left too, and the remaining files are still restored; the
                    // false result keeps the journal for another try.
                    continue;
                }
                ::unlink(backup.c_str());
            }
        } else {
            // unlink() leaves a folder alone.
            ::unlink(path.c_str());
        }
        ::unlink(stagedName(path).c_str());
    }
    for (auto it = j.folders.rbegin(); it != j.folders.rend(); ++it) {
        ::rmdir(joinPath(program, *it).c_str());
    }
    syncFolder(program);
    return ok;
}

}  // namespace

// Only a dot inside the last path part counts. "dir/Pentad.lng" becomes "dir/Pentad.~lng",
// "dir.v2/pentad" becomes "dir.v2/pentad.~", and ".profile" becomes ".profile.~".
std::string backupName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart) {
        return path + ".~";
    }
    return path.substr(0, dot) + ".~" + path.substr(dot + 1);
}

std::string stagedName(const std::string& path) {
    return path + ".~new";
}

// First rejects empty and absolute names, any ":" and control bytes. It then splits at "/" and "\"
// and rejects a part that is exactly "..": "a/../b" fails while "a..b" and "a//b" pass.
void requireConfinedName(const std::string& name) {
    bool bad =
        name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos ||
        std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    size_t start = 0;
    while (!bad && start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = name.size();
        }
        // compare returns 0 only when the part's length and text both equal "..".
        if (name.compare(start, end - start, "..") == 0) {
            bad = true;
        }
        start = end + 1;
    }
    if (bad) {
        throw Error(format(texts::kUpdateBadName, shownText(name, false)));
    }
}

// One non-blocking try. On failure the descriptor is closed and m_fd stays -1, so held() is false.
// The flock goes with the descriptor, so a process's death releases it. O_CLOEXEC keeps started
// programs from inheriting it.
UpdateFolderLock::UpdateFolderLock(const std::string& folder) {
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

UpdateFolderLock::~UpdateFolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// Only regular files count; symbolic links in the package are skipped. hadOld is taken from the
// program folder now, at planning time.
UpdateInstallation::UpdateInstallation(std::string programFolder, std::string workFolder,
                                       const std::vector<std::string>& deleteBefore,
                                       const std::vector<std::string>& deleteAfter)
    : m_program(std::move(programFolder)),
      m_work(std::move(workFolder)),
      m_deleteBefore(deleteBefore),
      m_deleteAfter(deleteAfter) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_work)) {
        if (fs::is_regular_file(entry.symlink_status())) {
            files.push_back(fs::relative(entry.path(), m_work).generic_string());
        }
    }
    // Sorting gives a fixed order for the checks and the first error reported.
    std::sort(files.begin(), files.end());
    std::set<std::string> folders;
    for (const std::string& name : files) {
        requireConfinedName(name);
        requireFreeName(name);
        m_entries[name] = Entry{exists(target(name)), true};
        // Folders the package brings, outermost first.
        for (fs::path parent = fs::path(name).parent_path(); !parent.empty();
             parent = parent.parent_path()) {
            // Walks from the innermost folder outwards. The set then orders names so that "a"
            // comes before "a/b".
            if (!exists(target(parent.generic_string()))) {
                folders.insert(parent.generic_string());
            }
        }
    }
    m_folders.assign(folders.begin(), folders.end());
    for (const std::vector<std::string>* list : {&m_deleteBefore, &m_deleteAfter}) {
        for (const std::string& name : *list) {
            requireConfinedName(name);
            requireFreeName(name);
            // try_emplace leaves a package entry alone, so a name both shipped and listed for
            // deletion keeps fromPackage true. Every delete-list name gets an entry here, which
            // deleteFiles relies on.
            m_entries.try_emplace(name, Entry{exists(target(name)), false});
        }
    }
}

std::string UpdateInstallation::target(const std::string& name) const {
    return joinPath(m_program, name);
}

// Lists every folder and file with its hadOld flag, so recovery needs nothing but this file.
void UpdateInstallation::writeJournal(const char* state) {
    std::string text = std::string(kJournalHeader) + "\nstate " + state + "\n";
    for (const std::string& folder : m_folders) {
        text += "folder " + folder + "\n";
    }
    for (const auto& [name, entry] : m_entries) {
        text += std::string("file ") + (entry.hadOld ? "1 " : "0 ") + name + "\n";
    }
    writeFileAtomic(joinPath(m_program, kUpdateJournalName), text);
    updateKillPoint();
}

// Leftover backup and staged names must go before the journal is written. Otherwise rollback would
// rename a stale backup over the current file, and switchFiles would skip keeping the real old
// one.
void UpdateInstallation::stage() {
    // Names left by earlier, finished installations are free to use.
    for (const auto& [name, entry] : m_entries) {
        ::unlink(backupName(target(name)).c_str());
        ::unlink(stagedName(target(name)).c_str());
    }
    writeJournal(kStateInstall);
    for (const auto& [name, entry] : m_entries) {
        if (!entry.fromPackage) {
            continue;
        }
        const std::string path = target(name);
        try {
            forceFolders(fs::path(path).parent_path().string());
            std::error_code ec;
            // A folder standing at the target name is refused before any copy is made.
            if (fs::is_directory(path, ec)) {
                throw Error(errnoText(EISDIR));
            }
            copyKeepingMode(joinPath(m_work, name), stagedName(path));
        } catch (const Error& e) {
            throw Error(format(texts::kUpdateCopyFailed, path, std::string(e.what())));
        }
        updateKillPoint();
    }
}

// Files switch one by one in name order. If one fails, the earlier ones stay new, and the journal
// lets rollBack restore them.
void UpdateInstallation::switchFiles() {
    std::set<std::string> touched;
    for (const auto& [name, entry] : m_entries) {
        if (!entry.fromPackage) {
            continue;
        }
        const std::string path = target(name);
        // hadOld is checked because a file that appeared after planning must not get a backup;
        // rollback simply unlinks it. An existing backup already holds the old file.
        if (entry.hadOld && exists(path) && !exists(backupName(path))) {
            keepOld(path, backupName(path));
        }
        if (::rename(stagedName(path).c_str(), path.c_str()) != 0) {
            throw Error(format(texts::kUpdateCopyFailed, path, errnoText(errno)));
        }
        updateKillPoint();
        touched.insert(fs::path(path).parent_path().string());
    }
    // Each parent folder is synced once, after all its renames.
    for (const std::string& folder : touched) {
        syncFolder(folder);
    }
}

// A name that fileExists reports absent is skipped. A file present at planning is kept under its
// backup name before it is unlinked.
void UpdateInstallation::deleteFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string path = target(name);
        if (!fileExists(path)) {
            continue;
        }
        if (m_entries[name].hadOld && !exists(backupName(path))) {
            keepOld(path, backupName(path));
        }
        if (::unlink(path.c_str()) != 0) {
            throw Error(errnoText(errno));
        }
        updateKillPoint();
    }
}

// Once the journal says "done", recovery only cleans up and never rolls back. The caller is
// expected to hold the folder lock.
void UpdateInstallation::commit() {
    writeJournal(kStateDone);
    recoverUpdateLocked(m_program, nullptr);
}

// A missing journal gives kNone, which also counts as success.
bool UpdateInstallation::rollBack() {
    // The journal on disk is what was done; without one nothing was changed.
    return recoverUpdateLocked(m_program, nullptr) != UpdateRecovery::kFailed;
}

// The journal check comes before the lock, so a start with nothing left over opens no lock.
// Another holder gives kBusy without waiting.
UpdateRecovery recoverUpdate(const std::string& programFolder, std::string* failure) {
    if (!exists(joinPath(programFolder, kUpdateJournalName))) {
        return UpdateRecovery::kNone;
    }
    UpdateFolderLock lock(programFolder);
    if (!lock.held()) {
        return UpdateRecovery::kBusy;
    }
    return recoverUpdateLocked(programFolder, failure);
}

// A damaged journal gives kFailed and stays on disk.
UpdateRecovery recoverUpdateLocked(const std::string& programFolder, std::string* failure) {
    const std::string journalPath = joinPath(programFolder, kUpdateJournalName);
    if (!exists(journalPath)) {
        return UpdateRecovery::kNone;
    }
    Journal j;
    try {
        j = readJournal(journalPath);
    } catch (const Error& e) {
        if (failure != nullptr) {
            *failure = e.what();
        }
        return UpdateRecovery::kFailed;
    }
    const bool done = j.state == kStateDone;
    if (done) {
        cleanUp(programFolder, j);
    } else if (!rollBackFiles(programFolder, j, failure)) {
        return UpdateRecovery::kFailed;
    }
    // The work folder goes before the journal: a kill in between leaves the
    // journal, and the next start clears up again.
    std::error_code ec;
    // Errors while removing the work folder are ignored.
    fs::remove_all(joinPath(programFolder, kUpdateWorkFolder), ec);
    removeIfThere(journalPath);
    syncFolder(programFolder);
    return done ? UpdateRecovery::kFinished : UpdateRecovery::kRolledBack;
}

// kNone, kFinished and kBusy are not reported.
void reportUpdateRecovery(Shell& shell, UpdateRecovery recovery, const std::string& failure) {
    if (recovery == UpdateRecovery::kRolledBack) {
        shell.information(texts::kUpdateRolledBack);
    } else if (recovery == UpdateRecovery::kFailed) {
        shell.warning(format(texts::kUpdateRecoveryFailed, failure));
    }
}

// The variable is read once per process. A missing or non-numeric value gives 0, which turns the
// check off. The counter covers every call in the process, so with a value of 3 the third point
// kills it.
void updateKillPoint() {
    static const long target = [] {
        const char* step = std::getenv("PENTAD_TEST_UPDATE_KILL_STEP");
        return step != nullptr ? std::strtol(step, nullptr, 10) : 0L;
    }();
    static long reached = 0;
    if (target > 0 && ++reached == target) {
        ::kill(::getpid(), SIGKILL);
    }
}

}  // namespace pentad
