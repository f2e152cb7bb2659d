// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's own texts: help of commands and options, column
// captions, refusals of the command line. They are written in the program's
// built-in Russian like every text of the program; tr() gives a text in the
// language of the run through the language module.
#pragma once

#include <string>
#include <string_view>

#include "shell/error.h"
#include "shell/language_module.h"

namespace pentad::cli {

// `text` in the language of the run.
inline std::string tr(std::string_view text) {
    // The constants below hold the built-in wording. Translation happens at each use, so texts
    // read in the run's language only after startCliLanguage has set the module.
    return translated(text);
}

// A message made from a text in the language of the run and its values.
template <typename... Args>
std::string trFormat(const char* text, const Args&... args) {
    // The format is translated before the values are filled in, so a translation must keep the
    // same placeholders, in the same order and of the same kinds, or the arguments no longer fit.
    return format(tr(text).c_str(), args...);
}

namespace clitext {

// ---- the program and its folder ----
inline constexpr const char* kAppDescription =
    "Pentad: анализатор тиражей Florida PICK 5 (инструмент командной строки)";
// The help texts of the global options only describe the defaults; they do not set them.
inline constexpr const char* kHelpDir =
    "Папка данных (по умолчанию: $PENTAD_DIR или папка программы)";
// The default of 10 seconds quoted here must match waitSeconds in CliContext.
inline constexpr const char* kHelpWait =
    "Сколько секунд ждет команда, изменяющая папку, пока ее изменяет другая программа (по "
    "умолчанию 10)";
// ru and en are the only words languageOfWord accepts; any other word falls back as if no --lang
// had been given.
inline constexpr const char* kHelpLang =
    "Язык вывода: ru или en (по умолчанию: язык интерфейса папки данных, иначе язык локали)";
// What this tool writes into the folder's lock file: the command and the process.
inline constexpr const char* kHolder = "pentad-cli %s (процесс %d)";
inline constexpr const char* kAnotherProgram = "другая программа";
// The placeholders are the folder path, the holder as text, and the seconds waited, printed with
// %g.
inline constexpr const char* kFolderHeld =
    "Папку данных \"%s\" изменяет %s; ожидание длилось %g с. Повторите, когда она закончит, "
    "или задайте больший --wait.";

// ---- help ----
inline constexpr const char* kLabelUsage = "Использование";
// These labels replace CLI11's own labels and are paired with them in kLabels of the help code.
// kLabelNumber serves all three numeric types.
inline constexpr const char* kLabelOptions = "КЛЮЧИ";
inline constexpr const char* kLabelCommand = "КОМАНДА";
inline constexpr const char* kLabelCommands = "КОМАНДЫ";
inline constexpr const char* kLabelArguments = "Аргументы";
inline constexpr const char* kLabelRequired = "(обязательный)";
inline constexpr const char* kLabelNeeds = "Требует";
inline constexpr const char* kLabelExcludes = "Не сочетается с";
inline constexpr const char* kLabelText = "ТЕКСТ";
inline constexpr const char* kLabelNumber = "ЧИСЛО";
// The heading that setUpHelp gives option groups and that nameCommandGroups gives command groups.
inline constexpr const char* kGroupOptions = "Ключи";
inline constexpr const char* kGroupCommands = "Команды";
inline constexpr const char* kHelpHelp = "Показать эту справку и выйти";
inline constexpr const char* kHelpVersion = "Показать версию программы и выйти";

inline constexpr const char* kNotConfirmed = "Не подтверждено: добавьте ключ --yes.";

// ---- long runs ----
inline constexpr const char* kProgressTest = "Тест сценария";
inline constexpr const char* kProgressRun = "Прогноз";
// The placeholders are the current cycle, the number of cycles, the line, and the stakes made so
// far.
inline constexpr const char* kProgressTestCycle =
    "Тест сценария: цикл %d из %d, строка %d, ставок %d";
inline constexpr const char* kProgressRunLine = "Прогноз: строка %d из %d, ставок %d";
// The placeholders are the cycle reached, the number of cycles, and the stakes made before the
// stop, each a %d.
inline constexpr const char* kTestInterrupted =
    "Тест остановлен по Ctrl+C в цикле %d из %d. Ставки, сделанные до остановки (%d), остались "
    "в списке ставок, проверены и учтены в рейтинге.";
inline constexpr const char* kRunInterrupted =
    "Прогноз остановлен по Ctrl+C. Ставки, сделанные до остановки (%d), остались в списке "
    "ставок.";

// ---- secrets ----
inline constexpr const char* kHelpPassword =
    "Пароль; без значения спрашивается на терминале без показа (пароль в командной строке видят "
    "другие пользователи компьютера)";
inline constexpr const char* kHelpPasswordStdin =
    "Прочитать пароль из первой строки стандартного ввода";
inline constexpr const char* kPasswordPrompt = "Пароль прокси-сервера: ";
// This is the refusal used when --password has no value and a prompt cannot be shown because
// standard input is not a terminal.
inline constexpr const char* kPromptNeedsTerminal =
    "--password без значения спрашивает пароль на терминале, а стандартный ввод не терминал; "
    "укажите --password-stdin.";
inline constexpr const char* kNoPasswordGiven = "Пароль не введен; настройки прокси не изменены.";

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
// There are eleven catalogue captions in column order. The array bound is fixed, so adding a
// caption means changing the bound too.
inline constexpr const char* kCatalogueColumns[11] = {
    "Id",     "Тип",     "Название", "Автор",       "Программа", "Версия",
    "Создан", "Рейтинг", "Оценок",   "Ваша оценка", "Загрузок"};
// There are six captions, in column order, for the list of rates.
inline constexpr const char* kRatesColumns[6] = {"Имя",       "Оценка", "Дата",
                                                 "Программа", "Версия", "Комментарии"};

// ---- refusals of the command line ----
inline constexpr const char* kUnknownCommand = "Неизвестная команда \"%s\" после \"%s\".";
inline constexpr const char* kCommandsAre = "Команды: %s.";
// requireMethod appends this text on a new line after the unknown-code message, with the nearest
// code as %s.
inline constexpr const char* kDidYouMean = "Может быть, имелось в виду \"%s\"?";
inline constexpr const char* kUnknownOption = "Неизвестный ключ \"%s\" команды \"%s\".";
inline constexpr const char* kOptionBeforeCommand = "Ключ %s ставится перед командой \"%s\".";
inline constexpr const char* kFlagTakesNoValue = "Ключ %s не принимает значения.";
inline constexpr const char* kNeedsValue = "Ключ %s требует значения.";
// The placeholders are the option name, then the value as typed.
inline constexpr const char* kNotInteger = "%s: \"%s\" не является целым числом.";
inline constexpr const char* kNotNumber = "%s: \"%s\" не является числом.";
inline constexpr const char* kExtraArgument = "Лишний аргумент \"%s\" команды \"%s\".";
inline constexpr const char* kMissingOption = "Не указан обязательный ключ %s.";
inline constexpr const char* kMissingArgument = "Не указан аргумент %s команды \"%s\".";
inline constexpr const char* kNeedsCommand = "После \"%s\" нужна команда: %s.";
inline constexpr const char* kExcludes = "Ключи %s и %s не сочетаются.";
inline constexpr const char* kCommandLineNotUnderstood = "Командная строка не понята.";
inline constexpr const char* kSeeHelp = "Справка: %s --help";
// kNoRows, kTheValues and kManyValues are the three forms tableValues returns: no rows, up to 60
// values, or the first 60 values with the total as %d.
inline constexpr const char* kNoRows = "нет строк";
inline constexpr const char* kTheValues = "значения %s";
inline constexpr const char* kManyValues = "значения %s, ... (всего %d)";
inline constexpr const char* kNoSuchFolder = "--dir: папки \"%s\" нет; сначала создайте ее";
// The %s takes a whole tableValues text, so the message ends either with the no-rows text or with
// the list of values.
inline constexpr const char* kNoValues = "--values: значения не указаны; в таблице %s";
// The first %s is the value as typed; the second is the tableValues text.
inline constexpr const char* kValueNamesNoRow =
    "--values: \"%s\" не называет ни одной строки таблицы; в таблице %s";
// The second %s takes the unread words as quoted() joins them, each in double quotes.
inline constexpr const char* kItemNotUnderstood = "--item \"%s\": не понято: %s";
inline constexpr const char* kItemRefused = "--item \"%s\": %s";
inline constexpr const char* kLineNotUnderstood = "строка \"%s\": не понято: %s";
// The placeholders are the whole line, the refused filter, and the problem's translated message.
inline constexpr const char* kLineFilterRefused = "строка \"%s\", фильтр \"%s\": %s";
inline constexpr const char* kValueNotInteger = "значение \"%s\" не является целым числом";
inline constexpr const char* kValueNotNumber = "значение \"%s\" не является числом";
// All three placeholders are %s because the bounds arrive already formatted: whole numbers through
// numberText and real numbers with %g.
inline constexpr const char* kValueOutOfRange = "значение %s вне диапазона %s..%s";
inline constexpr const char* kValueBelow = "значение %s меньше %s";
// The %s list is the accepted words of oneOf, joined by ", ".
inline constexpr const char* kValueNotOneOf = "значение \"%s\" не из: %s";

}  // namespace clitext
}  // namespace pentad::cli
