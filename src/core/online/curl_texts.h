// SPDX-License-Identifier: GPL-3.0-or-later
// What a failed request says to the user: libcurl's own texts are English
// and would stand inside the program's sentences in any language, so each
// failure of libcurl is told in the program's words (and the language module
// gives them in the language of the run), naming the server it concerns.
#pragma once

#include <string>

namespace pentad {

// The message of libcurl's result `code` for a request to `address`.
std::string curlFailureText(int code, const std::string& address);

// "host:port" of an address for messages: no scheme, path, user name or
// password, control characters shown as "?".
std::string messageHost(const std::string& address);

}  // namespace pentad
