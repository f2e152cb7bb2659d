// SPDX-License-Identifier: GPL-3.0-or-later
// Captions of the comparison of rating rows with fair draws on the ratings
// page: the switch of its columns, the band chart and their status texts.
#pragma once

namespace pentad::texts {

inline constexpr const char* kCmdRatingsBaseline = "Сравнение со случайной игрой";
inline constexpr const char* kHintRatingsBaseline =
    "Показать ожидаемый профит ставок строки и шанс случайно сыграть не хуже";
inline constexpr const char* kCmdRatingsGraphBaseline = "Профит строки и случайная игра";
inline constexpr const char* kStatusBaseline = "Сравнение со случайной игрой...";
inline constexpr const char* kErrorBaseline = "Ошибка сравнения со случайной игрой!\r\r%s";

}  // namespace pentad::texts
