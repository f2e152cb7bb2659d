// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue server's refusal texts. The program shows them to the user
// after the headline of the operation that failed, so they are in the
// program's language.
#pragma once

namespace pentad::server::texts {

// malformed requests
inline constexpr const char* kBadForm = "Запрос повреждён: неверная кодировка полей формы.";
// The texts without a format specifier are sent as they stand and need no argument.
inline constexpr const char* kTooLarge = "Запрос слишком велик (больше 1 МБ).";
// Each specifier is filled through format by the caller, so a text must get exactly the arguments
// its specifiers name, in their order and types.
inline constexpr const char* kUnknownRequest = "Неизвестный запрос \"%s\".";
inline constexpr const char* kMissingField = "В запросе нет поля \"%s\".";
inline constexpr const char* kNotNumber = "Поле \"%s\" должно содержать целое число.";
inline constexpr const char* kOutOfRange = "Значение поля \"%s\" вне допустимых пределов.";
inline constexpr const char* kBadEscape = "Поле \"%s\" повреждено: неверное экранирование текста.";
inline constexpr const char* kBadBase64 = "Поле \"%s\" повреждено: неверная кодировка Base64.";
inline constexpr const char* kNotUtf8 = "Текст поля \"%s\" не в кодировке UTF-8.";
// kTooLong takes a string and then an int, matching its %s and %d.
inline constexpr const char* kTooLong = "Поле \"%s\" длиннее %d символов.";
inline constexpr const char* kNoInstallation =
    "В запросе не указан идентификатор установки программы.";
inline constexpr const char* kNoMail = "Не указан адрес электронной почты пользователя.";
inline constexpr const char* kNoAuthor = "Имя автора должно быть указано обязательно!";
inline constexpr const char* kControlCharacters =
    "Поле \"%s\" содержит управляющие символы: такой текст не принимается.";
inline constexpr const char* kEncodedBody =
    "Сжатые запросы не принимаются: отправьте тело запроса без сжатия.";
// requireOwnMail and claimMail fill the %s with who.mail as sent, not with the folded key the
// store compares.
inline constexpr const char* kMailTaken =
    "Адрес почты \"%s\" уже принадлежит другому пользователю каталога: публиковать и оценивать "
    "с ним можно только с той установки программы, с которой он был использован впервые.";

// limits per client
inline constexpr const char* kTooManyPublications =
    "Слишком много публикаций за короткое время. Повторите попытку позже.";
inline constexpr const char* kTooManyRatings =
    "Слишком много оценок за короткое время. Повторите попытку позже.";
inline constexpr const char* kTooManyDownloads =
    "Слишком много загрузок за короткое время. Повторите попытку позже.";

// scenarios
inline constexpr const char* kScriptNotFound = "Сценарий #%lld не найден в каталоге.";
inline constexpr const char* kScriptNoTitle = "Название сценария должно быть указано обязательно!";
// The \r inside this text is part of the message sent to the program.
inline constexpr const char* kScriptTitleTaken =
    "Сценарий с таким названием уже существует!\rВыберите другое название.";
inline constexpr const char* kScriptEmpty = "Сценарий не содержит ни одной строки.";
inline constexpr const char* kScriptNotOwner =
    "Изменять и удалять сценарий может только его автор: с тем же адресом почты и с той же "
    "установки программы, с которой сценарий был опубликован.";
inline constexpr const char* kScriptOtherProgram =
    "Сценарий предназначен только для программы \"%s\".";
// The %lld here is the mark that was refused.
inline constexpr const char* kBadRate = "Недопустимая оценка %lld: допустимы значения от -1 до 5.";
inline constexpr const char* kBadFilter = "Неизвестный фильтр списка сценариев (%lld).";
// readDeleteMode fills this with the long long it read, for any value other than 0 or 1.
inline constexpr const char* kBadDeleteMode = "Неизвестный режим запроса (del_mode=%lld).";

// systems
inline constexpr const char* kSystemNotFound = "Система #%lld не найдена в каталоге.";
inline constexpr const char* kSystemNoTitle = "Название системы должно быть указано обязательно!";
inline constexpr const char* kSystemNotOwner =
    "Изменять и удалять систему может только её автор: с тем же адресом почты и с той же "
    "установки программы, с которой система была опубликована.";
// Takes three long long values, in the order of the specifiers.
inline constexpr const char* kSystemBadShape =
    "Недопустимые параметры системы: длина комбинации %lld, чисел %lld, блок %lld.";
inline constexpr const char* kSystemCount =
    "Количество комбинаций ( %lld ) отличается от числа строк списка ( %lld ).";
// Takes three long long values: the line's number first, then the two numbers the line is checked
// against.
inline constexpr const char* kSystemBadLine =
    "Строка %lld списка комбинаций неверна: нужно %lld номеров от 1 до %lld.";

// the server itself
inline constexpr const char* kStoreFailed =
    "Ошибка базы данных каталога. Повторите попытку позже.";
inline constexpr const char* kInternal = "Внутренняя ошибка сервера каталога.";
inline constexpr const char* kBusy = "Сервер каталога перегружен. Повторите попытку позже.";

}  // namespace pentad::server::texts
