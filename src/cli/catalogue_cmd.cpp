// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli identity, catalogue and systems online: the user's identity for
// the catalogue server, the online scenario catalogue and the online systems
// exchange. --url overrides the configured server address.
#include <algorithm>
#include <memory>
#include <optional>

#include "cli_context.h"
#include "cli_texts.h"
#include "list_output.h"
#include "online/catalogue_protocol.h"
#include "online/catalogue_texts.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/text_utils.h"
#include "systems/system_texts.h"

namespace pentad::cli {
namespace {

// Both texts take the requested number through %d.
inline constexpr const char* kNotListed = "Сценарий #%d не найден в каталоге";
inline constexpr const char* kSystemNotListed = "Система #%d не найдена в каталоге";

// One instance is shared by every leaf of catalogue and systems online. CLI11 fills only the
// options of the chosen leaf, so the other fields keep these defaults.
struct CatalogueArgs {
    std::optional<std::string> url;
    int filter = 2;
    int id = 0;
    int rate = 0;
    std::optional<std::string> title;
    std::optional<std::string> descr;
    std::string notes;
    bool isPrivate = false;
    bool universal = false;
    bool yes = false;
    // systems
    std::string file;
    int nums = 0;
    int olap = 0;
    std::optional<std::string> urlText;
    ListOptions output;
};

// The --url override is applied before the hasAddress check, so an address given on the command
// line works even when none is configured.
CatalogueServices& services(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = ctx.workspace().online().catalogue();
    if (args.url) {
        cat.overrideAddress(*args.url);
    }
    if (!cat.hasAddress()) {
        throw Error(texts::kNoCatalogueAddress);
    }
    return cat;
}

// The entry as the user sees it with every entry listed.
tScriptInfo findEntry(CatalogueServices& cat, int id) {
    // A failed list load and an id absent from the list end in the same "not found" error.
    std::optional<std::vector<tScriptInfo>> list =
        cat.loadScriptList(static_cast<int>(catalogue::ListFilter::All));
    if (!list) {
        throw Error(format(kNotListed, id));
    }
    for (const tScriptInfo& s : *list) {
        if (s.Id == id) {
            return s;
        }
    }
    throw Error(format(kNotListed, id));
}

// The hide value shows the hidden text, a positive rating shows its number, and anything else
// shows an empty cell.
std::string ratingYouText(int rating) {
    if (rating == catalogue::kRateHide) {
        return tr(texts::kRatingHidden);
    }
    return rating > 0 ? std::to_string(rating) : std::string();
}

int listScripts(CliContext& ctx, const CatalogueArgs& args) {
    // The filter is checked before any server call.
    if (args.filter < 0 || args.filter > 7) {
        throw UsageError("--filter: 0..7");
    }
    CatalogueServices& cat = services(ctx, args);
    // The server filter is one less than --filter, so 0..7 becomes -1..6. The default 2 sends 1.
    std::optional<std::vector<tScriptInfo>> list = cat.loadScriptList(args.filter - 1);
    if (!list) {
        return 1;
    }
    ListTable table{"entries", clitext::kTabCatalogue};
    // Keys and cell kinds pair by index with kCatalogueColumns. The cells of each row below must
    // keep this order.
    constexpr std::pair<const char*, CellKind> kColumns[11] = {
        {"id", CellKind::Number},       {"kind", CellKind::Text},
        {"title", CellKind::Text},      {"author", CellKind::Text},
        {"program", CellKind::Text},    {"version", CellKind::Text},
        {"created", CellKind::Text},    {"rating", CellKind::Number},
        {"ratings", CellKind::Number},  {"your_rating", CellKind::Number},
        {"downloads", CellKind::Number}};
    for (size_t c = 0; c < 11; ++c) {
        table.addColumn(kColumns[c].first, clitext::kCatalogueColumns[c], kColumns[c].second);
    }
    for (const tScriptInfo& s : *list) {
        // Universal entries show the universal text in the program column instead of AppName.
        table.addRow() = {std::to_string(s.Id),
                          tr(s.Mine ? texts::kKindMine : texts::kKindShared),
                          s.Title,
                          s.AuthorName,
                          s.UniApps ? tr(texts::kUniversal) : s.AppName,
                          s.AppVer,
                          catalogueDateText(s.Created),
                          format("%.3f", s.RatingAvg),
                          std::to_string(s.RatingCnt),
                          ratingYouText(s.RatingYou),
                          std::to_string(s.Downloads)};
    }
    return emitList(ctx, table, args.output);
}

int getScript(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = services(ctx, args);
    // A failed download gives exit status 1. On success the workspace scenario's lines panel text
    // is printed.
    if (!cat.downloadScript(args.id)) {
        return 1;
    }
    CliContext::printLine(ctx.workspace().scenario().linesPanelText());
    return 0;
}

// Title check and put; prints the entry's number.
int putScript(CliContext& ctx, CatalogueServices& cat, const tScriptData& data) {
    // The current scenario is loaded first so that the emptiness check sees what will be
    // published.
    ctx.workspace().scenario().LoadCurrent();
    if (ctx.workspace().scenario().empty()) {
        throw Error("Текущий сценарий пуст");
    }
    std::string problem;
    // A rejection without a problem text gives exit status 1 with no error message. A rejection
    // with a problem text throws it.
    if (!cat.acceptScriptData(data, problem)) {
        if (!problem.empty()) {
            throw Error(problem);
        }
        return 1;
    }
    const int id = cat.putScript(data);
    // Any id of zero or below counts as a failed put.
    if (id <= 0) {
        return 1;
    }
    CliContext::print(std::to_string(id) + "\n");
    return 0;
}

int publishScript(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = services(ctx, args);
    tScriptData data;
    // A new entry is sent with Id -1, while replaceScript sends the data of the entry it found.
    data.Id = -1;
    data.AuthorName = cat.userName();
    data.Lcid = cat.lcid;
    data.UniApps = args.universal;
    // The entry is public unless --private is given.
    data.Public = !args.isPrivate;
    // The title is trimmed here, and again in replaceScript, before acceptScriptData checks it.
    data.Title = trim(args.title.value_or(""));
    data.Descr = args.descr.value_or("");
    return putScript(ctx, cat, data);
}

int replaceScript(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = services(ctx, args);
    // Starting from the catalogue entry keeps its title and description unless --title or --descr
    // replaces them.
    tScriptData data = scriptDataOf(findEntry(cat, args.id));
    if (args.title) {
        data.Title = trim(*args.title);
    }
    if (args.descr) {
        data.Descr = *args.descr;
    }
    return putScript(ctx, cat, data);
}

int deleteScript(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = services(ctx, args);
    tScriptInfo entry = findEntry(cat, args.id);
    // --yes must be set before confirmNo so the question is answered without prompting.
    ctx.ui.setAssumeYes(args.yes);
    if (!ctx.shell.confirmNo(format(texts::kDeleteScriptQuestion, entry.Title))) {
        return 1;
    }
    return cat.deleteScript(scriptDataOf(entry)) ? 0 : 1;
}

int rateScript(CliContext& ctx, const CatalogueArgs& args, int value) {
    // Values outside kRateHide..kRateMax are a usage error and never reach the server.
    if (value < catalogue::kRateHide || value > catalogue::kRateMax) {
        throw UsageError(tr("оценка: 0 (снять) или 1..5"));
    }
    CatalogueServices& cat = services(ctx, args);
    // Notes are sent only with a positive rating. A hide or removal sends an empty comment.
    return cat.rateScript(args.id, value, value > 0 ? args.notes : std::string()) ? 0 : 1;
}

int showRates(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = services(ctx, args);
    std::optional<std::vector<tScriptRate>> rates = cat.loadRates(args.id);
    if (!rates) {
        return 1;
    }
    ListTable table{"rates", clitext::kTabCatalogue};
    constexpr std::pair<const char*, CellKind> kColumns[6] = {
        {"name", CellKind::Text},    {"rate", CellKind::Number},  {"created", CellKind::Text},
        {"program", CellKind::Text}, {"version", CellKind::Text}, {"notes", CellKind::Text}};
    for (size_t c = 0; c < 6; ++c) {
        table.addColumn(kColumns[c].first, clitext::kRatesColumns[c], kColumns[c].second);
    }
    for (const tScriptRate& r : *rates) {
        table.addRow() = {
            r.Name, std::to_string(r.Rate), catalogueDateText(r.Created), r.AppName, r.AppVer,
            r.Notes};
    }
    return emitList(ctx, table, args.output);
}

// ---- systems ----

int listSystems(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = services(ctx, args);
    std::optional<std::vector<tSystemInfo>> list = cat.LoadSystemList();
    if (!list) {
        return 1;
    }
    ListTable table{"systems", texts::kSystemsTab};
    constexpr std::pair<const char*, CellKind> kColumns[9] = {
        {"id", CellKind::Number},    {"numbers", CellKind::Number},
        {"block", CellKind::Number}, {"combinations", CellKind::Number},
        {"title", CellKind::Text},   {"author", CellKind::Text},
        {"created", CellKind::Text}, {"downloads", CellKind::Number},
        {"state", CellKind::Text}};
    // Indexes into kSystemColumns for each column. The entry for column 0 is never read, because
    // that column's caption is "Id".
    constexpr size_t kCaptions[9] = {0, 1, 2, 3, 0, 4, 6, 7, 10};
    for (size_t c = 0; c < 9; ++c) {
        table.addColumn(kColumns[c].first,
                        c == 0 ? std::string("Id") : texts::kSystemColumns[kCaptions[c]],
                        kColumns[c].second);
    }
    for (const tSystemInfo& s : *list) {
        // Entries with an id of zero or below show only title, author, date and state. Their
        // numeric cells stay empty.
        const bool real = s.Id > 0;
        table.addRow() = {std::to_string(s.Id),
                          real ? format("%.2d", s.Nums) : "",
                          real ? std::to_string(s.Olap) : "",
                          real ? std::to_string(s.CSize) : "",
                          s.Title,
                          s.Author,
                          catalogueDateText(s.Created),
                          real ? std::to_string(s.Downloads) : "",
                          cat.systemDownloaded(s) ? tr(texts::kSystemLoaded) : ""};
    }
    return emitList(ctx, table, args.output);
}

tSystemInfo findSystem(CatalogueServices& cat, int id) {
    std::optional<std::vector<tSystemInfo>> list = cat.LoadSystemList();
    if (list) {
        for (const tSystemInfo& s : *list) {
            // The id > 0 test means no list entry matches an id of zero or below. A failed load
            // and no match both throw kSystemNotListed.
            if (s.Id == id && id > 0) {
                return s;
            }
        }
    }
    throw Error(format(kSystemNotListed, id));
}

int getSystem(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = services(ctx, args);
    tSystemInfo system = findSystem(cat, args.id);
    if (!cat.DownloadSystem(system)) {
        return 1;
    }
    CliContext::print(SystemFileName(ctx.workspace().folder(), system) + "\n");
    return 0;
}

int publishSystem(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = services(ctx, args);
    // The file is read as raw bytes, converted from CP1251 to UTF-8, then normalized into lines.
    // CSize is the resulting line count.
    std::vector<std::string> lines =
        normalizeSystemLines(cp1251ToUtf8(readFileBytes(args.file)));
    tSystemData data;
    data.Info.Id = 0;
    // Clamping before the uint8_t cast stops wraparound: 300 becomes 255 and -1 becomes 0.
    // validateSystem then judges the clamped value.
    data.Info.Nums = static_cast<uint8_t>(std::clamp(args.nums, 0, 255));
    data.Info.Olap = static_cast<uint8_t>(std::clamp(args.olap, 0, 255));
    data.Info.CSize = static_cast<int32_t>(lines.size());
    data.Info.Title = trim(args.title.value_or(""));
    data.Info.Author = cat.userName();
    data.Info.OwnerMail = cat.userMail();
    data.Info.Descr = args.descr.value_or("");
    data.Info.URL = args.urlText.value_or("");
    data.Info.Created = nowDateTime();
    // Lines are joined with CRLF for the upload.
    data.CList = join(lines, "\r\n");
    // Validation runs before PutSystem, so invalid data never reaches the server.
    if (std::optional<std::string> problem = validateSystem(data)) {
        throw Error(*problem);
    }
    const int id = cat.PutSystem(data, false);
    // Only a negative id counts as failure here, unlike putScript, which also rejects 0.
    if (id < 0) {
        return 1;
    }
    CliContext::print(std::to_string(id) + "\n");
    return 0;
}

int deleteSystem(CliContext& ctx, const CatalogueArgs& args) {
    CatalogueServices& cat = services(ctx, args);
    tSystemInfo system = findSystem(cat, args.id);
    ctx.ui.setAssumeYes(args.yes);
    // Ownership is checked before the question, so no prompt appears for someone else's system.
    if (!cat.ownSystem(system)) {
        throw Error(texts::kOnlyOwnSystems);
    }
    if (!ctx.shell.confirmNo(format("Вы действительно хотите удалить систему \"%s\"?",
                                    system.Title))) {
        return 1;
    }
    // The deletion is sent through PutSystem with true and only Info filled. Only a return of 0
    // leads to removing the local system file.
    tSystemData data;
    data.Info = system;
    if (cat.PutSystem(data, true) != 0) {
        return 1;
    }
    deleteFile(SystemFileName(ctx.workspace().folder(), system));
    return 0;
}

// A leaf subcommand that runs `run` with the shared arguments; --url is
// accepted after its last word too.
CLI::App* leaf(CLI::App* parent, const char* name, const std::string& help, CliContext& ctx,
               const std::shared_ptr<CatalogueArgs>& args,
               std::function<int(CliContext&, const CatalogueArgs&)> run) {
    // The callback only stores ctx.action, so the command runs after parsing finishes. ctx is
    // captured by reference and must outlive the parse and the action.
    CLI::App* cmd = parent->add_subcommand(name, help);
    // This writes to the same args->url as the parent's --url, so either position sets the
    // override.
    cmd->add_option("--url", args->url, tr("Адрес сервера каталога вместо заданного в настройках"));
    cmd->callback([&ctx, args, run] {
        ctx.action = [&ctx, args, run] { return run(ctx, *args); };
    });
    return cmd;
}

}  // namespace

void addCatalogueCommands(CLI::App& app, CliContext& ctx) {
    // identity
    CLI::App* identity = app.add_subcommand("identity", tr("Данные пользователя для каталога"));
    // Exactly one of show or set must be given.
    identity->require_subcommand(1);
    auto* identityShow =
        identity->add_subcommand("show", tr("Показать имя, почту и идентификатор установки"));
    // The flag target is held by a shared_ptr so it outlives this function for the deferred
    // action.
    auto identityJson = std::make_shared<bool>(false);
    identityShow->add_flag("--json", *identityJson, tr(clitext::kHelpJson));
    identityShow->callback([&ctx, identityJson] {
        ctx.action = [&ctx, identityJson] {
            CatalogueServices& cat = ctx.workspace().online().catalogue();
            // the identifier sent to the configured catalogue, if any
            const std::string installation =
                cat.hasAddress() ? cat.installationId() : std::string();
            if (*identityJson) {
                ListTable record{"identity", clitext::kTabCatalogue};
                // JSON output is one record with three fields. Text output below is Name=, Mail=
                // and Installation= lines.
                record.record = true;
                record.addColumn("name", "Name");
                record.addColumn("mail", "Mail");
                record.addColumn("installation", "Installation");
                record.addRow() = {cat.userName(), cat.userMail(), installation};
                return emitList(ctx, record, ListOptions::jsonDocument());
            }
            CliContext::print("Name=" + tsvField(cat.userName()) +
                              "\nMail=" + tsvField(cat.userMail()) +
                              "\nInstallation=" + installation + "\n");
            return 0;
        };
    });
    struct IdentityArgs {
        std::optional<std::string> name;
        std::optional<std::string> mail;
        std::optional<std::string> keepEarlierId;
    };
    auto iargs = std::make_shared<IdentityArgs>();
    CLI::App* set = identity->add_subcommand("set", tr("Изменить имя и почту"));
    set->add_option("--name", iargs->name, tr("Ваше имя (автор ваших публикаций)"));
    set->add_option("--mail", iargs->mail, tr("Ваш e-mail (по нему вас узнает каталог)"));
    set->add_option("--keep-earlier-id", iargs->keepEarlierId,
                    tr("Отправлять этому серверу каталога (URL) идентификатор установки прежних "
                       "версий, которому принадлежит опубликованное там раньше"));
    set->callback([&ctx, iargs] {
        ctx.action = [&ctx, iargs] {
            CatalogueServices& cat = ctx.workspace().online().catalogue();
            // An omitted --name or --mail keeps the current value, because each falls back to the
            // present identity.
            cat.setIdentity(iargs->name.value_or(cat.userName()),
                            iargs->mail.value_or(cat.userMail()));
            // The earlier installation id is kept only for the URL given, and only when the option
            // is present.
            if (iargs->keepEarlierId) {
                cat.keepEarlierId(*iargs->keepEarlierId);
            }
            return 0;
        };
    });

    // catalogue
    auto args = std::make_shared<CatalogueArgs>();
    CLI::App* cat = app.add_subcommand("catalogue", tr("Online-каталог сценариев"));
    cat->require_subcommand(1);
    cat->add_option("--url", args->url, tr("Адрес сервера каталога вместо заданного в настройках"));
    leaf(cat, "list",
         tr("Список записей (номер, тип, название, автор, программа, версия, создан, рейтинг, "
            "оценок, ваша оценка, загрузок)"),
         ctx, args, listScripts);
    // The list, rates and systems online list leaves all bind their output options to the same
    // args->output.
    addListOptions(cat->get_subcommand("list"), args->output);
    cat->get_subcommand("list")->add_option(
        "--filter", args->filter,
        tr("0 скрытые, 1 все, 2 все, кроме скрытых (по умолчанию), 3 мои, 4 публичные, 5 с моими "
           "оценками, 6 без моих оценок, 7 новые"));
    leaf(cat, "get", tr("Заменить текущий сценарий записью каталога"), ctx, args, getScript)
        ->add_option("id", args->id, tr("Номер записи"))
        ->required();
    CLI::App* publish =
        leaf(cat, "publish", tr("Опубликовать текущий сценарий (выводит номер новой записи)"), ctx,
             args, publishScript);
    publish->add_option("--title", args->title, tr("Название"))->required();
    publish->add_option("--descr", args->descr, tr("Описание"));
    publish->add_flag("--private", args->isPrivate, tr("Виден только вам"));
    publish->add_flag("--universal", args->universal, tr("Применим в любой программе семейства"));
    CLI::App* replace = leaf(cat, "replace", tr("Заменить свою запись текущим сценарием"), ctx,
                             args, replaceScript);
    replace->add_option("id", args->id, tr("Номер записи"))->required();
    replace->add_option("--title", args->title, tr("Новое название"));
    replace->add_option("--descr", args->descr, tr("Новое описание"));
    CLI::App* del = leaf(cat, "delete", tr("Удалить свою запись"), ctx, args, deleteScript);
    del->add_option("id", args->id, tr("Номер записи"))->required();
    del->add_flag("--yes", args->yes, tr("Ответить \"Да\" на вопрос подтверждения"));
    CLI::App* rate =
        leaf(cat, "rate", tr("Оценить запись на 1..5, 0 снимает вашу оценку"), ctx, args,
             [](CliContext& c, const CatalogueArgs& a) { return rateScript(c, a, a.rate); });
    rate->add_option("id", args->id, tr("Номер записи"))->required();
    // The value goes into args->rate, which the rate lambda passes to rateScript.
    rate->add_option("value", args->rate, "0..5")->required();
    rate->add_option("--notes", args->notes, tr("Комментарий"));
    // Hiding reuses rateScript with the hide value, which also sends an empty comment.
    leaf(cat, "hide", tr("Скрыть запись из вашего списка"), ctx, args,
         [](CliContext& c, const CatalogueArgs& a) {
             return rateScript(c, a, catalogue::kRateHide);
         })
        ->add_option("id", args->id, tr("Номер записи"))
        ->required();
    CLI::App* rates =
        leaf(cat, "rates", tr("Оценки записи (имя, оценка, дата, программа, версия, комментарий)"),
             ctx, args, showRates);
    rates->add_option("id", args->id, tr("Номер записи"))->required();
    addListOptions(rates, args->output);

    // systems online (the "systems" command exists already)
    CLI::App* systems = app.get_subcommand("systems");
    CLI::App* online = systems->add_subcommand("online", tr("Online-обмен системами"));
    online->require_subcommand(1);
    online->add_option("--url", args->url,
                       tr("Адрес сервера каталога вместо заданного в настройках"));
    leaf(online, "list",
         tr("Список опубликованных систем (номер, числа, блок, комбинаций, название, автор, "
            "создана, загрузок, статус)"),
         ctx, args, listSystems);
    addListOptions(online->get_subcommand("list"), args->output);
    leaf(online, "get", tr("Загрузить систему в папку систем"), ctx, args, getSystem)
        ->add_option("id", args->id, tr("Номер системы"))
        ->required();
    CLI::App* spub = leaf(online, "publish", tr("Опубликовать систему (выводит ее номер)"), ctx,
                          args, publishSystem);
    spub->add_option("--file", args->file, tr("Текстовый файл строк индексов (01 02 03 04 05)"))
        ->required();
    // --nums and --overlap are read as ints and clamped to a byte in publishSystem.
    spub->add_option("--nums", args->nums, tr("Количество чисел, 6..10"))->required();
    spub->add_option("--overlap", args->olap, tr("Длина блока 0..4"))->required();
    spub->add_option("--title", args->title, tr("Название"))->required();
    spub->add_option("--descr", args->descr, tr("Описание"));
    spub->add_option("--url-text", args->urlText, tr("Ссылка на страницу о системе"));
    CLI::App* sdel = leaf(online, "delete", tr("Удалить свою систему"), ctx, args, deleteSystem);
    sdel->add_option("id", args->id, tr("Номер системы"))->required();
    sdel->add_flag("--yes", args->yes, tr("Ответить \"Да\" на вопрос подтверждения"));
}

}  // namespace pentad::cli
