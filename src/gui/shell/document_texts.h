// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the documents the desktop program writes and hands to other
// programs: the spreadsheet export's save dialog and question, and the
// message shown when the desktop cannot open a file.
#pragma once

namespace pentad::texts {

inline constexpr const char* kOpenDocumentFailed =
    "Не удалось открыть файл \"%s\"!\r\rФайл находится в папке \"%s\". Откройте его программой, "
    "которая работает с файлами этого типа.";

inline constexpr const char* kWorkbookSaveTitle = "Сохранить книгу Microsoft Excel";
inline constexpr const char* kWorkbookFilter = "Книги Microsoft Excel (*.xlsx)";
inline constexpr const char* kWorkbookOpenQuestion =
    "Книга сохранена в файл \"%s\".\r\rОткрыть её?";

}  // namespace pentad::texts
