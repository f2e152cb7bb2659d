// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks share: a user interface that shows nothing and answers
// Yes, and an archive shaped like the real one.
#pragma once

#include <optional>
#include <random>
#include <string>

#include "game/date_time.h"
#include "game/draw_archive.h"
#include "shell/quiet_user_interface.h"

namespace pentad::bench {

// Shows nothing and answers every question with yes.
class QuietUi : public QuietUserInterface {
public:
    bool confirm(const std::string&, const std::string&, bool) override { return true; }
};

// `count` draws of random digits, two a day (midday, evening) from 08/01/2016.
inline DrawArchive randomArchive(int count, unsigned seed) {
    DrawArchive archive;
    std::mt19937 rng(seed);
    const DateTime day = *encodeDate(2016, 8, 1);
    for (int i = 0; i < count; ++i) {
        TDrawRec d;
        d.Number = i + 1;
        for (auto& digit : d.Digits) {
            digit = static_cast<uint8_t>(rng() % 10);
        }
        d.setDateText(DrawDateText(day + i / 2 + (i % 2 ? kEveningTime : kMiddayTime)));
        archive.append(d);
    }
    return archive;
}

// The draws of the scenario benchmarks as import text: 5 000 draws of
// digits from std::mt19937 seeded 12345, numbered from 1, without dates.
inline std::string scenarioArchiveCsv() {
    std::mt19937 rng(12345);
    std::string csv;
    for (int i = 0; i < 5000; ++i) {
        csv += std::to_string(i + 1) + ";\"\"";
        for (int p = 0; p < 5; ++p) {
            csv += ";" + std::to_string(rng() % 10);
        }
        csv += "\r\n";
    }
    return csv;
}

// The line of the scenario benchmarks: 36 variants of a start list without
// the 10 newest draws, a random stake each.
inline constexpr const char* kScenarioLine =
    "EXCL:10#RAND|TSD1#NUMS:100-300;100#LLV:1-3;1#SF:0|TMF1#EVEN:50,100#CMV:10,20#SF:0| | | | | "
    "|bench";

}  // namespace pentad::bench
