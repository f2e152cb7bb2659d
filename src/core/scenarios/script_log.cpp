// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenarios/script_log.h"

#include <cerrno>
#include <fstream>

#include "scenarios/scenario_texts.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/operation.h"
#include "shell/shell.h"

namespace pentad {
namespace {

std::tm localTime(std::time_t t) {
    std::tm local{};
    // localtime_r fills the caller's struct rather than shared static storage, so concurrent
    // callers do not overwrite each other.
    localtime_r(&t, &local);
    return local;
}

}  // namespace

std::string ScriptLog::prefix(std::time_t t) {
    std::tm l = localTime(t);
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
    return format("[%04d-%02d-%02d %02d:%02d:%02d]: ", l.tm_year + 1900, l.tm_mon + 1, l.tm_mday,
                  l.tm_hour, l.tm_min, l.tm_sec);
}

std::string ScriptLog::fileNameFor(std::time_t t) {
    std::tm l = localTime(t);
    return format(texts::kLogFileFormat,
                  format("%04d-%02d-%02d-%02d-%02d-%02d", l.tm_year + 1900, l.tm_mon + 1,
                         l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec));
}

void ScriptLog::StartLog() {
    // With logging off the name stays empty, which makes FlushLog write nothing.
    m_name = enabled ? joinPath(m_folder, fileNameFor(std::time(nullptr))) : std::string();
}

namespace {

// Lines gathered beyond this are written at once, whatever the pass.
constexpr size_t kMaxPending = size_t{4} << 20;

}  // namespace

void ScriptLog::WriteLog(const std::string& text) {
    if (!enabled) {
        return;
    }
    if (m_name.empty()) {
        StartLog();
    }
    const std::time_t now = std::time(nullptr);
    // The prefix is rebuilt and converted only when the second changes; lines logged within one
    // second reuse it.
    if (now != m_prefixTime) {
        m_prefixTime = now;
        m_prefix = utf8ToCp1251(prefix(now));
    }
    m_pending += m_prefix;
    m_pending += utf8ToCp1251(text);
    m_pending += "\r\n";
    // The threshold is 4 << 20 = 4194304 bytes; below it lines wait for the next explicit flush.
    if (m_pending.size() >= kMaxPending) {
        FlushLog();
    }
}

void ScriptLog::FlushLog() {
    if (m_pending.empty() || m_name.empty()) {
        return;
    }
    // Opening in append mode for each flush lets repeated flushes add to one file.
    std::ofstream out(m_name, std::ios::binary | std::ios::app);
    out.write(m_pending.data(), static_cast<std::streamsize>(m_pending.size()));
    out.close();
    if (!out) {
        m_shell.error(format(texts::kErrorWriteLog, systemErrorText(errno)));
        return;
    }
    m_pending.clear();
}

void ScriptLog::FinishLog() {
    FlushLog();
    // Lines whose write just failed are dropped here rather than kept.
    m_pending.clear();
    // A run that wrote nothing has no file, so nothing is opened; clearing the name makes the next
    // WriteLog start a new file.
    if (enabled && !m_name.empty() && fileExists(m_name) && openDocument) {
        openDocument(m_name);
    }
    m_name.clear();
}

void ScriptLog::DeleteLogs() {
    // The mask comes from the same format as the file names, with "*" for the time stamp.
    deleteFilesByMask(m_shell, m_folder, format(texts::kLogFileFormat, std::string("*")),
                      texts::kDeleteScriptLogsTitle);
}

}  // namespace pentad
