// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/curl_texts.h"

#include <string_view>

#include <curl/curl.h>

#include "shell/error.h"

namespace pentad {
namespace {

// Failures named by the server they concern ("%s": host and port).
struct CurlText {
    // Each entry pairs a libcurl result with a message whose single "%s" receives the host text
    // from messageHost.
    CURLcode code;
    const char* text;
};

// curlFailureText searches this table from the top and takes the first entry whose code matches; a
// code not listed here falls through to kOtherFailure.
constexpr CurlText kTexts[] = {
    {CURLE_UNSUPPORTED_PROTOCOL,
     "Запрос к %s: адрес не поддерживается (нужен http:// или https://)"},
    {CURLE_URL_MALFORMAT, "Неверный адрес сервера (%s)"},
    {CURLE_COULDNT_RESOLVE_PROXY, "Не найден адрес прокси-сервера (запрос к %s)"},
    {CURLE_COULDNT_RESOLVE_HOST, "Не найден адрес сервера %s"},
    {CURLE_COULDNT_CONNECT, "Не удалось подключиться к %s"},
    {CURLE_WEIRD_SERVER_REPLY, "Сервер %s ответил не по протоколу HTTP"},
    {CURLE_PARTIAL_FILE, "Ответ сервера %s получен не полностью"},
    {CURLE_OPERATION_TIMEDOUT, "Сервер %s не ответил вовремя"},
    {CURLE_SSL_CONNECT_ERROR, "Не удалось установить защищенное соединение с %s"},
    {CURLE_TOO_MANY_REDIRECTS, "Сервер %s перенаправляет запрос слишком много раз"},
    {CURLE_GOT_NOTHING, "Сервер %s закрыл соединение, ничего не ответив"},
    {CURLE_SEND_ERROR, "Соединение с %s прервано при отправке запроса"},
    {CURLE_RECV_ERROR, "Соединение с %s прервано при получении ответа"},
    {CURLE_PEER_FAILED_VERIFICATION, "Сертификат сервера %s не прошел проверку"},
    {CURLE_SSL_CACERT_BADFILE, "Не удалось прочитать сертификаты для проверки сервера %s"},
    {CURLE_BAD_CONTENT_ENCODING, "Не удалось распаковать ответ сервера %s"},
    {CURLE_LOGIN_DENIED, "Сервер %s отказал во входе"},
};

// The arguments go in the order host, then numeric code, matching the format call at the end of
// curlFailureText.
constexpr const char* kOtherFailure = "Ошибка сети при запросе к %s (код libcurl %d)";

}  // namespace

std::string messageHost(const std::string& address) {
    std::string_view rest(address);
    const size_t scheme = rest.find("://");
    if (scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
    }
    // The address is cut here, before the login is removed, so an "@" in the path or query can
    // never be taken for a login separator.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // rfind is used so that the whole user part is dropped, even when the password itself contains
    // "@".
    const size_t login = rest.rfind('@');
    if (login != std::string_view::npos) {
        rest.remove_prefix(login + 1);
    }
    std::string host;
    // Bytes below 0x20 and 0x7F become "?", so no line break or other control byte reaches a
    // message, while bytes of 0x80 and above are kept unchanged.
    for (char c : rest) {
        const auto b = static_cast<unsigned char>(c);
        host += b < 0x20 || b == 0x7F ? '?' : c;
    }
    return host;
}

// The int code is compared against the CURLcode values of the table, so callers can pass a raw
// CURLcode.
std::string curlFailureText(int code, const std::string& address) {
    const std::string host = messageHost(address);
    for (const CurlText& t : kTexts) {
        if (t.code == code) {
            return format(t.text, host);
        }
    }
    return format(kOtherFailure, host, code);
}

}  // namespace pentad
