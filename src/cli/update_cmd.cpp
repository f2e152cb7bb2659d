// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli update: the search for a new version of the program and its
// installation into the program's own folder. A copy that the system's
// package manager updates (an installed copy, or a build without the
// self-update) refuses both before any request.
#include <memory>

#include "cli_context.h"
#include "cli_texts.h"
#include "online/self_update.h"
#include "online/update_install.h"
#include "online/update_policy.h"
#include "online/update_texts.h"
#include "shell/data_folder.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/processes.h"
#include "shell/program_version.h"

namespace pentad::cli {
namespace {

struct UpdateArgs {
    std::optional<std::string> url;
    bool yes = false;
};

#if PENTAD_SELF_UPDATE
// The update description is read in the language of the run.
SelfUpdateSetup cliSetup(const CliContext& ctx) {
    SelfUpdateSetup setup;
    setup.programFolder = programFolder();
    setup.programName = programFileName();
    setup.language = ctx.language;
    if (setup.programFolder.empty() || setup.programName.empty()) {
        throw Error("Не удалось определить папку программы");
    }
    // The program file as it is now: an update installed by this process, or
    // rolled back at its start, has changed it under the running program.
    setup.ownVersion = programFileVersion(joinPath(setup.programFolder, setup.programName));
    if (setup.ownVersion.empty()) {
        setup.ownVersion = programVersion();
    }
    return setup;
}

// --url, else the address the data folder's settings name ("" when none).
std::string updateAddress(CliContext& ctx, const UpdateArgs& args) {
    return args.url ? *args.url : ctx.workspace().online().updateAddress();
}

int checkUpdate(CliContext& ctx, const UpdateArgs& args) {
    SelfUpdate update(ctx.shell, cliSetup(ctx));
    const std::string address = updateAddress(ctx, args);
    std::optional<UpdateOffer> offer;
    try {
        offer = update.search(address);
    } catch (const Error& e) {
        ctx.shell.error(format(texts::kUpdateSearchFailed, std::string(e.what())));
        return kUpdateFailed;
    }
    if (!offer) {
        CliContext::printLine(texts::kUpdateNotFound);
        return 0;
    }
    CliContext::print(consoleText(offer->data.VerId + "\n" + tr(texts::kUpdateCurrentVersion) +
                                  " " + update.setup().ownVersion + "\n" +
                                  tr(texts::kUpdateNewVersion) + " " + offer->data.Description +
                                  "\n" + tr(texts::kUpdateVersionDescription) + "\n" +
                                  offer->descriptionText) +
                      "\n");
    return 0;
}

int installUpdate(CliContext& ctx, const UpdateArgs& args) {
    if (!args.yes) {
        throw UsageError(tr("update install: укажите --yes, чтобы установить найденную версию"));
    }
    SelfUpdate update(ctx.shell, cliSetup(ctx));
    const std::string address = updateAddress(ctx, args);
    // 0 installed, 1 nothing to install, 2 failed.
    switch (update.run(address, false, [](const UpdateOffer&) { return true; })) {
        case kUpdateInstalled:
            return 0;
        case kUpdateNothing:
            return 1;
        default:
            return 2;
    }
}
#endif

// Both commands: the refusal of a copy that does not update itself, exit 2.
int updateCommand(CliContext& ctx, const UpdateArgs& args, bool install) {
    const std::string refusal = selfUpdateRefusal(programFolder());
    if (!refusal.empty()) {
        ctx.shell.error(refusal);
        return kUpdateFailed;
    }
#if PENTAD_SELF_UPDATE
    return install ? installUpdate(ctx, args) : checkUpdate(ctx, args);
#else
    (void)args;
    (void)install;
    return kUpdateFailed;
#endif
}

}  // namespace

void reportUpdateRecovery(CliContext& ctx) {
#if PENTAD_SELF_UPDATE
    std::string failure;
    const UpdateRecovery recovery = recoverUpdate(programFolder(), &failure);
    pentad::reportUpdateRecovery(ctx.shell, recovery, failure);
#else
    (void)ctx;
#endif
}

void addUpdateCommands(CLI::App& app, CliContext& ctx) {
    const std::string urlHelp =
        tr("Адрес или путь описания обновления (по умолчанию: ключ UpdateAddress в [ONLINE] файла "
           "Pentad.ini)");
    CLI::App* update = app.add_subcommand("update", tr("Новые версии программы"));
    update->require_subcommand(1);
    auto args = std::make_shared<UpdateArgs>();
    auto* check =
        update->add_subcommand("check", tr("Показать версию, предлагаемую сервером обновлений"));
    check->add_option("--url", args->url, urlHelp);
    check->callback(
        [&ctx, args] { ctx.action = [&ctx, args] { return updateCommand(ctx, *args, false); }; });
    auto* install = update->add_subcommand(
        "install",
        tr("Установить предлагаемую версию (код выхода 0 установлена, 1 нет версии, 2 ошибка)"));
    install->add_option("--url", args->url, urlHelp);
    install->add_flag("--yes", args->yes, tr("Устанавливать без вопроса"));
    install->callback(
        [&ctx, args] { ctx.action = [&ctx, args] { return updateCommand(ctx, *args, true); }; });
}

}  // namespace pentad::cli
