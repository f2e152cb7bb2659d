// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_watch.h"

#include <cstdio>

#include "cli_texts.h"
#include "interrupt.h"

namespace pentad::cli {

// Routes the runner's status reports to update() and Ctrl+C to a confirmed Stop. The progress
// total is the number of test cycles, or the scenario's line count for a forecast.
RunWatch::RunWatch(CliContext& ctx, int cycles) : m_ctx(ctx), m_cycles(cycles) {
    ScenarioRunner& runner = ctx.workspace().runner();
    catchInterrupt();
    // The Stop command, confirmed by the interrupt itself.
    ctx.ui.setOnInterrupt([&runner] { runner.ScriptStop(true); });
    runner.onStatus = [this] { update(); };
    ctx.ui.progressShow(m_cycles > 0 ? tr(clitext::kProgressTest) : tr(clitext::kProgressRun),
                        m_cycles > 0 ? m_cycles : ctx.workspace().scenario().count());
}

// Clears the callbacks that point at this object before it goes away.
RunWatch::~RunWatch() {
    m_ctx.workspace().runner().onStatus = nullptr;
    m_ctx.ui.setOnInterrupt(nullptr);
    m_ctx.ui.progressClose();
}

void RunWatch::update() {
    const ScenarioStatus& s = m_ctx.workspace().runner().status();
    // The cycle is 0 again once the run has finished.
    if (s.cycle > 0) {
        m_cycle = s.cycle;
    }
    if (m_cycles > 0) {
        m_ctx.ui.progressText(
            trFormat(clitext::kProgressTestCycle, m_cycle, m_cycles, s.line, s.stakes));
        // The position is the number of cycles already completed.
        m_ctx.ui.progressPosition(m_cycle - 1);
    } else {
        m_ctx.ui.progressText(trFormat(clitext::kProgressRunLine, s.line, s.lines, s.stakes));
        m_ctx.ui.progressPosition(s.line - 1);
    }
}

bool RunWatch::interrupted() const {
    return interruptRequested();
}

int RunWatch::cyclesDone() const {
    if (!interrupted()) {
        return m_cycles;
    }
    // The cycle in progress when Ctrl+C came is not counted: a test stopped in cycle 3 reports 2.
    return m_cycle > 0 ? m_cycle - 1 : 0;
}

int RunWatch::finish(bool ok) {
    m_ctx.ui.progressClose();
    if (!interrupted()) {
        return ok ? 0 : kExitFailure;
    }
    const int stakes = m_ctx.workspace().runner().status().stakes;
    const std::string message = m_cycles > 0
                                    ? trFormat(clitext::kTestInterrupted, m_cycle, m_cycles, stakes)
                                    : trFormat(clitext::kRunInterrupted, stakes);
    std::fprintf(stderr, "%s\n", message.c_str());
    return kExitInterrupted;
}

}  // namespace pentad::cli
