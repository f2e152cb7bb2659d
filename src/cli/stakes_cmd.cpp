// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli stake, stakes, ratings and regular: the stake ledger, its
// checking, the ratings and the regular-stake rules.
#include "baseline_output.h"
#include "cli_checks.h"
#include "cli_context.h"
#include "cli_texts.h"
#include "game/game_texts.h"
#include "game/routines.h"
#include "list_output.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/text_utils.h"
#include "stakes/stake_texts.h"

namespace pentad::cli {
namespace {

inline constexpr size_t kCommentMax = 64;

// Rejects a comment that is empty or only blanks with UsageError, before any archive is loaded.
// Otherwise it returns the untrimmed text cut by utf8Left to kCommentMax, so leading spaces are
// kept and count toward the length.
std::string requireComment(const std::string& comment) {
    if (trim(comment).empty()) {
        throw UsageError(texts::kNeedComment);
    }
    return utf8Left(comment, kCommentMax);
}

// "<1", ">=3", "=0": the delete-by-condition mode and value.
std::pair<int, int> parseCondition(const std::string& text) {
    // Two-character operators come before their one-character prefixes. So ">=3" matches ">=" and
    // gives {2, 3}; if ">" were tried first, "=3" would fail to parse. The second number of each
    // pair is the mode handed on to DeleteByCondition.
    static const std::pair<const char*, int> kOps[] = {
        {">=", 2}, {"<=", 4}, {"=", 0}, {">", 1}, {"<", 3}};
    std::string t = trim(text);
    for (const auto& [op, mode] : kOps) {
        std::string o(op);
        // rfind at position 0 tests for a prefix only. "<1" matches "<" and leaves "1" to parse,
        // giving {3, 1}.
        if (t.rfind(o, 0) == 0) {
            int value = 0;
            // The value is a match count, so only 0..5 pass. A failure breaks out of the loop
            // rather than trying a shorter operator, so "=7" and ">x" both end at the UsageError
            // below.
            if (!parseInt32(trim(t.substr(o.size())), value) || value < 0 || value > 5) {
                break;
            }
            return {mode, value};
        }
    }
    // Also reached when no operator starts the text, e.g. a bare "3".
    throw UsageError(tr("--condition: один из знаков =, >, >=, <, <= и число 0..5"));
}

// "4" gives {4, 4} and "2-5" gives {2, 5}, both as 1-based list rows. The caller checks them
// against the ledger size with requireIndexes.
std::pair<int, int> parseRows(const std::string& text) {
    std::vector<std::string> parts = splitAny(text, "-");
    int a = 0;
    int b = 0;
    if (parts.size() == 1 && parseInt32(trim(parts[0]), a)) {
        return {a, a};
    }
    // A range needs exactly two integer parts with 1 <= A <= B. "5-2" or "1-2-3" throws.
    if (parts.size() != 2 || !parseInt32(trim(parts[0]), a) || !parseInt32(trim(parts[1]), b) ||
        a < 1 || b < a) {
        throw UsageError(tr("--rows: A-B, где 1 <= A <= B"));
    }
    return {a, b};
}

}  // namespace

// Each subcommand's parse callback only stores its work in ctx.action, so nothing is loaded or
// changed while arguments are parsed. Option values live in structs held by shared_ptr and
// captured by value in both lambdas, so they outlive this function.
void addStakesCommands(CLI::App& app, CliContext& ctx) {
    // ---- stake add ----
    struct AddOptions {
        std::string digits;
        // When unset, the draw number that newStake put in the record stays.
        std::optional<int> draw;
        // Each stake covers this many consecutive draws starting at its draw; the option is
        // checked to 1..65535.
        int draws = 1;
        std::string comment = texts::kManualComment;
    };
    auto add = std::make_shared<AddOptions>();
    auto* stake = app.add_subcommand("stake", tr("Сделать ставку"));
    // CLI11 then requires exactly one subcommand, so a bare "stake" is rejected at parse time.
    stake->require_subcommand(1);
    auto* stakeAdd = stake->add_subcommand("add", tr("Поставить пять цифр на тираж"));
    stakeAdd->add_option("--digits", add->digits, tr("Пять цифр, \"1;2;3;4;5\""))->required();
    stakeAdd->add_option("--draw", add->draw, tr("Номер тиража (по умолчанию: следующий тираж)"))
        ->check(atLeast(1));
    stakeAdd->add_option("--draws", add->draws, tr("Количество тиражей, начиная с него"))
        ->check(inRange(1, 65535));
    stakeAdd->add_option("--comment", add->comment,
                         tr("Комментарий (по нему группируется рейтинг)"));
    stakeAdd->callback([&ctx, add] {
        ctx.action = [&ctx, add] {
            TCombRec comb;
            // Digits and comment are checked before loadArchive, so bad input fails with a
            // UsageError without touching the archive.
            comb.Digits = requireDigits(add->digits);
            std::string comment = requireComment(add->comment);
            if (!ctx.loadArchive()) {
                return 1;
            }
            // The sample size is that of the set the program starts with.
            ctx.workspace().generateDefaultCombs();
            StakeBook& book = ctx.workspace().stakes();
            TStakeRec rec = book.newStake(kStakeManual, comb, comment);
            if (add->draw) {
                rec.DrawNumber = *add->draw;
            }
            // CreateStake gets the draw count and expands the one record over that many draws; its
            // result becomes exit code 0 or 1.
            return book.CreateStake(rec, add->draws) ? 0 : 1;
        };
    });

    // ---- stakes ----
    auto* stakes = app.add_subcommand("stakes", tr("Список ставок"));
    stakes->require_subcommand(1);
    auto* stakesList = stakes->add_subcommand("list", tr("Список ставок, через табуляцию"));
    // The shared list options, with the xlsx and separator features enabled for this table.
    auto stakesOutput = addListOptions(stakesList, kListXlsx | kListSeparators);
    stakesList->callback([&ctx, stakesOutput] {
        ctx.action = [&ctx, stakesOutput] {
            // The ledger is read as stored, without loading the archive.
            StakeLedger& ledger = ctx.workspace().stakes().ledger();
            ListTable table{"stakes", texts::kTabStakes};
            // The nine keys and kinds are paired by index with texts::kLedgerColumns, so both
            // tables must keep the same order.
            constexpr std::pair<const char*, CellKind> kColumns[9] = {
                {"draw", CellKind::Number},  {"kind", CellKind::Text},
                {"stake", CellKind::Text},   {"sample", CellKind::Number},
                {"result", CellKind::Text},  {"matches", CellKind::Number},
                {"matched", CellKind::Text}, {"profit", CellKind::Money},
                {"comment", CellKind::Text}};
            for (size_t c = 0; c < 9; ++c) {
                table.addColumn(kColumns[c].first, texts::kLedgerColumns[c], kColumns[c].second);
            }
            for (const TStakeRec& r : ledger.readAll()) {
                // A separator record becomes a separator row with no cells.
                if (r.isSeparator()) {
                    table.addSeparatorRow();
                    continue;
                }
                auto cells = stakeCells(r);
                // The kind cell is a source-language word, translated here into the language of
                // the run.
                cells[1] = tr(cells[1]);
                table.addRow().assign(cells.begin(), cells.end());
            }
            return emitList(ctx, table, *stakesOutput);
        };
    });
    stakes->add_subcommand("check", tr("Проверить ставки на известные тиражи"))->callback([&ctx] {
        ctx.action = [&ctx] {
            // Checking needs the drawn results, so the archive is loaded first. The exit code is 0
            // even when CheckAndRefresh finds nothing to check.
            if (!ctx.loadArchive()) {
                return 1;
            }
            StakeBook& book = ctx.workspace().stakes();
            book.CheckAndRefresh();
            CliContext::printLine(book.stakesPanelText());
            return 0;
        };
    });
    struct DeleteOptions {
        std::string rows;
        std::string condition;
        bool yes = false;
    };
    auto del = std::make_shared<DeleteOptions>();
    auto* stakesDelete =
        stakes->add_subcommand("delete", tr("Удалить строки или по числу совпадений"));
    auto* rowsOpt = stakesDelete->add_option("--rows", del->rows, tr("Строки списка A-B (с 1)"));
    auto* condOpt = stakesDelete->add_option("--condition", del->condition,
                                             tr("Условие на совпадения, например \"<1\""));
    // Giving both options fails at parse time. Giving neither is caught at the start of the
    // action.
    rowsOpt->excludes(condOpt);
    stakesDelete->add_flag("--yes", del->yes, tr("Ответить \"Да\" на вопрос подтверждения"));
    stakesDelete->callback([&ctx, del] {
        ctx.action = [&ctx, del] {
            // Equal emptiness means both are missing or both are given, so exactly one must be
            // set.
            if (del->rows.empty() == del->condition.empty()) {
                throw UsageError(tr("укажите --rows или --condition"));
            }
            ctx.loadArchive();
            StakeBook& book = ctx.workspace().stakes();
            // Set before either delete path, so a confirmation asked through ctx.ui is answered
            // yes when --yes is given.
            ctx.ui.setAssumeYes(del->yes);
            if (!del->rows.empty()) {
                auto [first, last] = parseRows(del->rows);
                // Both ends are checked as 1-based rows against the current record count before
                // DeleteStakes runs.
                requireIndexes({first, last}, book.ledger().RecordCount(), "--rows");
                return book.DeleteStakes(first, last) ? 0 : 1;
            }
            auto [mode, value] = parseCondition(del->condition);
            // Without --yes, the condition path only calls confirmDelete with the record count and
            // exits with 1. Deleting by condition happens only with --yes.
            if (!del->yes) {
                ctx.shell.confirmDelete(book.ledger().RecordCount());
                return 1;
            }
            return book.DeleteByCondition(mode, value) ? 0 : 1;
        };
    });
    auto clearYes = std::make_shared<bool>(false);
    auto* stakesClear = stakes->add_subcommand("clear", tr("Удалить все ставки"));
    stakesClear->add_flag("--yes", *clearYes, tr("Ответить \"Да\" на вопрос подтверждения"));
    stakesClear->callback([&ctx, clearYes] {
        ctx.action = [&ctx, clearYes] {
            ctx.ui.setAssumeYes(*clearYes);
            // --yes reaches ctx.ui before ClearStakes, the same way as for delete.
            return ctx.workspace().stakes().ClearStakes() ? 0 : 1;
        };
    });
    auto logState = std::make_shared<std::string>();
    auto* stakesLog = stakes->add_subcommand("log", tr("Включить или выключить журналы ставок"));
    // A required positional value; CLI11 rejects anything but "on" or "off".
    stakesLog->add_option("state", *logState, "on | off")->required()->check(oneOf({"on", "off"}));
    stakesLog->callback([&ctx, logState] {
        ctx.action = [&ctx, logState] {
            bool on = *logState == "on";
            // Stored as the workspace view option "StakesLogEnabled"; nothing is loaded for this.
            ctx.workspace().setViewOption("StakesLogEnabled", on);
            return 0;
        };
    });
    stakes->add_subcommand("delete-logs", tr("Удалить журналы ставок"))->callback([&ctx] {
        ctx.action = [&ctx] {
            ctx.workspace().stakes().log().DeleteLogs();
            return 0;
        };
    });

    // ---- ratings ----
    auto* ratings = app.add_subcommand("ratings", tr("Рейтинг проверенных ставок"));
    ratings->require_subcommand(1);
    // -1 means --mode was not given. The action then falls back to the form's RatingsEffMode, so
    // any value 0..2 given here wins.
    auto mode = std::make_shared<int>(-1);
    auto* ratingsList = ratings->add_subcommand("list", tr("Рейтинг, через табуляцию"));
    ratingsList->add_option("--mode", *mode, tr("Столбцы эффективности: 0, 1 или 2"))
        ->check(inRange(0, 2));
    auto ratingsOutput = addListOptions(ratingsList, kListXlsx);
    // When the baseline is on, its columns follow the 18 rating columns in each row.
    auto ratingsBaseline = addBaselineOptions(ratingsList);
    ratingsList->callback([&ctx, mode, ratingsOutput, ratingsBaseline] {
        ctx.action = [&ctx, mode, ratingsOutput, ratingsBaseline] {
            Workspace& ws = ctx.workspace();
            int effMode = *mode >= 0 ? *mode : ws.form().RatingsEffMode;
            ListTable table{"ratings", texts::kTabRatings};
            // Comment, stakes, matched, mean, profit, mean profit, the stakes
            // with 0..5 matches, then the efficiency per match count.
            constexpr const char* kKeys[6] = {"comment", "stakes", "matched",
                                              "mean",    "profit", "mean_profit"};
            for (size_t c = 0; c < 6; ++c) {
                // Column 0 (the comment) is text, columns 4 and 5 (profit and mean profit) are
                // money, and the rest are counts.
                const CellKind kind = c == 0   ? CellKind::Text
                                      : c >= 4 ? CellKind::Money
                                               : CellKind::Number;
                table.addColumn(kKeys[c], texts::kRatingColumns[c], kind);
            }
            for (int m = 0; m <= 5; ++m) {
                // Captions 6..11 name the stakes with 0..5 matches; the efficiency columns below
                // take captions 12..17.
                table.addColumn(format("matches_%d", m), texts::kRatingColumns[6 + m],
                                CellKind::Number);
            }
            for (int m = 0; m <= 5; ++m) {
                table.addColumn(format("efficiency_%d", m), texts::kRatingColumns[12 + m],
                                CellKind::Number);
            }
            const TRatingsArray& ratings = ws.stakes().ratings();
            std::vector<StakesBaseline> baseline;
            if (ratingsBaseline->on) {
                addBaselineColumns(table);
                // Written with the namespace because the local shared_ptr named ratingsBaseline
                // hides the function. The result is indexed like ratings, one entry per rating
                // row, and is read as baseline[i] below.
                baseline = pentad::ratingsBaseline(ratings, ws.stakes().ledger().readAll(),
                                                   ws.config(), ratingsBaseline->settings);
            }
            for (size_t i = 0; i < ratings.size(); ++i) {
                // effMode chooses which efficiency figures ratingCells puts in the efficiency
                // columns.
                auto cells = ratingCells(ratings[i], effMode);
                std::vector<std::string>& row = table.addRow();
                row.assign(cells.begin(), cells.end());
                if (ratingsBaseline->on) {
                    appendBaselineCells(row, baseline[i]);
                }
            }
            return emitList(ctx, table, *ratingsOutput);
        };
    });
    auto refreshYes = std::make_shared<bool>(false);
    auto* ratingsRefresh =
        ratings->add_subcommand("refresh", tr("Пересчитать по проверенным ставкам"));
    ratingsRefresh->add_flag("--yes", *refreshYes, tr("Ответить \"Да\" на вопрос подтверждения"));
    ratingsRefresh->callback([&ctx, refreshYes] {
        ctx.action = [&ctx, refreshYes] {
            // --yes is set before RatingsRefresh, so its confirmation is answered yes.
            ctx.ui.setAssumeYes(*refreshYes);
            return ctx.workspace().stakes().RatingsRefresh() ? 0 : 1;
        };
    });
    auto exportFile = std::make_shared<std::string>();
    auto* ratingsExport = ratings->add_subcommand("export", tr("Записать рейтинг в CSV-файл"));
    // A required positional path; ExportRatings writes the CSV there and its result gives the exit
    // code.
    ratingsExport->add_option("file", *exportFile, tr("CSV-файл"))->required();
    ratingsExport->callback([&ctx, exportFile] {
        ctx.action = [&ctx, exportFile] {
            return ctx.workspace().stakes().ExportRatings(*exportFile) ? 0 : 1;
        };
    });

    // ---- regular ----
    struct RuleOptions {
        std::string comment = texts::kRuleDefaultComment;
        std::string start;
        int step = 1;
        bool fromDraw = false;
        std::vector<int> indices;
        int draws = 1;
        // Read only by "test", where --count is required, so this default is always replaced.
        int count = 10;
        bool yes = false;
    };
    auto rule = std::make_shared<RuleOptions>();
    auto* regular = app.add_subcommand("regular", tr("Правила регулярных ставок"));
    regular->require_subcommand(1);
    auto* regularAdd = regular->add_subcommand("add", tr("Добавить правило"));
    regularAdd->add_option("--comment", rule->comment, tr("Комментарий (уникальный)"));
    regularAdd->add_option("--start", rule->start, tr("Стартовая комбинация \"1;2;3;4;5\""));
    regularAdd->add_option("--step", rule->step, tr("Сдвиг каждой цифры, -9..9"))
        ->check(inRange(-9, 9));
    regularAdd->add_flag("--from-draw", rule->fromDraw, tr("Сдвигать вместо нее последний тираж"));
    regularAdd->callback([&ctx, rule] {
        ctx.action = [&ctx, rule] {
            // Both options can be parsed together, so the conflict is rejected here, before the
            // rules are loaded.
            if (rule->fromDraw && !rule->start.empty()) {
                throw UsageError(tr("--start не сочетается с --from-draw"));
            }
            Workspace& ws = ctx.workspace();
            StakeBook& book = ws.stakes();
            // Rules are loaded first so validateRule can check the new comment against the stored
            // ones.
            book.LoadRules();
            TTableRec r;
            // Cut to kCommentMax before validation, so uniqueness is judged on the text that will
            // be stored.
            r.Comment = utf8Left(rule->comment, kCommentMax);
            r.Step = rule->step;
            r.FromDraw = rule->fromDraw ? 1 : 0;
            // A start combination is taken only when the rule does not shift the last draw
            // instead.
            bool editable = !rule->fromDraw;
            std::array<uint8_t, 5> start{};
            // validateRule returns a problem text or nothing; only on success is the parsed start
            // written into start.
            if (auto problem =
                    validateRule(r.Comment, editable, rule->start, book.rules(), &start)) {
                throw UsageError(*problem);
            }
            r.Start = start;
            // One rule from the given start: as with one selected combination.
            return book.AddRules(r, {0}) ? 0 : 1;
        };
    });
    auto* regularList = regular->add_subcommand("list", tr("Правила, через табуляцию"));
    auto regularOutput = addListOptions(regularList);
    regularList->callback([&ctx, regularOutput] {
        ctx.action = [&ctx, regularOutput] {
            StakeBook& book = ctx.workspace().stakes();
            book.LoadRules();
            // One table per stored rule, in stored order; no archive is needed to list them.
            ListTable table{"rules", texts::kTabStakes};
            constexpr std::pair<const char*, CellKind> kColumns[5] = {{"comment", CellKind::Text},
                                                                      {"start", CellKind::Text},
                                                                      {"step", CellKind::Number},
                                                                      {"current", CellKind::Text},
                                                                      {"stakes", CellKind::Number}};
            for (size_t c = 0; c < 5; ++c) {
                table.addColumn(kColumns[c].first, texts::kRuleColumns[c], kColumns[c].second);
            }
            for (const TTableRec& r : book.rules()) {
                auto cells = ruleCells(r);
                table.addRow().assign(cells.begin(), cells.end());
            }
            return emitList(ctx, table, *regularOutput);
        };
    });
    auto* regularDelete = regular->add_subcommand("delete", tr("Удалить правила"));
    regularDelete->add_option("--index", rule->indices, tr("Номера правил, считая с 1"))
        ->required();
    regularDelete->add_flag("--yes", rule->yes, tr("Ответить \"Да\" на вопрос подтверждения"));
    regularDelete->callback([&ctx, rule] {
        ctx.action = [&ctx, rule] {
            StakeBook& book = ctx.workspace().stakes();
            book.LoadRules();
            // Indexes are checked 1-based against the rule count, then shifted: --index 1 --index
            // 3 reaches DeleteRules as {0, 2}.
            requireIndexes(rule->indices, static_cast<int>(book.rules().size()), "--index");
            std::vector<int> zeroBased;
            for (int i : rule->indices) {
                zeroBased.push_back(i - 1);
            }
            ctx.ui.setAssumeYes(rule->yes);
            return book.DeleteRules(zeroBased) ? 0 : 1;
        };
    });
    auto* regularStake =
        regular->add_subcommand("stake", tr("Поставить следующую комбинацию правила"));
    regularStake->add_option("--index", rule->indices, tr("Номер правила, считая с 1"))->required();
    regularStake->add_option("--draws", rule->draws, tr("Количество тиражей"))
        ->check(inRange(1, 65535));
    regularStake->callback([&ctx, rule] {
        ctx.action = [&ctx, rule] {
            if (!ctx.loadArchive()) {
                return 1;
            }
            // The option accepts several values, but a stake is made from one rule at a time.
            if (rule->indices.size() != 1) {
                throw UsageError(tr("--index: ставится одно правило за раз"));
            }
            StakeBook& book = ctx.workspace().stakes();
            book.LoadRules();
            requireIndexes(rule->indices, static_cast<int>(book.rules().size()), "--index");
            int index = rule->indices.front() - 1;
            // RuleStake builds the stake record and a second value. CommitRuleStake takes both
            // together with the draw count.
            auto [stakeRec, advanced] = book.RuleStake(index);
            return book.CommitRuleStake(index, advanced, stakeRec, rule->draws) ? 0 : 1;
        };
    });
    auto* regularTest =
        regular->add_subcommand("test", tr("Поставить правила на прошедшие тиражи"));
    regularTest->add_option("--count", rule->count, tr("Количество тестов T"))->required();
    regularTest->add_option("--index", rule->indices,
                            tr("Номера правил, считая с 1 (по умолчанию: все)"));
    regularTest->callback([&ctx, rule] {
        ctx.action = [&ctx, rule] {
            if (!ctx.loadArchive()) {
                return 1;
            }
            Workspace& ws = ctx.workspace();
            StakeBook& book = ws.stakes();
            book.LoadRules();
            // One draw is kept out of the tests. With 500 draws in the archive, --count may be
            // 1..499. With one draw, maxTests is 0, every count fails, and the message shows
            // "1..1".
            int maxTests = ws.archive().count() - 1;
            if (rule->count < 1 || rule->count > maxTests) {
                throw UsageError(format("--count: 1..%d", std::max(1, maxTests)));
            }
            // Checked before the indexes, so an empty rule list gets its own message.
            if (book.rules().empty()) {
                throw UsageError(tr("нет правил регулярных ставок для теста"));
            }
            requireIndexes(rule->indices, static_cast<int>(book.rules().size()), "--index");
            std::vector<int> indices;
            // Without --index every rule is tested, as 0..n-1.
            if (rule->indices.empty()) {
                for (size_t i = 0; i < book.rules().size(); ++i) {
                    indices.push_back(static_cast<int>(i));
                }
            } else {
                for (int i : rule->indices) {
                    indices.push_back(i - 1);
                }
            }
            return book.TestRules(indices, rule->count) ? 0 : 1;
        };
    });
}

}  // namespace pentad::cli
