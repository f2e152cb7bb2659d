// SPDX-License-Identifier: GPL-3.0-or-later
#include "console_user_interface.h"

#include <algorithm>
#include <cstdio>

#include "cli_texts.h"
#include "interrupt.h"
#include "list_output.h"
#include "shell/cp1251.h"
#include "shell/language_module.h"

namespace pentad::cli {
namespace {

// Every CR (alone or before LF) as a line break.
std::string lineBreaks(const std::string& text) {
    // "\r\n" becomes one '\n' and a lone '\r' another, so "a\r\r\nb" becomes "a\n\nb".
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

// Redraws of the progress line at most this often, but for the first one
// and for a new percentage.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 20;

}  // namespace

std::string consoleText(const std::string& text) {
    // Line ends are converted first, so terminalText does not escape the CRs as control
    // characters.
    return terminalText(lineBreaks(text));
}

void ConsoleUserInterface::progressShow(const std::string& text, int maximum) {
    // A new run: the position goes back to 0 and the first draw is forced past the throttle.
    m_progressText = text;
    m_progressMax = maximum;
    m_progressPos = 0;
    drawProgress(true);
}

void ConsoleUserInterface::progressText(const std::string& text) {
    m_progressText = text;
    drawProgress(false);
}

void ConsoleUserInterface::progressPosition(int position) {
    m_progressPos = position;
    drawProgress(false);
}

// The line is blanked and the text and maximum cleared; the position stays until the next
// progressShow.
void ConsoleUserInterface::progressClose() {
    clearProgress();
    m_progressText.clear();
    m_progressMax = 0;
}

void ConsoleUserInterface::drawProgress(bool force) {
    // Without a terminal nothing is drawn, so neither m_shown nor m_drawn changes and
    // clearProgress has nothing to blank.
    if (!m_showProgress) {
        return;
    }
    // A maximum of 0 or less gives 0%. Example: position 37 of 200 gives 3700/200 = 18%, filled =
    // 18*20/100 = 3, so "###" and 17 dots.
    const int percent =
        m_progressMax > 0 ? std::clamp(m_progressPos * 100 / m_progressMax, 0, 100) : 0;
    const int filled = percent * kBarWidth / 100;
    const std::string line = tsvField(translated(m_progressText)) + " [" +
                             std::string(static_cast<size_t>(filled), '#') +
                             std::string(static_cast<size_t>(kBarWidth - filled), '.') + "] " +
                             std::to_string(percent) + "%";
    // An unchanged line is never written again.
    if (line == m_shown) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Finds whether the line on screen already ends in the same " N%".
    const bool newPercent = m_shown.rfind(" " + std::to_string(percent) + "%") == std::string::npos;
    // Within 100 ms only a forced draw, the first draw or a new percentage is written; a text
    // change at the same percentage waits for a later call.
    if (!force && !m_shown.empty() && !newPercent && now - m_drawn < kRedrawInterval) {
        return;
    }
    // Blanks over the rest of a longer line drawn before.
    const size_t before = utf8Length(m_shown);
    const size_t length = utf8Length(line);
    std::string out = "\r" + line;
    if (before > length) {
        out += std::string(before - length, ' ');
    }
    // Written to stderr, which keeps stdout for the command's output.
    std::fputs(out.c_str(), stderr);
    std::fflush(stderr);
    m_shown = line;
    m_drawn = now;
}

void ConsoleUserInterface::clearProgress() {
    if (!m_shown.empty()) {
        // Blanks the whole line, then returns to its start, so the next message begins at column
        // 0.
        std::fprintf(stderr, "\r%s\r", std::string(utf8Length(m_shown), ' ').c_str());
        std::fflush(stderr);
        m_shown.clear();
    }
}

bool ConsoleUserInterface::processEvents() {
    if (!interruptRequested()) {
        return false;
    }
    // The handler runs on the first poll after Ctrl+C; later polls only return true.
    if (!m_interruptHandled) {
        m_interruptHandled = true;
        if (m_onInterrupt) {
            m_onInterrupt();
        }
    }
    return true;
}

void ConsoleUserInterface::message(MessageKind kind, const std::string& text) {
    if (kind == MessageKind::Error) {
        // Counted for the exit status.
        ++m_errors;
    }
    // A message takes the line of the progress; the progress comes back
    // with its next step.
    clearProgress();
    std::fprintf(stderr, "%s\n", consoleText(translated(text)).c_str());
}

bool ConsoleUserInterface::confirm(const std::string&, const std::string& text, bool) {
    // Without --yes every confirmation is refused, and the question is printed with that answer.
    if (m_assumeYes) {
        return true;
    }
    clearProgress();
    std::fprintf(stderr, "%s\n%s\n", consoleText(translated(text)).c_str(),
                 tr(clitext::kNotConfirmed).c_str());
    return false;
}

std::optional<long long> ConsoleUserInterface::askNumber(const std::string&, const std::string&,
                                                         long long value, long long, long long) {
    // The given value comes back as the answer; minimum and maximum are not applied.
    return value;
}

std::optional<std::string> ConsoleUserInterface::askText(const std::string&, const std::string&,
                                                         const std::string& value) {
    return value;
}

}  // namespace pentad::cli
