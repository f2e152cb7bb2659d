// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/self_update.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "online/update_install.h"
#include "online/update_policy.h"
#include "online/update_texts.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/interface_language.h"
#include "shell/shell.h"

// posix_spawn gets this environment, so every package and Exec file runs with the program's own
// variables.
extern char** environ;

namespace pentad {
namespace fs = std::filesystem;

namespace {

// The progress window ranges for search and install; each stepProgress call moves one step.
constexpr int kSearchSteps = 5;
constexpr int kInstallSteps = 14;
// A failed download is tried again until this count is reached; then the last error propagates.
constexpr int kFetchAttempts = 3;

// rfind from position 0 can match only at the very start.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool isHttpsAddress(const std::string& address) { return startsWith(address, "https://"); }

bool isNetworkAddress(const std::string& address) {
    return startsWith(address, "http://") || isHttpsAddress(address);
}

// ";"-separated names, blanks around each trimmed, empty ones left out.
std::vector<std::string> splitNames(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    // The `<=` lets the piece after a trailing ';' be checked too, and the blank piece is then
    // dropped. Example: " a ; ;b" gives "a" and "b".
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        std::string name = list.substr(start, end - start);
        const size_t first = name.find_first_not_of(" \t");
        const size_t last = name.find_last_not_of(" \t");
        if (first != std::string::npos) {
            names.push_back(name.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return names;
}

std::string errnoText(int code) { return systemErrorText(code, true); }

// The lists of both sections in the order they are worked through.
std::vector<std::string> bothLists(const std::string& global, const std::string& own) {
    // The global names come first, then the program's own section.
    std::vector<std::string> names = splitNames(global);
    for (std::string& name : splitNames(own)) {
        names.push_back(std::move(name));
    }
    return names;
}

// A version text becomes part of file names and is shown.
bool safeVersionText(const std::string& verId) {
    // Refuses "..", any slash or backslash, and control characters. Example: "2.0/x" is refused
    // for its slash.
    return verId != ".." && verId.find_first_of("/\\") == std::string::npos &&
           std::none_of(verId.begin(), verId.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Every description name and the signature's form checked before anything
// is fetched, run or deleted.
void requireSafeDescription(const TUpdateVersionData& d) {
    // The package name is checked first; any refusal throws before anything is fetched, run or
    // deleted.
    requireConfinedName(d.OriginalFileName);
    if (!safeVersionText(d.VerId)) {
        throw Error(format(texts::kUpdateBadName, shownText(d.VerId, false)));
    }
    for (const std::string* list :
         {&d.GlobalDeleteAfter, &d.GlobalDeleteBefore, &d.GlobalExecAfter, &d.GlobalExecBefore,
          &d.DeleteAfter, &d.DeleteBefore, &d.ExecAfter, &d.ExecBefore}) {
        for (const std::string& name : splitNames(*list)) {
            requireConfinedName(name);
        }
    }
    // Called only for its throw: a malformed signature stops here, before any download. The
    // returned value is discarded.
    decodeUpdateSignature(d.SignatureEd25519, d.VerId);
}

void removeTree(const std::string& path) {
    // Errors are ignored, so a missing folder is not a failure.
    std::error_code ec;
    fs::remove_all(path, ec);
}

}  // namespace

SelfUpdate::SelfUpdate(Shell& shell, SelfUpdateSetup setup)
    : m_shell(shell), m_setup(std::move(setup)) {
    // The work folder always lies inside the program folder; everything unpacked and run is placed
    // there.
    m_work = joinPath(m_setup.programFolder, kUpdateWorkFolder);
    if (m_setup.keysFolder.empty()) {
        m_setup.keysFolder = updateKeysFolder(m_setup.programFolder);
    }
    // The default pump lets shell events run while a request waits.
    if (!m_setup.http.pump) {
        m_setup.http.pump = [this] { return m_shell.processEvents(); };
    }
}

int SelfUpdate::run(const std::string& address, bool silent, const OfferFn& offer) {
    // The inner catches tell search and install errors under their own titles. The outer catch
    // handles any other std::exception, including one thrown by the offer callback.
    try {
        std::optional<UpdateOffer> found;
        try {
            found = search(address);
        } catch (const Error& e) {
            // Only a failed search is kept quiet in silent mode; installation errors are shown
            // anyway.
            if (!silent) {
                m_shell.error(format(texts::kUpdateSearchFailed, std::string(e.what())));
            }
            return kUpdateFailed;
        }
        if (!found) {
            if (!silent) {
                m_shell.information(texts::kUpdateNotFound);
            }
            return kUpdateNothing;
        }
        // A missing callback or a refusal counts as nothing found and shows no message.
        if (!offer || !offer(*found)) {
            return kUpdateNothing;
        }
        try {
            install(*found);
        } catch (const Error& e) {
            m_shell.error(format(texts::kUpdateInstallFailed, std::string(e.what())));
            return kUpdateFailed;
        }
        m_shell.attention(format(texts::kUpdateInstalled, found->data.Description));
        return kUpdateInstalled;
    } catch (const std::exception& e) {
        m_shell.error(format(texts::kUpdateSystemFailed, std::string(e.what())));
        return kUpdateFailed;
    }
}

UpdateKeys SelfUpdate::requireUpdatable() const {
    // The policy refusal is checked before any key is loaded.
    if (std::string refusal = selfUpdateRefusal(m_setup.programFolder); !refusal.empty()) {
        throw Error(refusal);
    }
    UpdateKeys keys = UpdateKeys::load(m_setup.keysFolder);
    if (keys.empty()) {
        throw Error(format(texts::kUpdateNoKeys, m_setup.keysFolder));
    }
    return keys;
}

void SelfUpdate::removeLeftovers() {
    // Never while another installation runs or one is left to roll back:
    // its backups are the old program.
    UpdateFolderLock lock(m_setup.programFolder);
    // Nothing is removed while another process holds the lock or an earlier installation could not
    // be rolled back. The null argument asks for no failure text.
    if (!lock.held() ||
        recoverUpdateLocked(m_setup.programFolder, nullptr) == UpdateRecovery::kFailed) {
        return;
    }
    removeTree(m_work);
    std::error_code ec;
    for (fs::directory_iterator it(m_setup.programFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Names containing ".~" are treated as leftovers; directories with such names are kept.
        if (name.find(".~") != std::string::npos && !it->is_directory(ec)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

std::optional<UpdateOffer> SelfUpdate::search(const std::string& address) {
    // The keys are discarded here; the call is made only so it throws before any request.
    requireUpdatable();
    if (address.empty()) {
        throw Error(texts::kUpdateNoAddress);
    }
    const std::string infPath = joinPath(m_setup.programFolder, kUpdateInfName);
    // The destructor deletes the local description on every exit, including a throw.
    struct InfCleanup {
        std::string path;
        ~InfCleanup() { deleteFile(path); }
    } cleanup{infPath};

    BusyScope busy(m_shell);
    // The five stepProgress calls below fill kSearchSteps.
    ProgressScope progress(m_shell, texts::kUpdateSearching, kSearchSteps);

    // 1. Leftovers of earlier installations.
    removeLeftovers();
    m_shell.stepProgress();

    // 2. The program's own version.
    const std::string& own = m_setup.ownVersion;
    m_shell.stepProgress();

    // 3. The description.
    fetch(address, infPath);
    m_shell.stepProgress();

    // 4. The entry of this program.
    UpdateOffer offer;
    offer.data = readUpdateDescription(infPath, m_setup.programName, own);
    m_shell.stepProgress();

    // 5. The decision and the text of the new version.
    if (buildNumber(own) >= buildNumber(offer.data.VerId) || offer.data.DownloadUrl.empty()) {
        // The same or an older build, or an empty download address, means no offer. Example: an
        // own build of 120 against an offered 118 returns nothing, and the description checks are
        // skipped.
        return std::nullopt;
    }
    requireSafeDescription(offer.data);
    offer.data.Description = shownText(offer.data.Description, false);
    // A missing description text never fails the search; a default text is used instead.
    offer.descriptionText = shownText(fetchDescriptionText(address, offer.data.VerId), true);
    m_shell.stepProgress();
    return offer;
}

void SelfUpdate::fetch(const std::string& address, const std::string& path, RequestKind kind) {
    if (isNetworkAddress(address)) {
        HttpOptions options = m_setup.http;
        options.kind = kind;
        httpGetToFile(address, path, options);
        return;
    }
    // An address that is not http or https is read as a local file and written atomically to the
    // target path.
    writeFileAtomic(path, readFileBytes(address));
}

std::string SelfUpdate::fetchDescriptionText(const std::string& address,
                                             const std::string& verId) {
    std::string base;
    if (isNetworkAddress(address)) {
        base = address.substr(0, address.find_last_of('/') + 1) + "UpdDescr/";
    } else {
        const size_t slash = address.find_last_of('/');
        base = (slash == std::string::npos ? std::string() : address.substr(0, slash + 1)) +
               "UpdDescr/";
    }
    const int lcid = m_setup.language;
    // The names are tried in order: language abbreviation, numeric locale (1049 by default), then
    // no language. Example: lcid 1049 and verId "2.5" gives "UpdDescr_1049_2.5.txt" as the second
    // name.
    const std::string candidates[] = {
        format("UpdDescr_%s_%s.txt", languageAbbreviation(lcid), verId),
        format("UpdDescr_%d_%s.txt", lcid, verId),
        format("UpdDescr_%s.txt", verId),
    };
    const std::string local = joinPath(m_setup.programFolder, format("UpdDescr_%s.txt", verId));
    // After each failed name the partial local file is removed and the next name is tried. A found
    // text is converted from CP1251.
    for (const std::string& name : candidates) {
        try {
            fetch(base + name, local);
            std::string text = cp1251ToUtf8(readFileBytes(local));
            deleteFile(local);
            return text;
        } catch (const Error&) {
            deleteFile(local);
        }
    }
    return texts::kUpdateNoDescription;
}

void SelfUpdate::install(const UpdateOffer& offer) {
    const TUpdateVersionData& d = offer.data;
    // install is public and can receive any offer, so the policy, the keys and every name are
    // checked again here.
    const UpdateKeys keys = requireUpdatable();
    requireSafeDescription(d);

    BusyScope busy(m_shell);
    ProgressScope progress(m_shell, format(texts::kUpdateInstalling, d.VerId), kInstallSteps);
    // The lock is taken before recovery. An earlier interrupted installation must be rolled back
    // before this one touches the work folder.
    UpdateFolderLock lock(m_setup.programFolder);
    if (!lock.held()) {
        throw Error(format(texts::kUpdateBusy, m_setup.programFolder));
    }
    std::string failure;
    if (recoverUpdateLocked(m_setup.programFolder, &failure) == UpdateRecovery::kFailed) {
        throw Error(failure);
    }
    try {
        // 1. A fresh work folder.
        removeTree(m_work);
        // The old work folder was removed first, so nothing left from an earlier run can pass the
        // checks below.
        forceFolders(m_work);
        updateKillPoint();
        m_shell.stepProgress();

        // 2. The package, checked, in up to three attempts; then its signature.
        const std::string packagePath = joinPath(m_work, format("SelfUpdate_%s.upd", d.VerId));
        // fetchPackage deletes the old file each time, so every attempt starts clean. The third
        // failure is rethrown.
        for (int attempt = 1;; ++attempt) {
            try {
                fetchPackage(d, packagePath);
                break;
            } catch (const Error&) {
                if (attempt >= kFetchAttempts) {
                    throw;
                }
            }
        }
        // The signature is checked over the bytes on disk, after the CRC check and before the file
        // is renamed or run.
        requireSignedPackage(keys, d.VerId, readFileBytes(packagePath), d.SignatureEd25519);
        updateKillPoint();
        m_shell.stepProgress();

        // 3. The package under its own name.
        const std::string runPath = joinPath(m_work, d.OriginalFileName);
        std::error_code ec;
        // The new name was confined by requireSafeDescription, so the file stays inside the work
        // folder.
        fs::rename(packagePath, runPath, ec);
        if (ec) {
            throw Error(errnoText(ec.value()));
        }
        if (!fileExists(runPath)) {
            throw Error(format(texts::kUpdateFileNotFound, runPath));
        }
        m_shell.stepProgress();

        // 4. The package unpacks itself into the work folder.
        runProgram(runPath);
        updateKillPoint();
        m_shell.stepProgress();

        // 5. The run file goes; a program that just ended may hold it a moment.
        for (int tries = 0; fileExists(runPath); ++tries) {
            // Up to 101 attempts 100 ms apart, about ten seconds in all, before the failure is
            // thrown.
            if (deleteFile(runPath)) {
                break;
            }
            if (tries >= 100) {
                throw Error(errnoText(errno));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        m_shell.stepProgress();

        // 6. Something must have been unpacked.
        if (fs::is_empty(m_work, ec)) {
            // The package file is gone by now, so any entry left here was unpacked by it.
            throw Error(format(texts::kUpdateFileNotFound, joinPath(m_work, "*.*")));
        }
        m_shell.stepProgress();

        // 7.-11.
        replaceFiles(d);
    } catch (const std::exception&) {
        // Every failure clears the work folder before rethrowing; the program folder itself is
        // restored inside replaceFiles.
        removeTree(m_work);
        throw;
    }

    // 12. Done; the work folder went with the installation's journal.
    m_shell.stepProgress();
}

void SelfUpdate::replaceFiles(const TUpdateVersionData& d) {
    // The delete lists are given global names first, then the program's own.
    UpdateInstallation files(m_setup.programFolder, m_work,
                             bothLists(d.GlobalDeleteBefore, d.DeleteBefore),
                             bothLists(d.GlobalDeleteAfter, d.DeleteAfter));
    // A failure of the copy is told under the copy's title.
    auto copying = [](const std::function<void()>& step) {
        // Only an Error thrown by stage or switchFiles gets the copy title in front of its text.
        try {
            step();
        } catch (const Error& e) {
            throw Error(std::string(texts::kUpdateCopyTitle) + " - " + e.what());
        }
    };
    // The order is: stage the new files, delete-before, Exec-before, switch, Exec-after,
    // delete-after. Each step moves the progress bar once.
    try {
        copying([&] { files.stage(); });
        files.deleteBefore();
        m_shell.stepProgress();
        runList(bothLists(d.GlobalExecBefore, d.ExecBefore));
        m_shell.stepProgress();
        copying([&] { files.switchFiles(); });
        m_shell.stepProgress();
        runList(bothLists(d.GlobalExecAfter, d.ExecAfter));
        m_shell.stepProgress();
        files.deleteAfter();
        m_shell.stepProgress();
    } catch (const std::exception& e) {
        // The old files go back before the failure is told.
        if (!files.rollBack()) {
            // When rollBack fails, a note that the old files were not restored is added to the
            // message.
            throw Error(std::string(e.what()) + "\r\r" + texts::kUpdateNotRestored);
        }
        // Rethrowing as Error turns any std::exception into one, so run reports it as an
        // installation failure.
        throw Error(e.what());
    }
    // commit runs only after every step has succeeded.
    files.commit();
}

void SelfUpdate::fetchPackage(const TUpdateVersionData& d, const std::string& packagePath) {
    // Removing the old file first means the check below sees only what this fetch wrote.
    deleteFile(packagePath);
    fetch(d.DownloadUrl, packagePath, RequestKind::Package);
    if (!fileExists(packagePath)) {
        throw Error(format(texts::kUpdateFileNotFound, packagePath));
    }
    // An empty checksum skips the CRC check. The comparison ignores case, so "ABCD1234" matches
    // "abcd1234".
    if (!d.ChecksumCRC32.empty() && !sameTextNoCase(fileCrc32Text(packagePath), d.ChecksumCRC32)) {
        throw Error(texts::kUpdateBadChecksum);
    }
}

void SelfUpdate::runProgram(const std::string& path) {
    ::chmod(path.c_str(), 0755);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in the work folder, so the package unpacks there. Stdin and stdout are
    // /dev/null; stderr is inherited.
    posix_spawn_file_actions_addchdir_np(&actions, m_work.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so a package that overstays goes with its children.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group with its own pid, so kill(-pid) reaches
    // the child and everything it started.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string arg0 = path;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn reports failure through its return value, not errno, so rc is the code shown.
    const int rc = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        throw Error(errnoText(rc));
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(m_setup.runLimitMs);
    int status = 0;
    for (;;) {
        // The child is polled without blocking every 20 ms while shell events run, so the
        // interface stays responsive.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        // An interrupted wait is simply tried again.
        if (done < 0 && errno != EINTR) {
            throw Error(errnoText(errno));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The killed group was reaped first, so no zombie is left behind.
            throw Error(format(texts::kUpdateRunTimeout, fs::path(path).filename().string(),
                               m_setup.runLimitMs / 1000));
        }
        m_shell.processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A death by signal is mapped to 128 plus the signal number, e.g. SIGKILL (9) gives 137. Any
    // nonzero code throws.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (code != 0) {
        throw Error(format(texts::kUpdateRunExitCode, fs::path(path).filename().string(), code));
    }
}

void SelfUpdate::runList(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string path = joinPath(m_work, name);
        // A name not present in the work folder is skipped without error. Each file that is run
        // gets its own runLimitMs.
        if (fileExists(path)) {
            runProgram(path);
        }
    }
}

}  // namespace pentad
