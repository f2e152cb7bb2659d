// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario log "ScriptLog_<yyyy-mm-dd-hh-nn-ss>.txt": one file per run
// while logging is on, every line time-stamped when it is logged, opened for
// the user at the end of the run. Lines are gathered in memory and written
// to the file in one go per pass of the run (FlushLog).
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace pentad {

class Shell;

class ScriptLog {
public:
    ScriptLog(Shell& shell, std::string folder) : m_shell(shell), m_folder(std::move(folder)) {}

    bool enabled = false;
    // Opens a finished log with the desktop's handler (set by the GUI).
    std::function<void(const std::string& path)> openDocument;

    const std::string& fileName() const { return m_name; }
    void StartLog();
    // Adds prefix + text to the lines not yet written.
    void WriteLog(const std::string& text);
    // Appends the lines not yet written to the file. A failure is shown, the
    // lines are kept for the next attempt and the run goes on.
    void FlushLog();
    // Writes what is left (its failure is shown and those lines are lost),
    // then opens the log for the user.
    void FinishLog();
    void DeleteLogs();

    // The prefix "[yyyy-mm-dd hh:nn:ss]: " and the file name for a time.
    static std::string prefix(std::time_t t);
    static std::string fileNameFor(std::time_t t);

private:
    Shell& m_shell;
    std::string m_folder;
    std::string m_name;     // full path, empty when no run is logging
    std::string m_pending;  // cp1251 lines not yet in the file
    std::time_t m_prefixTime = -1;
    std::string m_prefix;  // the prefix of m_prefixTime
};

}  // namespace pentad
