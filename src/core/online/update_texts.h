// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the self-update, kept in one place so a language module can
// replace them.
#pragma once

namespace pentad::texts {

// Status texts of the search. Each "...Failed" text takes the failure's message as its single %s,
// placed after the empty line that "\r\r" makes.
inline constexpr const char* kUpdateSearching = "Поиск доступных обновлений...";
inline constexpr const char* kUpdateNotFound = "Обновлений не найдено!";
inline constexpr const char* kUpdateSearchFailed = "Ошибка поиска обновлений!\r\r%s";
inline constexpr const char* kUpdateInstallFailed = "Ошибка установки обновления!\r\r%s";
inline constexpr const char* kUpdateSystemFailed =
    "Ошибка системы самообновления программы!\r\r%s";
// %s takes the update's name, as it does in kUpdateInstalled. That text tells the user to restart
// the program to finish the installation.
inline constexpr const char* kUpdateInstalling = "Загрузка и установка обновления \"%s\"...";
inline constexpr const char* kUpdateInstalled =
    "Установка обновления \"%s\" успешно выполнена.\r\rДля завершения установки необходимо "
    "перезапустить программу!";
// %s is the missing file's name. kUpdateBadChecksum takes no argument.
inline constexpr const char* kUpdateFileNotFound = "Файл \"%s\" не найден!";
inline constexpr const char* kUpdateBadChecksum = "Неверная контрольная сумма скачанного файла.";
// Shown in place of a description that the update does not have.
inline constexpr const char* kUpdateNoDescription = "< Описание обновления не доступно >";

// The offer window.
inline constexpr const char* kUpdateOfferCaption = "Найдена новая версия программы";
// Captions and button labels of the offer window. None of them has a placeholder.
inline constexpr const char* kUpdateCurrentVersion = "Текущая версия программы:";
inline constexpr const char* kUpdateNewVersion = "Новая версия программы:";
inline constexpr const char* kUpdateVersionDescription = "Описание версии:";
inline constexpr const char* kUpdateInstallButton = "Установить";
inline constexpr const char* kUpdateRefuseButton = "Отказаться";

// Refusals of an unsafe description and failures of the package run.
inline constexpr const char* kUpdateBadName =
    "Недопустимое имя файла в описании обновления: \"%s\". Допускаются только файлы внутри "
    "папки программы.";
// Takes the program's name, then a count of seconds as %d. The arguments must come in that order
// because the pattern is printf-style. kUpdateRunExitCode takes the name and then the exit code.
inline constexpr const char* kUpdateRunTimeout = "Программа \"%s\" не завершилась за %d секунд.";
inline constexpr const char* kUpdateRunExitCode = "Программа \"%s\" завершилась с кодом %d.";
inline constexpr const char* kUpdateCopyTitle = "Копирование файлов обновления";
// Takes the file, then the reason. Because the text itself says the replaced files were restored,
// it fits only after a rollback.
inline constexpr const char* kUpdateCopyFailed =
    "Не удалось записать файл \"%s\": %s Замененные файлы восстановлены.";

// Signatures and trusted keys.
inline constexpr const char* kUpdateUnsigned =
    "Обновление \"%s\" не подписано: в его описании нет подписи SignatureEd25519. Установка "
    "отменена.";
// Takes the update's name, like kUpdateUnsigned and kUpdateBadSignature. The 64 bytes it names are
// kEd25519SignatureBytes.
inline constexpr const char* kUpdateBadSignatureText =
    "Подпись обновления \"%s\" повреждена: SignatureEd25519 должна содержать 64 байта в "
    "кодировке Base64. Установка отменена.";
inline constexpr const char* kUpdateBadSignature =
    "Подпись обновления \"%s\" не прошла проверку: пакет подписан не доверенным ключом или "
    "изменён после подписи. Установка отменена.";
// %s is the folder of trusted keys, as updateKeysFolder gives it.
inline constexpr const char* kUpdateNoKeys =
    "Программа не может обновить себя сама: в папке \"%s\" нет доверенных ключей обновлений "
    "(*.pem).";
// %s is the rejected file, the one that UpdateKeys::load names when it throws.
inline constexpr const char* kUpdateBadKey =
    "Файл \"%s\" не является открытым ключом Ed25519 в формате PEM.";

// Copies that do not update themselves, and a missing address.
inline constexpr const char* kUpdateByPackageManager =
    "Эту копию программы обновляет системный менеджер пакетов; сама она не обновляется.";
// Names the ini section and key literally. Renaming UpdateAddress or [ONLINE] means changing this
// text too.
inline constexpr const char* kUpdateNoAddress =
    "Адрес обновлений не задан. Укажите его ключом UpdateAddress в разделе [ONLINE] файла "
    "Pentad.ini.";

// An installation that was interrupted.
inline constexpr const char* kUpdateBusy =
    "В папку программы \"%s\" уже устанавливается обновление.";
inline constexpr const char* kUpdateRolledBack =
    "Установка обновления была прервана; прежние файлы программы восстановлены.";
inline constexpr const char* kUpdateRecoveryFailed =
    "Не удалось завершить прерванную установку обновления!\r\r%s";
// Takes the file, then the reason it could not be restored.
inline constexpr const char* kUpdateRestoreFailed = "Не удалось восстановить файл \"%s\": %s";
inline constexpr const char* kUpdateNotRestored =
    "Прежние файлы программы восстановить не удалось; при следующем запуске программа "
    "повторит попытку.";
// %s is the journal. The earlier files are kept under names matching *.~*.
inline constexpr const char* kUpdateJournalDamaged =
    "Журнал установки обновления \"%s\" повреждён. Прежние файлы программы сохранены под "
    "именами *.~*.";

}  // namespace pentad::texts
