// SPDX-License-Identifier: GPL-3.0-or-later
// What bench/scenario-cli runs the command-line tool on: writes the archive
// of the scenario benchmarks as import text, or prints their scenario line.
#include <cstdio>
#include <string>

#include "bench_support.h"

int main(int argc, char** argv) {
    const std::string arg = argc == 2 ? argv[1] : "";
    if (arg == "--line") {
        std::printf("%s\n", pentad::bench::kScenarioLine);
        return 0;
    }
    if (arg.empty() || arg[0] == '-') {
        std::fprintf(stderr, "usage: pentad_scenario_archive FILE.csv | --line\n");
        return 2;
    }
    const std::string csv = pentad::bench::scenarioArchiveCsv();
    std::FILE* f = std::fopen(arg.c_str(), "wb");
    if (f == nullptr || std::fwrite(csv.data(), 1, csv.size(), f) != csv.size() ||
        std::fclose(f) != 0) {
        std::perror(arg.c_str());
        return 1;
    }
    return 0;
}
