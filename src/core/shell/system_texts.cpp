// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/system_texts.h"

#include <cerrno>

#include "shell/error.h"

namespace pentad {
namespace {

struct SystemText {
    int code;
    const char* text;
};

// The table is searched front to back, so if two entries shared a code the first one would win;
// any errno not listed here falls through to kOtherError.
constexpr SystemText kTexts[] = {
    {EPERM, "Операция не разрешена"},
    {ENOENT, "Нет такого файла или каталога"},
    {EINTR, "Операция прервана"},
    {EIO, "Ошибка ввода-вывода"},
    {ENOMEM, "Недостаточно памяти"},
    {EACCES, "Доступ запрещен"},
    {EBUSY, "Устройство или ресурс занято"},
    {EEXIST, "Файл уже существует"},
    {EXDEV, "Файл нельзя перенести на другое устройство"},
    {ENOTDIR, "Это не каталог"},
    {EISDIR, "Это каталог"},
    {EINVAL, "Недопустимый аргумент"},
    {ENFILE, "Слишком много открытых файлов в системе"},
    {EMFILE, "Слишком много открытых файлов"},
    {ETXTBSY, "Файл занят"},
    {EFBIG, "Файл слишком велик"},
    {ENOSPC, "На устройстве не осталось места"},
    {EROFS, "Файловая система доступна только для чтения"},
    {ENAMETOOLONG, "Слишком длинное имя файла"},
    {ENOTEMPTY, "Каталог не пуст"},
    {ELOOP, "Слишком много уровней символьных ссылок"},
    {EDQUOT, "Превышена дисковая квота"},
    {EAGAIN, "Ресурс временно недоступен"},
};

// A printf-style pattern: the error number is put in place of %d.
constexpr const char* kOtherError = "Системная ошибка %d";

}  // namespace

// Finds the text by a linear scan of kTexts. A code with no entry, including zero or a negative
// value, still gives a message: kOtherError with the number filled in.
std::string systemErrorMessage(int code) {
    for (const SystemText& t : kTexts) {
        if (t.code == code) {
            return t.text;
        }
    }
    return format(kOtherError, code);
}

}  // namespace pentad
