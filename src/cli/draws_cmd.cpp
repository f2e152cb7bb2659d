// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli draws: list, status, add, edit, delete, import and export of the
// draw archive.
#include <algorithm>

#include "cli_checks.h"
#include "cli_context.h"
#include "cli_texts.h"
#include "game/date_time.h"
#include "game/draw_archive.h"
#include "game/game_texts.h"
#include "game/routines.h"
#include "list_output.h"
#include "shell/error.h"

namespace pentad::cli {
namespace {

// Format for a --number that no draw in the archive has.
inline constexpr const char* kDrawNotFound = "Тираж № %d не найден!";
inline constexpr const char* kImported = "Добавлено тиражей: %d";

// An unset field leaves that part of the record as it was.
struct DrawFields {
    std::optional<std::string> digits;
    std::optional<int> number;
    std::optional<std::string> date;
};

// Builds the record the draw dialog would: checked digits, number and the
// date text written back in its normal form.
TDrawRec applyFields(TDrawRec rec, const DrawFields& f) {
    if (f.digits) {
        rec.Digits = requireDigits(*f.digits);
    }
    if (f.number) {
        // The upper bound in the message is the int maximum, which parsing already enforces; only
        // values below 1 are refused here.
        if (*f.number < 1) {
            throw UsageError("--number: 1..2147483647");
        }
        rec.Number = *f.number;
    }
    if (f.date) {
        // A value below 1 is taken as a date that could not be read; the date text stored is the
        // one DrawDateText writes back, not the text typed.
        DateTime value = DrawTextToDate(*f.date);
        if (value < 1) {
            throw UsageError(format(texts::kBadDate, *f.date));
        }
        rec.setDateText(DrawDateText(value));
    }
    return rec;
}

int requireRowOfNumber(const DrawArchive& archive, int number) {
    int index = archive.findByNumber(number);
    if (index < 0) {
        throw UsageError(format(kDrawNotFound, number));
    }
    // Rows count from the newest draw: with lastIndex 99, index 97 becomes row 2, the order list
    // and atRow use.
    return archive.lastIndex() - index;
}

void addFieldOptions(CLI::App* cmd, DrawFields& f, bool numberIsTarget) {
    cmd->add_option("--digits", f.digits, tr("Пять цифр через \";\" или \",\""));
    // For edit, --number picks the draw to change, so the new number comes from --new-number
    // instead.
    if (!numberIsTarget) {
        cmd->add_option("--number", f.number, tr("Номер тиража (по умолчанию: следующий)"));
    }
    cmd->add_option("--date", f.date, tr("Дата тиража \"MM/DD/YYYY M\" или \"MM/DD/YYYY E\""));
}

}  // namespace

void addDrawsCommand(CLI::App& app, CliContext& ctx) {
    CLI::App* draws = app.add_subcommand("draws", tr("Архив тиражей"));
    draws->require_subcommand(1);

    auto* list = draws->add_subcommand("list", tr("Список тиражей, последние первыми"));
    // -1 means no limit; the check keeps typed values at 0 or more, so only the default is
    // negative.
    auto limit = std::make_shared<int>(-1);
    list->add_option("--limit", *limit, tr("Показать не более N тиражей"))->check(atLeast(0));
    auto listOptions = addListOptions(list, kListXlsx);
    list->callback([&ctx, limit, listOptions] {
        ctx.action = [&ctx, limit, listOptions] {
            ctx.loadArchive();
            const DrawArchive& a = ctx.workspace().archive();
            int rows = a.count();
            // --limit 0 lists no rows; a limit above the count shows every draw.
            if (*limit >= 0 && *limit < rows) {
                rows = *limit;
            }
            ListTable table{"draws", texts::kTabDraws};
            table.addColumn("number", texts::kColumnDrawNumber, CellKind::Number);
            for (int p = 1; p <= kPositions; ++p) {
                table.addColumn("d" + std::to_string(p), std::to_string(p), CellKind::Number);
            }
            table.addColumn("sum", texts::kColumnDrawSum, CellKind::Number);
            table.addColumn("date", texts::kColumnDrawDate);
            table.rows.reserve(static_cast<size_t>(rows));
            // Row 0 is the newest draw, so --limit N keeps the N latest.
            for (int r = 0; r < rows; ++r) {
                const TDrawRec& d = a.atRow(r);
                std::vector<std::string>& cells = table.addRow();
                cells.reserve(8);
                cells.push_back(std::to_string(d.Number));
                for (uint8_t digit : d.Digits) {
                    cells.push_back(std::to_string(digit));
                }
                cells.push_back(std::to_string(d.sum()));
                cells.push_back(d.dateText());
            }
            return emitList(ctx, table, *listOptions);
        };
    });

    auto* status = draws->add_subcommand("status", tr("Три текста панелей строки состояния"));
    auto offset = std::make_shared<int>(0);
    status->add_option("--offset", *offset, tr("Смещение анализа (тиражи, скрытые от анализа)"));
    auto statusJson = std::make_shared<bool>(false);
    status->add_flag("--json", *statusJson, tr(clitext::kHelpJson));
    status->callback([&ctx, offset, statusJson] {
        ctx.action = [&ctx, offset, statusJson] {
            ctx.loadArchive();
            const DrawArchive& a = ctx.workspace().archive();
            // The offset is checked against the loaded archive before it is stored in the
            // workspace.
            requireOffset(a, *offset);
            ctx.workspace().setOffset(*offset);
            // With --json, one record of three fields is written instead of the panel texts.
            if (*statusJson) {
                ListTable record{"status", texts::kTabDraws};
                record.record = true;
                record.addColumn("draws", texts::kTabDraws, CellKind::Number);
                record.addColumn("next_draw", texts::kColumnDrawNumber, CellKind::Number);
                record.addColumn("hidden_draw", texts::kColumnDrawNumber);
                record.addRow() = {std::to_string(a.count()),
                                   std::to_string(a.nextDrawNumber(*offset)),
                                   a.firstHiddenDrawText(*offset)};
                return emitList(ctx, record, ListOptions::jsonDocument());
            }
            for (const std::string& text : a.statusTexts()) {
                CliContext::printLine(text);
            }
            return 0;
        };
    });

    auto* add = draws->add_subcommand("add", tr("Добавить тираж в конец архива"));
    auto addFields = std::make_shared<DrawFields>();
    addFieldOptions(add, *addFields, false);
    add->callback([&ctx, addFields] {
        ctx.action = [&ctx, addFields] {
            // --digits is not marked required on the option, so its absence is caught here, before
            // the archive is loaded.
            if (!addFields->digits) {
                throw UsageError(tr("не указан обязательный ключ --digits"));
            }
            if (!ctx.loadArchive()) {
                return 1;
            }
            Workspace& ws = ctx.workspace();
            // The template supplies the next number and today's date; applyFields then lets each
            // given option override.
            TDrawRec rec = ws.newDrawTemplate();
            rec.setDateText(DrawDateText(nowDateTime()));
            rec = applyFields(rec, *addFields);
            return ws.addDraw(rec) ? 0 : 1;
        };
    });

    auto* edit = draws->add_subcommand("edit", tr("Изменить сохраненный тираж"));
    auto editNumber = std::make_shared<int>(0);
    auto editFields = std::make_shared<DrawFields>();
    edit->add_option("--number", *editNumber, tr("Номер изменяемого тиража"))->required();
    edit->add_option("--new-number", editFields->number, tr("Новый номер тиража"));
    addFieldOptions(edit, *editFields, true);
    edit->callback([&ctx, editNumber, editFields] {
        ctx.action = [&ctx, editNumber, editFields] {
            // At least one change is needed.
            if (!editFields->digits && !editFields->number && !editFields->date) {
                throw UsageError(tr("укажите --digits, --new-number или --date"));
            }
            if (!ctx.loadArchive()) {
                return 1;
            }
            Workspace& ws = ctx.workspace();
            int row = requireRowOfNumber(ws.archive(), *editNumber);
            // Applied to a copy of the stored record, so fields not given keep their values.
            TDrawRec rec = applyFields(ws.archive().atRow(row), *editFields);
            return ws.editDraw(row, rec) ? 0 : 1;
        };
    });

    auto* del = draws->add_subcommand("delete", tr("Удалить тираж"));
    auto delNumber = std::make_shared<int>(0);
    auto delYes = std::make_shared<bool>(false);
    del->add_option("--number", *delNumber, tr("Номер удаляемого тиража"))->required();
    del->add_flag("--yes", *delYes, tr("Ответить \"Да\" на вопрос подтверждения"));
    del->callback([&ctx, delNumber, delYes] {
        ctx.action = [&ctx, delNumber, delYes] {
            if (!ctx.loadArchive()) {
                return 1;
            }
            Workspace& ws = ctx.workspace();
            int row = requireRowOfNumber(ws.archive(), *delNumber);
            // Sets the answer to the delete confirmation; without --yes ConsoleUserInterface
            // refuses it and the delete does not go ahead.
            ctx.ui.setAssumeYes(*delYes);
            return ws.deleteDrawRows({row}) ? 0 : 1;
        };
    });

    auto* imp = draws->add_subcommand("import", tr("Добавить тиражи из CSV-файла"));
    auto impFile = std::make_shared<std::string>();
    imp->add_option("file", *impFile, tr("CSV-файл"))->required();
    imp->callback([&ctx, impFile] {
        ctx.action = [&ctx, impFile] {
            if (!ctx.loadArchive()) {
                return 1;
            }
            std::optional<DrawImport> report = ctx.workspace().importDraws(*impFile);
            if (!report) {
                return 1;
            }
            CliContext::printLine(format(kImported, report->added));
            if (report->skipped() > 0) {
                // One line for each reason, each in the language of the run.
                const std::string skipped = report->skippedText();
                // Splits at "\r\n". With "a\r\nb": end=1 prints "a", at=3; then find fails, end=4
                // prints "b", at=6 ends the loop. A text ending in "\r\n" also prints one empty
                // last line, because at then equals size.
                for (size_t at = 0; at <= skipped.size();) {
                    const size_t end = std::min(skipped.find("\r\n", at), skipped.size());
                    CliContext::printLine(skipped.substr(at, end - at));
                    at = end + 2;
                }
            }
            return 0;
        };
    });

    auto* exp = draws->add_subcommand("export", tr("Записать архив в CSV-файл"));
    auto expFile = std::make_shared<std::string>();
    exp->add_option("file", *expFile, tr("CSV-файл"))->required();
    exp->callback([&ctx, expFile] {
        ctx.action = [&ctx, expFile] {
            // Like list and find, export goes on even when loadArchive returns false.
            ctx.loadArchive();
            return ctx.workspace().exportDraws(*expFile) ? 0 : 1;
        };
    });
}

}  // namespace pentad::cli
