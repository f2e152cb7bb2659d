// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the files of an update into the program folder so that a failure, a
// kill or a power cut at any moment leaves a program that starts: every file
// is the old or the new one, never missing or half written.
//
// Before anything changes, a journal ("SelfUpdate.journal") lists every file
// the installation touches and whether it existed. Each new file is first
// written beside its target under a staged name ("NAME.~new"); the old file
// is kept under its backup name ("Pentad.~lng", "pentad-cli.~") as a second
// link before a single rename puts the new one in its place. Deleting a file
// keeps it under its backup name too. Only once the journal says "done" are
// the backups removed. A journal left by an installation that did not end is
// read at the next start: a finished one is cleaned up, any other is rolled
// back to the old files.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pentad {

class Shell;

inline constexpr const char* kUpdateJournalName = "SelfUpdate.journal";

// Name of the old file kept while an installation runs: the "." of the
// extension becomes ".~" ("Pentad.lng" -> "Pentad.~lng"; "Pentad" -> "Pentad.~").
std::string backupName(const std::string& path);
// Name of the new file before it takes its place ("a.txt" -> "a.txt.~new").
std::string stagedName(const std::string& path);

// A name from an update stays inside its folder: relative, no ".." part, no
// control character. Throws pentad::Error "Недопустимое имя файла...".
void requireConfinedName(const std::string& name);

// An exclusive hold on a program folder while an update changes it. Another
// process (or another hold in this one) does not get it until this one is
// destroyed or its process ends, killed or not.
class UpdateFolderLock {
public:
    explicit UpdateFolderLock(const std::string& folder);  // tries once
    ~UpdateFolderLock();
    UpdateFolderLock(const UpdateFolderLock&) = delete;
    UpdateFolderLock& operator=(const UpdateFolderLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

class UpdateInstallation {
public:
    // Plans the installation of every file below `workFolder` into
    // `programFolder`, with the files `deleteBefore` and `deleteAfter`
    // (relative to the program folder) removed before and after. Nothing is
    // written yet. Throws pentad::Error for a name that may not be used.
    UpdateInstallation(std::string programFolder, std::string workFolder,
                       const std::vector<std::string>& deleteBefore,
                       const std::vector<std::string>& deleteAfter);

    // Writes the journal, then every new file under its staged name; the
    // program's files are not changed yet. Throws pentad::Error.
    void stage();
    // Removes the files of the delete lists that exist (keeping backups).
    void deleteBefore() { deleteFiles(m_deleteBefore); }
    void deleteAfter() { deleteFiles(m_deleteAfter); }
    // Puts every staged file in place, one rename each. Throws pentad::Error.
    void switchFiles();
    // Marks the installation done, then removes the backups, the journal and
    // the work folder.
    void commit();
    // After a failure: the old files back, the new ones gone, the journal and
    // the work folder removed. False when a file could not be put back (the
    // journal stays, so the next start tries again).
    bool rollBack();

private:
    struct Entry {
        bool hadOld = false;  // the file existed when the installation began
        bool fromPackage = false;
    };
    void writeJournal(const char* state);
    void deleteFiles(const std::vector<std::string>& names);
    std::string target(const std::string& name) const;

    std::string m_program;
    std::string m_work;
    std::map<std::string, Entry> m_entries;  // by name relative to the program folder
    std::vector<std::string> m_folders;      // folders the installation creates
    std::vector<std::string> m_deleteBefore;
    std::vector<std::string> m_deleteAfter;
};

// What the start found of an earlier installation.
enum class UpdateRecovery {
    kNone,        // nothing was left
    kFinished,    // it had ended; its backups were removed
    kRolledBack,  // it had not ended; the old files are back
    kBusy,        // another process is installing right now
    kFailed,      // files could not be put back; tried again at the next start
};

// Finishes or rolls back an installation a kill or a failure left in
// `programFolder`, and removes its work folder. `failure` receives the
// reason of kFailed.
UpdateRecovery recoverUpdate(const std::string& programFolder, std::string* failure = nullptr);
// The same for a caller that holds the folder's UpdateFolderLock.
UpdateRecovery recoverUpdateLocked(const std::string& programFolder, std::string* failure);

// Tells the user what the start found: the information that the old files
// are back, or the warning why they could not be put back.
void reportUpdateRecovery(Shell& shell, UpdateRecovery recovery, const std::string& failure);

// A point where an installation has just made one more change. When the
// environment variable PENTAD_TEST_UPDATE_KILL_STEP is N, the process kills
// itself (SIGKILL) at the N-th point, so tests can stop an installation at a
// known step.
void updateKillPoint();

}  // namespace pentad
