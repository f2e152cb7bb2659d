// SPDX-License-Identifier: GPL-3.0-or-later
// Captions of the download and proxy commands and of the proxy dialog.
#pragma once

namespace pentad::texts {

// Tooltip text for the F3 download command; createDownloadCommands passes it as the command's
// hint.
inline constexpr const char* kCmdDrawsDownloadHint = "Загрузка архива тиражей с сайта лотереи";
inline constexpr const char* kMenuAutoDownload = "Автозагрузка при запуске программы";
// createDownloadCommands indexes these three captions by mode 0, 1 and 2, and an item is checked
// when DownloadDrawsOnStart equals its mode. Their order must therefore follow the mode values.
inline constexpr const char* kCmdAutoDownload0 = "По запросу (по умолчанию)";
inline constexpr const char* kCmdAutoDownload1 = "Автоматически";
inline constexpr const char* kCmdAutoDownload2 = "Отключено";
// The same text as kProxyDialogCaption: one is the menu item, the other the dialog title.
inline constexpr const char* kCmdEditProxy = "Параметры proxy-сервера";

inline constexpr const char* kProxyDialogCaption = "Параметры proxy-сервера";
// Captions of the three proxy choices and of the fields used by the manual choice.
inline constexpr const char* kProxyChoiceNone = "Не использовать proxy-сервер";
inline constexpr const char* kProxyChoiceAutomatic =
    "Автоматический поиск сервера (возможны задержки)";
inline constexpr const char* kProxyChoiceManual = "Ручной выбор proxy-сервера:";
inline constexpr const char* kProxyServerLabel = "Имя или адрес сервера:";
inline constexpr const char* kProxyPortLabel = "Порт:";
inline constexpr const char* kProxyUserLabel = "Имя пользователя:";
inline constexpr const char* kProxyPasswordLabel = "Пароль:";

}  // namespace pentad::texts
