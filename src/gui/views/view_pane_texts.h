// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the analysis tabs ("Графики", "Карта", "Схема", "Неделя") and of
// the repeats and sum windows: commands, fields, hints and menus.
#pragma once

namespace pentad::texts {

// Caption of the command "WeekStatCalc", which is both the week pane's recalculation command and
// the caption of the button bound to it.
inline constexpr const char* kCmdRefresh = "Обновить";

// Captions of the view options that ViewTabs::fillMenus inserts into the view menu after the
// colour anchor, in this order followed by the two week chart options.
inline constexpr const char* kCmdViewColorCard = "Выделять каналы в карте тиражей";
inline constexpr const char* kCmdViewColorCardSequences =
    "Выделять последовательности в карте тиражей";
inline constexpr const char* kCmdViewShemaGradient = "Градиентная раскраска схемы";
inline constexpr const char* kCmdViewWeekChartMode = "График по дням недели";
inline constexpr const char* kCmdViewWeekChartType = "График / диаграмма";
// Captions of the four tab switch commands; each toggles a tab's visibility and shows as checked
// while the tab is shown.
inline constexpr const char* kCmdTabGraphs = "Вкладка \"Графики\"";
inline constexpr const char* kCmdTabCard = "Вкладка \"Карта\"";
inline constexpr const char* kCmdTabLayout = "Вкладка \"Схема\"";
inline constexpr const char* kCmdTabWeek = "Вкладка \"Неделя\"";
inline constexpr const char* kCmdCardXlsExport = "Экспорт карты тиражей в Microsoft Excel";
inline constexpr const char* kCmdLayoutXlsExport = "Экспорт схемы в Microsoft Excel";

// Title of the submenu that fillMenus adds last to the statistics menu, holding the repeats and
// sum distribution commands.
inline constexpr const char* kMenuExtraStats = "Расширенная статистика";

// The graph tab.
inline constexpr const char* kGraphTypeLabel = "Тип графика:";
// Text of the label that makeLengthLabel puts beside a length field.
inline constexpr const char* kViewLengthLabel = "Тиражей:";
inline constexpr const char* kGraphTabLabels = "Отображать метки на графике";

// The layout tab.
inline constexpr const char* kLayoutTitle = "Схема выпадения номеров";
inline constexpr const char* kCompareTitle = "Сравнение";

// The repeats window.
inline constexpr const char* kRepeatsLengthLabel =
    "Количество тиражей, использующихся для расчета статистики";
// Both repeats window labels are long sentences, so the window has to give them room.
inline constexpr const char* kRepeatsDepthLabel =
    "Количество тиражей, просматриваемых \"в глубину\" для поиска совпадений";
inline constexpr const char* kRepeatsCalc = "Рассчитать";

}  // namespace pentad::texts
