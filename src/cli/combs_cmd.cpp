// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli combs: generate a combination list, exclude the last draws from
// one, count its distinct digits and look a combination up in the archive.
#include <memory>
#include <optional>
#include <string>

#include "cli_checks.h"
#include "cli_context.h"
#include "cli_texts.h"
#include "filters/combination_generator.h"
#include "filters/combination_set.h"
#include "filters/combination_texts.h"
#include "filters/lcv_file.h"
#include "game/game_texts.h"
#include "game/routines.h"
#include "shell/error.h"
#include "shell/text_utils.h"

namespace pentad::cli {
namespace {

// Empty optionals mean the mode and parameters saved in the ini are used; --out is required.
struct GenerateOptions {
    std::optional<int> mode;
    std::optional<std::string> params;
    std::string out;
};

// An unset offset counts as 0 both in the check and in the exclusion.
struct ExcludeOptions {
    int draws = 0;
    std::optional<int> offset;
    std::string in;
    std::string out;
};

// Parameters typed for a generation mode: none for the full set, digits
// 0..9 for "my numbers".
void requireGenerateParams(int mode, const std::string& text) {
    // Mode 0 refuses --params even when it is empty. In mode 4 the text is a file name and is not
    // checked here. Other modes split at ',' or ';', skip blank pieces and need each remaining
    // piece to be an integer 0..9, so "1;;5" gives 1 and 5, while "" or ";;" throws. Repeated
    // digits are accepted.
    if (mode == kGenerateFull) {
        throw UsageError(tr("--params: полный набор (режим 0) не имеет параметров"));
    }
    if (mode == kGenerateFromFile) {
        return;
    }
    bool any = false;
    for (const std::string& word : splitAny(text, ",;")) {
        int digit = 0;
        if (trim(word).empty()) {
            continue;
        }
        if (!parseInt32(trim(word), digit) || digit < 0 || digit > 9) {
            throw UsageError(trFormat("--params: \"%s\" не является цифрой 0..9", trim(word)));
        }
        any = true;
    }
    if (!any) {
        throw UsageError(tr("--params: укажите цифры, например \"1;5;7\""));
    }
}

// Reads a .lcv file into the set as the open command does; false when it
// could not be read (the error was shown).
bool openList(CombinationSet& set, const std::string& path) {
    return set.OpenFile(path).ok;
}

}  // namespace

void addCombsCommand(CLI::App& app, CliContext& ctx) {
    CLI::App* combs = app.add_subcommand("combs", tr("Списки комбинаций (файлы .lcv)"));
    // Exactly one of generate, exclude, unique or find must follow; usageMessage reads this
    // requirement to report a bare "combs".
    combs->require_subcommand(1);

    auto* gen = combs->add_subcommand("generate", tr("Записать новый список комбинаций"));
    // The values live in a shared_ptr held by the callbacks, so the storage the parser writes into
    // outlives this function; ctx is captured by reference and must outlive both parsing and the
    // action.
    auto genOptions = std::make_shared<GenerateOptions>();
    gen->add_option("--mode", genOptions->mode,
                    tr("0 все, 1 любые из моих чисел, 2 только мои числа, 3 без моих чисел, 4 файл "
                       ".lcv (по умолчанию: сохраненный режим)"));
    gen->add_option("--params", genOptions->params,
                    tr("Мои числа через \";\" или \",\", или файл .lcv для режима 4 (по умолчанию: "
                       "сохраненные)"));
    gen->add_option("--out", genOptions->out, tr("Записываемый файл .lcv"))->required();
    // The parse callback only stores ctx.action; the work runs later, when the action is called,
    // after the whole line has been parsed.
    gen->callback([&ctx, genOptions] {
        ctx.action = [&ctx, genOptions] {
            Workspace& ws = ctx.workspace();
            // Starts from the saved parameters; each option given overrides only its own field.
            GenerateParams params = loadGenerateParams(ws.ini());
            if (genOptions->mode) {
                // The range is checked here, at run time, rather than by a check on the option.
                if (*genOptions->mode < 0 || *genOptions->mode >= kGenerateModeCount) {
                    throw UsageError("--mode: 0..4");
                }
                params.Mode = static_cast<uint8_t>(*genOptions->mode);
            }
            if (genOptions->params) {
                // Checked against the mode in effect: the one given, or the saved one when --mode
                // is absent.
                requireGenerateParams(params.Mode, *genOptions->params);
                params.Parameters = *genOptions->params;
            }
            CombinationSet set(ctx.shell, ws.archive());
            // A failed generation returns 1 without printing anything itself.
            CombsReadResult result = set.Generate(normalizedParams(params), false);
            if (!result.ok) {
                return 1;
            }
            // Skipped lines are reported as a warning and do not make the run fail.
            if (result.skipped > 0) {
                ctx.shell.attention(format(texts::kSkippedLines, result.skipped));
            }
            if (!set.SaveFile(genOptions->out)) {
                return 1;
            }
            // The status text is printed only after the file was saved.
            CliContext::printLine(set.StatusPanelText());
            return 0;
        };
    });

    auto* exc =
        combs->add_subcommand("exclude", tr("Исключить последние тиражи из списка комбинаций"));
    auto excOptions = std::make_shared<ExcludeOptions>();
    // Required and never negative; 0 is accepted.
    exc->add_option("--draws", excOptions->draws, tr("Количество исключаемых последних тиражей"))
        ->required()
        ->check(atLeast(0));
    exc->add_option(
           "--offset", excOptions->offset,
           tr("Смещение анализа: последние тиражи, не входящие в диапазон (по умолчанию 0)"))
        ->check(atLeast(0));
    exc->add_option("--in", excOptions->in, tr("Читаемый файл .lcv"))->required();
    exc->add_option("--out", excOptions->out, tr("Записываемый файл .lcv"))->required();
    exc->callback([&ctx, excOptions] {
        ctx.action = [&ctx, excOptions] {
            // Unlike find, exclude stops with 1 when the archive cannot be loaded.
            if (!ctx.loadArchive()) {
                return 1;
            }
            // The offset is checked against the loaded archive before the list file is opened.
            requireOffset(ctx.workspace().archive(), excOptions->offset.value_or(0));
            CombinationSet set(ctx.shell, ctx.workspace().archive());
            if (!openList(set, excOptions->in)) {
                return 1;
            }
            // The undo state is saved before the list changes, as the interactive command does.
            set.SaveUndo(false);
            set.ExcludeDraws(excOptions->draws, excOptions->offset.value_or(0));
            if (!set.SaveFile(excOptions->out)) {
                return 1;
            }
            CliContext::printLine(set.StatusPanelText());
            return 0;
        };
    });

    auto* uni = combs->add_subcommand("unique", tr("Посчитать разные цифры списка комбинаций"));
    auto uniIn = std::make_shared<std::string>();
    uni->add_option("--in", *uniIn, tr("Читаемый файл .lcv"))->required();
    uni->callback([&ctx, uniIn] {
        ctx.action = [&ctx, uniIn] {
            // unique reads only the list, so it does not load the archive.
            CombinationSet set(ctx.shell, ctx.workspace().archive());
            if (!openList(set, *uniIn)) {
                return 1;
            }
            CliContext::printLine(set.UniqueNumbersText());
            return 0;
        };
    });

    auto* find = combs->add_subcommand("find", tr("Найти комбинацию в архиве тиражей"));
    auto findComb = std::make_shared<std::string>();
    find->add_option("--comb", *findComb, tr("Пять цифр, например \"1;2;3;4;5\""))->required();
    find->callback([&ctx, findComb] {
        ctx.action = [&ctx, findComb] {
            TCombRec comb;
            // Anything that does not parse as a combination, such as a wrong count of digits, is a
            // usage error, raised before the archive is loaded.
            if (parsePastedLine(*findComb, comb) != CombLine::Combination) {
                throw UsageError(format(texts::kBadCombination, *findComb));
            }
            ctx.loadArchive();
            CombinationSet set(ctx.shell, ctx.workspace().archive());
            CliContext::printLine(set.FindInArchiveText(comb));
            return 0;
        };
    });
}

}  // namespace pentad::cli
