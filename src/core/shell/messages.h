// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's own texts (captions, confirmations, operation summaries,
// start-up headlines), kept in one place so a language module can replace them.
#pragma once

namespace pentad::texts {

// These five captions take no placeholders; the texts further down carry the variable parts.
inline constexpr const char* kCaptionError = "Ошибка";
inline constexpr const char* kCaptionInformation = "Информация";
inline constexpr const char* kCaptionAttention = "Внимание!";
inline constexpr const char* kCaptionWarning = "Предупреждение";
inline constexpr const char* kCaptionConfirm = "Подтверждение";

inline constexpr const char* kConfirmDeleteOne = "Удалить выделенную запись?";
// The single %d is the number of records that are about to be deleted.
inline constexpr const char* kConfirmDeleteMany =
    "Удалить все выделенные записи (всего будет удалено %d записи(ей))?";

inline constexpr const char* kProgressDefault = "Подождите пожалуйста...";
// This text and the two around it are plain, with no placeholders.
inline constexpr const char* kProgressExists = "Окно индикатора уже создано!";
inline constexpr const char* kProgressCancel = "Отмена";

// Cutting values out of web pages and replies.
inline constexpr const char* kPairNotFound =
    "Не удалось найти пару идентификаторов \"%1:s\" - \"%2:s\" в тексте\r\r[%0:s]!";

// The %s is the folder path as the caller passes it.
inline constexpr const char* kFolderNotFound = "Каталог \"%s\" не найден!";

inline constexpr const char* kMenuLanguage = "Язык интерфейса";
inline constexpr const char* kLanguageModuleMissing = "Языковый модуль \"%s\" не найден!";
// The two %s take, in order, the module name and then the failure's own text, which stands after a
// blank line made of two carriage returns.
inline constexpr const char* kLanguageModuleFailed =
    "Не удалось загрузить языковый модуль \"%s\"!\r\r%s";

inline constexpr const char* kOperationInterrupted =
    "Операция прервана по команде пользователя или системы!";
// The six placeholders, in order, are: total, processed, the processed size as ready-made text in
// kilobytes, skipped, warnings and errors. The size comes as %s, so the caller chooses its
// formatting.
inline constexpr const char* kOperationSummaryBytes =
    "Всего - %d, обработано - %d ( %s Kb ), пропущено - %d, предупреждений - %d, ошибок - %d.";
// These are the same counts as the text above but without the size, so all five placeholders are
// %d.
inline constexpr const char* kOperationSummary =
    "Всего - %d, обработано - %d, пропущено - %d, предупреждений - %d, ошибок - %d.";
// The three %s are a bracketed prefix, the operation's name and the detail. "\r\n" ends the first
// line here, where most other texts use "\r\r".
inline constexpr const char* kOperationWarning =
    "[%s] Предупреждение при выполнении операции \"%s\":\r\n%s!";
inline constexpr const char* kOperationError = "[%s] Ошибка при выполнении операции \"%s\":\r\n%s!";
// The %d is the length of the pause in seconds.
inline constexpr const char* kOperationPause = "Пауза %d секунд...";
inline constexpr const char* kLogsNotFound = "Файлы журналов не найдены!";
inline constexpr const char* kLogsSearching = "Поиск файлов журналов...";
inline constexpr const char* kMessagesCaption = "Сообщения";
inline constexpr const char* kMessagesCount = "Всего сообщений: %d";

// Each of these error texts takes one %s, the underlying failure's text, after two carriage
// returns.
inline constexpr const char* kErrorReadConfig = "Ошибка чтения файла конфигурации!\r\r%s";
inline constexpr const char* kErrorWriteConfig = "Ошибка записи в файл конфигурации!\r\r%s";
inline constexpr const char* kErrorLoadParameters = "Ошибка загрузки параметров программы!\r\r%s";
inline constexpr const char* kErrorStart = "Ошибка запуска программы!\r\r%s";
inline constexpr const char* kErrorInit = "Ошибка инициализации программы!\r\r%s";
inline constexpr const char* kStatusLoadingConfig = "Загрузка файла конфигурации...";
inline constexpr const char* kStatusSavingConfig = "Сохранение файла конфигурации...";
inline constexpr const char* kStatusInit = "Инициализация...";

inline constexpr const char* kStatusSpreadsheetExport = "Экспорт данных...";
inline constexpr const char* kErrorSpreadsheetExport = "Ошибка экспорта данных!\r\r%s";
// The %d receives the numeric lxw_error code, which workbookFailure in spreadsheet.cpp passes as
// an int.
inline constexpr const char* kWorkbookFailed =
    "Книга электронной таблицы не построена (код libxlsxwriter %d)";

inline constexpr const char* kMainCaption = "Анализ статистики лотереи \"Florida PICK 5\"";
// The leading and trailing spaces are part of the text itself.
inline constexpr const char* kVersionWord = " версия ";

}  // namespace pentad::texts
