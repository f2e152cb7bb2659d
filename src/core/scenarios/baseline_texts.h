// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the comparison of stakes with fair draws: the rating columns, the
// scenario-line summary and the series of the band chart.
#pragma once

namespace pentad::texts {

inline constexpr const char* kBaselineColumns[3] = {"Ожидание", "Шанс, %", "Шанс лучшего, %"};
inline constexpr const char* kBaselineLineColumns[8] = {"Строка",    "Вариантов",      "Ставок",
                                                        "Стоимость", "Профит",         "Ожидание",
                                                        "Шанс, %",   "Шанс лучшего, %"};
inline constexpr const char* kSeriesRowProfit = "Накопленный профит";
inline constexpr const char* kSeriesExpectedProfit = "Ожидаемый профит";
inline constexpr const char* kSeriesFairLow = "Случайная игра: 5 %";
inline constexpr const char* kSeriesFairHigh = "Случайная игра: 95 %";
inline constexpr const char* kBaselineNoStakes =
    "В списке ставок нет проверенных ставок этой строки рейтинга!";

}  // namespace pentad::texts
