// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's own texts: help of commands and options, column
// captions, refusals of the command line. They are written in the program's
// built-in Russian like every text of the program; tr() gives a text in the
// language of the run through the language module.
#pragma once

#include <string>
#include <string_view>

#include "shell/language_module.h"

namespace pentad::cli {

// `text` in the language of the run.
inline std::string tr(std::string_view text) {
    return translated(text);
}

namespace clitext {

// ---- list output ----
inline constexpr const char* kHelpJson = "Вывести список одним документом JSON";
inline constexpr const char* kHelpNoHeader = "Не выводить строку заголовков столбцов";
inline constexpr const char* kHelpSeparators = "Выводить и строки-разделители";
inline constexpr const char* kHelpXlsx = "Записать список в книгу электронной таблицы (.xlsx)";

// ---- column captions and page names ----
inline constexpr const char* kColumnCode = "Код";
inline constexpr const char* kColumnGroup = "Группа";
inline constexpr const char* kColumnFlags = "Флаги";
inline constexpr const char* kColumnCaption = "Название";
inline constexpr const char* kColumnMethod = "Метод";
inline constexpr const char* kColumnDecimals = "Знаков";
inline constexpr const char* kColumnFormula = "Формула";
inline constexpr const char* kColumnVariant = "Вариант";
inline constexpr const char* kColumnCombinations = "Комбинаций";
inline constexpr const char* kColumnNumber = "№";
inline constexpr const char* kColumnLine = "Строка";
inline constexpr const char* kColumnLines = "Строк";
inline constexpr const char* kColumnCycles = "Циклов";
inline constexpr const char* kColumnStakes = "Ставок";
inline constexpr const char* kColumnValue = "Значение";
inline constexpr const char* kColumnMean = "Среднее";
inline constexpr const char* kColumnMode = "Наиболее частое";
inline constexpr const char* kColumnSum = "Сумма";
inline constexpr const char* kColumnDraws = "Тиражей";
inline constexpr const char* kColumnScaledCombinations = "Комбинаций в масштабе";
inline constexpr const char* kColumnRange = "Диапазон";
inline constexpr const char* kColumnLevel = "Высота";
inline constexpr const char* kTabScenario = "Сценарий";
inline constexpr const char* kTabCatalogue = "Каталог";
inline constexpr const char* kTabProxy = "Прокси";
inline constexpr const char* kCatalogueColumns[11] = {
    "Id",     "Тип",     "Название", "Автор",       "Программа", "Версия",
    "Создан", "Рейтинг", "Оценок",   "Ваша оценка", "Загрузок"};
inline constexpr const char* kRatesColumns[6] = {"Имя",       "Оценка", "Дата",
                                                 "Программа", "Версия", "Комментарии"};

}  // namespace clitext
}  // namespace pentad::cli
