// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's side of the core/UI interface: messages go to
// stderr in the language of the run, confirmations are answered by the --yes
// flag, progress is a line on stderr rewritten in place (only when stderr is
// a terminal: a script's log gets no progress), and Ctrl+C is the Stop
// command of the runs that have one.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "shell/user_interface.h"

namespace pentad::cli {

class ConsoleUserInterface : public IUserInterface {
public:
    void setAssumeYes(bool yes) { m_assumeYes = yes; }
    // Whether progress is drawn: stderr is a terminal.
    void setShowProgress(bool show) { m_showProgress = show; }
    // Called once, from the run's own polling, when Ctrl+C was pressed.
    void setOnInterrupt(std::function<void()> onInterrupt) {
        m_onInterrupt = std::move(onInterrupt);
    }

    // Number of error boxes shown so far; the tool exits non-zero when > 0.
    int errorCount() const { return m_errors; }

    void setStatusText(const std::string&) override {}
    void busyChanged(bool) override {}
    void showWait(const std::string&) override {}
    void closeWait() override {}
    void progressShow(const std::string& text, int maximum) override;
    void progressText(const std::string& text) override;
    void progressPosition(int position) override;
    void progressClose() override;
    void message(MessageKind kind, const std::string& text) override;
    bool confirm(const std::string& caption, const std::string& text, bool defaultYes) override;
    std::optional<long long> askNumber(const std::string& caption, const std::string& prompt,
                                       long long value, long long minimum,
                                       long long maximum) override;
    std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                       const std::string& value) override;
    // True once Ctrl+C was pressed (a stop request).
    bool processEvents() override;

private:
    void drawProgress(bool force);
    void clearProgress();

    bool m_assumeYes = false;
    bool m_showProgress = false;
    int m_errors = 0;
    std::function<void()> m_onInterrupt;
    bool m_interruptHandled = false;
    std::string m_progressText;
    int m_progressMax = 0;
    int m_progressPos = 0;
    // What the progress line shows now, and when it was drawn.
    std::string m_shown;
    std::chrono::steady_clock::time_point m_drawn;
};

// The message text as a console shows it: "\r\r" and "\r\n" become line
// ends, other control characters are escaped (terminalText).
std::string consoleText(const std::string& text);

}  // namespace pentad::cli
