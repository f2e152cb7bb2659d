// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the game model, the draw archive and the draw exchange.
#pragma once

namespace pentad::texts {

// The %s takes the combination text that was refused.
inline constexpr const char* kBadCombination = "Некорректная комбинация: \"%s\"!";
inline constexpr const char* kBadDate = "Некорректная дата тиража: \"%s\"!";
// The placeholders take the draw number, its date text and its digits, in that order.
inline constexpr const char* kDrawDescription = "Тираж № %d от %s, значения: %s";

// Labels for the four kinds of stake.
inline constexpr const char* kStakeKindManual = "Вручную";
inline constexpr const char* kStakeKindRegular = "Регуляр";
inline constexpr const char* kStakeKindScenario = "Сценарий";
inline constexpr const char* kStakeKindSystem = "Система";

inline constexpr const char* kStatusLoadingDraws = "Загрузка файла тиражей...";
inline constexpr const char* kStatusSavingDraws = "Сохранение файла тиражей...";
inline constexpr const char* kStatusDeletingDraws = "Удаление выделенных тиражей....";
// The %s after the two carriage returns takes the text of the underlying error.
inline constexpr const char* kErrorReadDraws = "Ошибка чтения файла тиражей!\r\r%s";
inline constexpr const char* kErrorWriteDraws = "Ошибка записи в файл тиражей!\r\r%s";
// deleteAt and replaceAt fill %d with the index that was out of range.
inline constexpr const char* kRecordNotFound = "Запись со индексом %d в файле данных не найдена!";
// decode fills %d with the count of refused draws and %s with their numbers, ending in ", ..."
// past the named ones.
inline constexpr const char* kDigitsAboveNine = "Тиражи с цифрами больше 9 не загружены (%d): %s";
// %d takes the leftover bytes of the partial record. The 24 in the text is the record size the
// archive header states.
inline constexpr const char* kTruncatedRecord =
    "Неполная запись в конце файла: %d байт из 24 (файл поврежден)";

// The draw list: page caption and column captions (the digit columns are
// numbered 1 to 5).
inline constexpr const char* kTabDraws = "Архив тиражей";
inline constexpr const char* kColumnDrawNumber = "Тираж";
inline constexpr const char* kColumnDrawSum = "S";
inline constexpr const char* kColumnDrawDate = "Дата тиража";

// statusTexts fills these three texts in this order. The hidden-draw text is a bare %s, so the
// panel shows only the digits joined by ";", or nothing.
inline constexpr const char* kPanelDraws = "Архив тиражей: %d";
inline constexpr const char* kPanelNextDraw = "Следующий тираж: %d";
inline constexpr const char* kPanelHiddenDraw = "%s";

inline constexpr const char* kDrawDialogTitle = "Введите данные следующего тиража";
inline constexpr const char* kDrawDialogNumber = "Номер тиража:";
inline constexpr const char* kDrawDialogDigits =
    "Выпавшие числа, разделенные точкой с запятой или запятой:";
inline constexpr const char* kDrawDialogDate = "Дата и время тиража:";
inline constexpr const char* kBadDrawDigits = "Введена некорректная комбинация!";

inline constexpr const char* kDrawInfoCaption = "Подробная информация";
inline constexpr const char* kDrawInfoNumber = "Номер тиража:";
inline constexpr const char* kDrawInfoDate = "Дата тиража:";

inline constexpr const char* kStatusExportDraws = "Экспорт тиражей в файл \"%s\"...";
inline constexpr const char* kStatusImportDraws = "Импорт тиражей из файла \"%s\"...";
inline constexpr const char* kErrorExportDraws = "Ошибка экспорта тиражей!\r\r%s";
inline constexpr const char* kErrorImportDraws = "Ошибка импорта тиражей!\r\r%s";
inline constexpr const char* kImportNoDraws = "В файле \"%s\" нет ни одного тиража";
// The placeholders take the count of skipped lines, one of the three reasons below, and the list
// of line numbers.
inline constexpr const char* kImportSkipped = "Пропущено строк: %d (%s; строки %s)";
inline constexpr const char* kImportWrongFields = "не 6 и не 7 полей";
inline constexpr const char* kImportBadNumber = "номер тиража не целое число больше 0";
inline constexpr const char* kImportBadDigits = "цифра вне 0..9";
// A description and a file pattern separated by "|".
inline constexpr const char* kCsvFilter = "Файлы тиражей (*.csv)|*.csv";
inline constexpr const char* kCsvExtension = "csv";

}  // namespace pentad::texts
