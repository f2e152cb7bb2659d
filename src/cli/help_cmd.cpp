// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli describe: the help file of the interface language, and the help
// topic of one statistic method as plain text (or as its HTML page).
#include <memory>

#include "cli_checks.h"
#include "cli_context.h"
#include "cli_texts.h"
#include "shell/data_folder.h"
#include "shell/error.h"
#include "shell/help_file.h"
#include "shell/help_texts.h"
#include "shell/interface_language.h"
#include "stats/stat_texts.h"

namespace pentad::cli {

// Registers "describe"; its action needs a help file, prints that file's path when no method is
// given, and otherwise prints the method's topic as text or raw HTML.
void addHelpCommand(CLI::App& app, CliContext& ctx) {
    struct Options {
        std::string method;
        bool html = false;
    };
    auto opts = std::make_shared<Options>();
    auto* describe = app.add_subcommand(
        "describe",
        tr("Вывести раздел справки о методе статистики (без кода: путь файла справки)"));
    describe->add_option("method", opts->method, tr("Код метода (см. \"methods\")"));
    describe->add_flag("--html", opts->html, tr("Вывести HTML-страницу раздела как она хранится"));
    describe->callback([&ctx, opts] {
        ctx.action = [&ctx, opts] {
            Workspace& ws = ctx.workspace();
            const TStatList& list = ws.stats();
            // A missing help file is an error even when no method is given, because this check
            // comes before the method test.
            if (list.HelpFile.empty()) {
                throw Error(texts::kHelpFileMissing);
            }
            if (opts->method.empty()) {
                CliContext::print(list.HelpFile + "\n");
                return 0;
            }
            // requireMethod rejects an unknown code; its entry gives the topic address that
            // readHelpTopic reads.
            const int entry = requireMethod(list, opts->method);
            const std::string page = readHelpTopic(list.HelpUrl(entry));
            // With --html the page is printed unchanged; otherwise htmlToText turns it into plain
            // text first.
            CliContext::print(opts->html ? page : htmlToText(page));
            return 0;
        };
    });
}

}  // namespace pentad::cli
