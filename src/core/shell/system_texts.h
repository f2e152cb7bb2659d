// SPDX-License-Identifier: GPL-3.0-or-later
// The operating system's error codes told in the program's words: the C
// library's own texts follow the process locale (English in a plain C one)
// and would stand inside the program's sentences in another language; these
// come through the language module like every other text.
#pragma once

#include <string>

namespace pentad {

// The text of an errno value ("Нет такого файла или каталога"); a code
// without a text of its own is named by its number.
std::string systemErrorMessage(int code);

}  // namespace pentad
