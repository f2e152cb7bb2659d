// SPDX-License-Identifier: GPL-3.0-or-later
// Captions of the online scenario catalogue panel, its commands and dialogs.
#pragma once

namespace pentad::texts {

// The title of the menu built by CataloguePanel::createMenu.
inline constexpr const char* kMenuLibrary = "Библиотека";
inline constexpr const char* kCmdLibrary = "Online каталог сценариев";
inline constexpr const char* kCmdLibraryRefresh = "Обновить";
inline constexpr const char* kCmdLibraryDownload = "Скачать из каталога";
inline constexpr const char* kCmdLibraryUpload = "Опубликовать";
inline constexpr const char* kCmdLibraryReplace = "Изменить";
inline constexpr const char* kCmdLibraryDelete = "Удалить";
inline constexpr const char* kCmdLibraryView = "Свойства сценария";
inline constexpr const char* kCmdLibraryRates = "Просмотр оценок";
inline constexpr const char* kCmdLibraryRate0 = "Удалить оценку";
// Indexed by the rating value minus one, so entry 0 is rating 1 and entry 4 is rating 5.
inline constexpr const char* kCmdLibraryRates1to5[5] = {
    "[ 1 ] - Бесполезно", "[ 2 ] - Плохо", "[ 3 ] - Удовлетворительно", "[ 4 ] - Хорошо",
    "[ 5 ] - Отлично"};
inline constexpr const char* kCmdLibraryHide = "Скрыть сценарий";
// The caption of the SystemsDownload command, not of a catalogue command.
inline constexpr const char* kCmdSystemsDownload = "Загрузить";

// The order matters: the panel stores the chosen index in ScriptLibraryFilter, falls back to index
// 2, and sends the index minus one to the server. Reordering these items therefore changes which
// list is fetched.
inline constexpr const char* kLibraryFilters[8] = {
    "Скрытые",
    "Все, включая скрытые",
    "Все, кроме скрытых (по умолчанию)",
    "Только мои",
    "Только публичные",
    "С моими оценками",
    "Без моих оценок",
    "Новые (24 часа с момента публикации)"};

// One caption per CatalogueModel::Column, in the enum's order; the count must equal kColumnCount.
inline constexpr const char* kLibraryColumns[13] = {
    "Тип",    "Название", "Автор",       "Программа", "Версия",    "Язык",       "Создан",
    "Рейтинг", "Оценок",  "Ваша оценка", "Загрузок",  "Последняя", "Комментарии"};

// The caption and the prompt of the comment asked for when rating from 1 to 5.
inline constexpr const char* kCommentCaption = "Комментарий";
inline constexpr const char* kCommentPrompt = "Вы можете оставить свой комментарий:";

// The properties dialog.
inline constexpr const char* kScriptPropsCaption = "Свойства сценария";
inline constexpr const char* kScriptPropsTitle = "Название";
inline constexpr const char* kScriptPropsAuthor = "Автор";
inline constexpr const char* kScriptPropsLanguage = "Язык";
inline constexpr const char* kScriptPropsApply = "Применяемость";
// Holds a printf-style %s that the caller fills in.
inline constexpr const char* kScriptPropsOnlyIn = "Только в \"%s\"";
inline constexpr const char* kScriptPropsAnyApp = "В любом приложении Kestrel";
inline constexpr const char* kScriptPropsAccess = "Доступность";
inline constexpr const char* kScriptPropsPublic = "Сценарий виден всем пользователям";
inline constexpr const char* kScriptPropsPrivate = "Сценарий виден только мне";
inline constexpr const char* kScriptPropsDescr = "Описание";
inline constexpr const char* kScriptPropsSend = "Отправить сценарий на сервер";

// The ratings list.
inline constexpr const char* kRatesCaption = "Оценки пользователей";
// The six column captions of the ratings list, in display order.
inline constexpr const char* kRatesColumns[6] = {"Имя",    "Оценка", "Дата",
                                                 "Программа", "Версия", "Комментарии"};

// The identity dialog.
inline constexpr const char* kIdentityCaption = "Ваши данные для online-каталога";
inline constexpr const char* kIdentityName = "Имя";
inline constexpr const char* kIdentityMail = "E-mail";

}  // namespace pentad::texts
