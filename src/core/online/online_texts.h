// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the network layer, the proxy settings and the draw download, kept
// in one place so a language module can replace them.
#pragma once

namespace pentad::texts {

// Requests.
inline constexpr const char* kReplyTooLarge = "Ответ сервера больше %s и не может быть принят";
// Size forms that take the count as %d.
inline constexpr const char* kSizeMegabytes = "%d Мб";
inline constexpr const char* kSizeBytes = "%d байт";
// These three take the server as %s and the time limit in whole seconds as %d.
inline constexpr const char* kNoConnection = "Нет соединения с %s за %d с";
inline constexpr const char* kNoAnswer = "Нет ответа от %s за %d с";
inline constexpr const char* kReplyOverdue = "Ответ от %s не получен целиком за %d с";
// A plain text with no argument.
inline constexpr const char* kRequestCancelled = "Запрос прерван";

// Proxy settings and search.
inline constexpr const char* kProxySection = "PROXY";
// The text is split over two literals, which the compiler joins into one.
inline constexpr const char* kNoProxyFound =
    "Не найдено ни одного proxy-сервера с заданными параметрами";
// "\r\r" separates the first line from the detail that fills %s.
inline constexpr const char* kProxyListFailed = "Ошибка получения списка proxy-серверов!\r\r%s";
inline constexpr const char* kProxyChoiceFailed =
    "Ошибка автоматического выбора proxy сервера!\r\r%s";
inline constexpr const char* kProxySearching = "Поиск proxy-серверов";
// Takes the attempt number, the proxy host as %s and its port as %d.
inline constexpr const char* kProxyAttempt = "Попытка %d, proxy %s : %d";
// The rejected candidate text goes inside the quotes as %s.
inline constexpr const char* kBadProxyCandidate = "Некорректный адрес proxy-сервера: \"%s\"";

// Draw download.
inline constexpr const char* kDownloadingDraws = "Загрузка архива тиражей...";
inline constexpr const char* kDownloadingDrawsWith = "Загрузка архива тиражей...\r\r%s";
// Both ends of the range are passed as text.
inline constexpr const char* kDownloadRange = "Загрузка тиражей %s - %s...";
// Takes the error text as %s. It ends in a question, so the answer decides whether the download is
// tried again.
inline constexpr const char* kDownloadFailedRetry =
    "Ошибка загрузки архива тиражей с сайта: \"%s\"\r\rПовторить попытку?";
// A question with no argument, split over two literals.
inline constexpr const char* kDownloadOnStartQuestion =
    "Обновить список тиражей?\r\rДля выполнения обновления необходимо действующее подключение "
    "к сети Интернет.";

}  // namespace pentad::texts
