// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli download and proxy: the draw download from the results site and
// the proxy settings of the section PROXY.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "cli_context.h"
#include "cli_texts.h"
#include "game/date_time.h"
#include "json_writer.h"
#include "list_output.h"
#include "online/proxy_settings.h"
#include "secret_input.h"
#include "shell/error.h"

namespace pentad::cli {
namespace {

inline constexpr const char* kAdded = "Добавлено тиражей: %d";
inline constexpr const char* kPasswordSet = "(задан)";

// Bound to --url and --today; a field left unset keeps the configured site or the real date.
struct DownloadArgs {
    std::optional<std::string> url;
    std::optional<int> today;
};

// Each unset optional keeps the stored proxy value; --mode is required, so `mode` is always given.
struct ProxyArgs {
    int mode = 0;
    std::optional<std::string> server;
    std::optional<int> port;
    std::optional<std::string> user;
    std::optional<std::string> password;
    bool passwordStdin = false;
};

// "--password" without a value asks for the password: the last word, or
// one followed by another option ("--password=" and "--password ''" give an
// empty password, which removes it).
bool passwordLeftToPrompt(const std::vector<std::string>& words) {
    // Only words before "--" are scanned, and the word after --password decides. If there is none,
    // or it is longer than one character and starts with '-', no value was given. So "--password
    // --user x" prompts, "--password -" takes "-" as the password, and "--password=" is a
    // different word and never prompts.
    for (size_t i = 0; i < words.size() && words[i] != "--"; ++i) {
        if (words[i] == "--password") {
            return i + 1 == words.size() || (words[i + 1].size() > 1 && words[i + 1][0] == '-');
        }
    }
    return false;
}

// The password the command sets: from the option, the prompt or standard
// input; std::nullopt when it keeps the stored one. Throws UsageError for a
// prompt without a terminal.
std::optional<std::string> proxyPassword(CliContext& ctx, const ProxyArgs& args,
                                         bool& interrupted) {
    // --password-stdin takes the first line of standard input; it cannot be combined with
    // --password.
    if (args.passwordStdin) {
        std::optional<std::string> line = readStdinLine();
        if (!line) {
            throw Error(tr(clitext::kNoPasswordGiven));
        }
        return line;
    }
    // Without --password the result is nullopt, which keeps the stored password; a value given
    // with the option is returned as typed.
    if (!args.password || !passwordLeftToPrompt(ctx.words)) {
        return args.password;
    }
    if (::isatty(STDIN_FILENO) != 1) {
        throw UsageError(tr(clitext::kPromptNeedsTerminal));
    }
    // Ctrl+C at the prompt returns nullopt with `interrupted` set, which setProxy turns into the
    // interrupted exit code. Nullopt without it means nothing was typed, which is an error.
    std::optional<std::string> typed = promptSecret(tr(clitext::kPasswordPrompt), interrupted);
    if (!typed && !interrupted) {
        throw Error(tr(clitext::kNoPasswordGiven));
    }
    return typed;
}

int runDownload(CliContext& ctx, const DownloadArgs& args) {
    // Checked before the archive is loaded, so a bad date fails as a usage error without opening
    // the folder; a date YMDToDate cannot read gives 0 or less.
    if (args.today && YMDToDate(*args.today) <= 0) {
        throw UsageError(tr("--today: дата в виде YYYYMMDD"));
    }
    if (!ctx.loadArchive()) {
        return 1;
    }
    OnlineServices& online = ctx.workspace().online();
    // Nobody is there to answer the retry question: a failure ends the run.
    online.askRetry = false;
    if (args.url) {
        online.overrideResultsSite(*args.url);
    }
    if (args.today) {
        const int today = *args.today;
        // Captured by value, so the override returns the given YYYYMMDD each time the download
        // asks for today.
        online.today = [today] { return today; };
    }
    DownloadOutcome outcome = online.downloadDraws();
    // The count of added draws comes first, then each status text of the archive, all on stdout
    // even when the download failed.
    std::string out = tr(format(kAdded, outcome.added)) + "\n";
    for (const std::string& text : ctx.workspace().archive().statusTexts()) {
        out += tr(text) + "\n";
    }
    CliContext::print(out);
    if (outcome.failed) {
        if (!outcome.failure.empty()) {
            // stdout is flushed first so the failure text comes after the report when both go to
            // one terminal.
            std::fflush(stdout);
            std::fprintf(stderr, "%s\n", consoleText(tr(outcome.failure)).c_str());
        }
        return 1;
    }
    return 0;
}

// For JSON the record's json callback writes the whole object, with password_set beside the four
// columns. The callback holds `p` by reference, which stays valid because emitList runs before the
// function returns.
int showProxy(CliContext& ctx, bool json) {
    const TProxy& p = ctx.workspace().online().proxy();
    if (json) {
        // The password itself is never shown, only whether one is set.
        ListTable record{"proxy", clitext::kTabProxy};
        record.record = true;
        record.addColumn("mode", "ProxyMode", CellKind::Number);
        record.addColumn("server", "ProxyServer");
        record.addColumn("port", "ProxyPort", CellKind::Number);
        record.addColumn("username", "ProxyUsername");
        record.json = [&p](JsonWriter& w) {
            w.beginObject();
            w.key("mode");
            w.integer(effectiveProxyMode(p));
            w.key("server");
            w.string(p.Server);
            w.key("port");
            w.integer(p.Port);
            w.key("username");
            w.string(p.Username);
            w.key("password_set");
            w.boolean(!p.Password.empty());
            w.endObject();
        };
        return emitList(ctx, record, ListOptions::jsonDocument());
    }
    std::string out;
    // The text form is one key=value line per setting; server and user name go through tsvField so
    // a control character cannot break a line.
    out += format("ProxyMode=%d\n", effectiveProxyMode(p));
    out += "ProxyServer=" + tsvField(p.Server) + "\n";
    out += format("ProxyPort=%d\n", p.Port);
    out += "ProxyUsername=" + tsvField(p.Username) + "\n";
    // The password itself is never shown.
    out += std::string("ProxyPassword=") + (p.Password.empty() ? "" : tr(kPasswordSet)) + "\n";
    CliContext::print(out);
    return 0;
}

int setProxy(CliContext& ctx, const ProxyArgs& args) {
    // Both range checks run before the workspace is opened, so bad input never waits for the
    // folder.
    if (args.mode < kProxyNone || args.mode > kProxyManual) {
        throw UsageError(tr("--mode: 0 (без прокси), 1 (автоматический поиск) или 2 (вручную)"));
    }
    if (args.port && (*args.port < 1 || *args.port > 65535)) {
        throw UsageError("--port: 1..65535");
    }
    // Asked before the folder is waited for: nobody waits at a prompt
    // holding the folder.
    bool interrupted = false;
    const std::optional<std::string> password = proxyPassword(ctx, args, interrupted);
    if (interrupted) {
        return kExitInterrupted;
    }
    OnlineServices& online = ctx.workspace().online();
    const TProxy& current = online.proxy();
    // Each option left out keeps its stored value, and a stored port of 0 falls back to
    // kDefaultProxyPort. With only --mode 2 and a stored server, the stored server, port, user and
    // password are applied unchanged.
    ProxyEndpoint fields{args.server.value_or(current.Server),
                         args.port.value_or(current.Port != 0 ? current.Port : kDefaultProxyPort),
                         args.user.value_or(current.Username), password.value_or(current.Password)};
    // Checked after the merge, so a server stored earlier satisfies manual mode.
    if (args.mode == kProxyManual && fields.server.empty()) {
        throw UsageError(tr("для ручного режима нужен ключ --server"));
    }
    return online.applyProxyDialog(args.mode, fields) ? 0 : 1;
}

}  // namespace

void addOnlineCommands(CLI::App& app, CliContext& ctx) {
    auto* download =
        app.add_subcommand("download", tr("Загрузить новые тиражи с сайта результатов"));
    // Option values live in shared objects held by the callbacks, because CLI11 writes into them
    // during the parse, after this function has returned.
    auto dargs = std::make_shared<DownloadArgs>();
    download->add_option("--url", dargs->url,
                         tr("Сайт результатов (схема, узел и порт) вместо заданного в настройках"));
    download->add_option("--today", dargs->today,
                         tr("Считать эту дату (YYYYMMDD) сегодняшней: загружать до нее"));
    // The callback only stores the action; main runs it after deciding whether the command reads
    // or writes.
    download->callback(
        [&ctx, dargs] { ctx.action = [&ctx, dargs] { return runDownload(ctx, *dargs); }; });

    CLI::App* proxy = app.add_subcommand("proxy", tr("Настройки прокси"));
    proxy->require_subcommand(1);
    auto* show = proxy->add_subcommand("show", tr("Показать настройки прокси (без пароля)"));
    auto showJson = std::make_shared<bool>(false);
    show->add_flag("--json", *showJson, tr(clitext::kHelpJson));
    show->callback(
        [&ctx, showJson] { ctx.action = [&ctx, showJson] { return showProxy(ctx, *showJson); }; });
    auto* set = proxy->add_subcommand("set", tr("Изменить настройки прокси"));
    auto pargs = std::make_shared<ProxyArgs>();
    set->add_option("--mode", pargs->mode, tr("0 без прокси, 1 автоматический поиск, 2 вручную"))
        ->required();
    set->add_option("--server", pargs->server, tr("Имя или адрес прокси-сервера"));
    set->add_option("--port", pargs->port, tr("Порт прокси-сервера (1..65535, по умолчанию 80)"));
    set->add_option("--user", pargs->user, tr("Имя пользователя"));
    CLI::Option* password =
        set->add_option("--password", pargs->password, tr(clitext::kHelpPassword))->expected(0, 1);
    set->add_flag("--password-stdin", pargs->passwordStdin, tr(clitext::kHelpPasswordStdin))
        ->excludes(password);
    set->callback([&ctx, pargs] { ctx.action = [&ctx, pargs] { return setProxy(ctx, *pargs); }; });
}

}  // namespace pentad::cli
