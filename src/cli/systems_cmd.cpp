// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli systems: the local system files, storing a system from a text
// file of index lines, and system stakes over the combination set.
#include <algorithm>
#include <memory>
#include <optional>

#include "cli_checks.h"
#include "cli_context.h"
#include "cli_texts.h"
#include "game/routines.h"
#include "list_output.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/text_utils.h"
#include "systems/system_play.h"
#include "systems/system_texts.h"

namespace pentad::cli {

// As elsewhere, the subcommand callbacks only set ctx.action, and the option structs are kept
// alive by the captured shared_ptr.
void addSystemsCommands(CLI::App& app, CliContext& ctx) {
    auto* systems = app.add_subcommand("systems", tr("Локальные системы и системные ставки"));
    systems->require_subcommand(1);
    auto* list = systems->add_subcommand("list", tr("Файлы локальных систем"));
    auto listOutput = addListOptions(list);
    list->callback([&ctx, listOutput] {
        ctx.action = [&ctx, listOutput] {
            ListTable table{"systems", texts::kSystemsTab};
            table.addColumn("title", texts::kSystemColumns[0]);
            table.addColumn("numbers", texts::kSystemColumns[1], CellKind::Number);
            table.addColumn("block", texts::kSystemColumns[2], CellKind::Number);
            table.addColumn("combinations", texts::kSystemColumns[3], CellKind::Number);
            for (const tSystemInfo& s : listLocalSystems(ctx.workspace().folder())) {
                // "%.2d" pads the number count to two digits, so 7 is shown as "07".
                table.addRow() = {s.Title, format("%.2d", s.Nums), std::to_string(s.Olap),
                                  std::to_string(s.CSize)};
            }
            return emitList(ctx, table, *listOutput);
        };
    });
    struct SystemAdd {
        // 0 means --nums was not given, and the count is then taken from the lines of the file.
        int nums = 0;
        int olap = 0;
        // -1 is kept when --id is not given.
        int id = -1;
        std::string title;
        std::string author = "-";
        std::string descr = "-";
        std::string file;
    };
    auto sys = std::make_shared<SystemAdd>();
    auto* sysAdd =
        systems->add_subcommand("add", tr("Сохранить локальную систему из текстового файла"));
    sysAdd->add_option("--nums", sys->nums,
                       tr("Количество чисел, 6..10 (по умолчанию: по строкам)"));
    sysAdd->add_option("--olap", sys->olap, tr("Длина блока 0..4"));
    sysAdd->add_option("--id", sys->id, tr("Номер в каталоге (по умолчанию -1: нет)"));
    sysAdd->add_option("--title", sys->title, tr("Название"))->required();
    sysAdd->add_option("--author", sys->author, tr("Автор"));
    sysAdd->add_option("--descr", sys->descr, tr("Описание"));
    sysAdd->add_option("--file", sys->file, tr("Текстовый файл строк индексов (01 02 03 04 05)"))
        ->required();
    sysAdd->callback([&ctx, sys] {
        ctx.action = [&ctx, sys] {
            Workspace& ws = ctx.workspace();
            // The file is read as CP1251 bytes, converted to UTF-8 and split into index lines.
            // Their number becomes CSize below.
            std::vector<std::string> lines =
                normalizeSystemLines(cp1251ToUtf8(readFileBytes(sys->file)));
            tSystemData data;
            data.Info.Id = sys->id;
            data.Info.Title = sys->title;
            data.Info.Author = sys->author;
            data.Info.Descr = sys->descr;
            // Clamped to 0..255 before narrowing, so 300 becomes 255 rather than wrapping to 44.
            // validateSystem then judges the value.
            data.Info.Olap = static_cast<uint8_t>(std::clamp(sys->olap, 0, 255));
            int nums = sys->nums > 0 ? sys->nums : systemNumbersOf(lines);
            data.Info.Nums = static_cast<uint8_t>(std::clamp(nums, 0, 255));
            data.Info.CSize = static_cast<int32_t>(lines.size());
            data.Info.Created = nowDateTime();
            // Lines are stored joined with "\r\n".
            data.CList = join(lines, "\r\n");
            // A rejected system raises Error rather than UsageError, and nothing is stored.
            if (auto problem = validateSystem(data)) {
                throw Error(*problem);
            }
            storeLocalSystem(ws.folder(), data);
            // Prints the name of the file the system was stored in.
            CliContext::print(SystemFileName(ws.folder(), data.Info) + "\n");
            return 0;
        };
    });
    struct SystemStake {
        bool all = false;
        bool byList = false;
        std::optional<int> draw;
        std::optional<std::string> comment;
        std::string in;
    };
    auto stake = std::make_shared<SystemStake>();
    auto* sysStake = systems->add_subcommand("stake", tr("Поставить систему по цифрам списка"));
    auto* allOpt = sysStake->add_flag("--all", stake->all, tr("Всю систему"));
    auto* listOpt =
        sysStake->add_flag("--by-list", stake->byList, tr("Только комбинации из списка"));
    allOpt->excludes(listOpt);
    sysStake->add_option("--draw", stake->draw, tr("Номер тиража (по умолчанию: следующий тираж)"));
    sysStake->add_option("--comment", stake->comment, tr("Комментарий"));
    sysStake->add_option("--in", stake->in,
                         tr("Список комбинаций (.lcv); по умолчанию: стартовый список"));
    sysStake->callback([&ctx, stake] {
        ctx.action = [&ctx, stake] {
            // Both flags together fail at parse time; here neither is also rejected. Only byList
            // is passed on, and --all is byList false.
            if (stake->all == stake->byList) {
                throw UsageError(tr("укажите --all или --by-list"));
            }
            if (!ctx.loadArchive()) {
                return 1;
            }
            Workspace& ws = ctx.workspace();
            // Without --in, the program's default combination set is used.
            if (stake->in.empty()) {
                ws.generateDefaultCombs();
            } else if (!ws.combs().OpenFile(stake->in).ok) {
                return 1;
            }
            auto plan = prepareSystemStakes(ctx.shell, ws.folder(), ws.combs(), stake->byList);
            if (!plan) {
                return 1;
            }
            // Without --draw, the stake goes on the book's next draw, and the plan's comment is
            // used unless --comment is given.
            int32_t draw = stake->draw ? *stake->draw : ws.stakes().nextDraw();
            std::string comment = stake->comment ? *stake->comment : plan->comment;
            // The system stakes are made for one draw.
            bool ok = MakeSystemStakes(ctx.shell, ws.stakes(), ws.combs(), ws.config(), *plan,
                                       stake->byList, draw, 1, comment);
            // The stakes panel is printed even when MakeSystemStakes fails.
            CliContext::printLine(ws.stakes().stakesPanelText());
            return ok ? 0 : 1;
        };
    });
}

}  // namespace pentad::cli
