// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/online_services.h"

#include <exception>

#include "app/workspace.h"
#include "game/date_time.h"
#include "game/draw_merge.h"
#include "game/game_texts.h"
#include "game/results_page.h"
#include "online/online_texts.h"
#include "online/proxy_search.h"
#include "online/proxy_settings.h"
#include "online/update_description.h"
#include "online/web_text.h"
#include "shell/startup_words.h"
#include "shell/data_folder.h"
#include "shell/error.h"
#include "shell/messages.h"
#include "shell/text_utils.h"

namespace pentad {
namespace {

// Candidates the automatic search asks the service for.
constexpr int kWantedCandidates = 30;
// Limits handed to ProxySearch in chooseAutomaticProxy, as its maxResponseMs and minUptime;
// findProxies decides how they filter the list.
constexpr int kCandidateMaxResponseMs = 10;
constexpr int kCandidateMinUptime = 75;
// Days of one range: the newest stored date and 99 more.
constexpr int kRangeDays = 99;

// Frees the candidate list when a download run ends, whatever way it ends.
class CandidatesScope {
public:
    // Holds a reference only, so the TProxy must outlive the scope; in downloadLoop it is the
    // member m_proxy.
    explicit CandidatesScope(TProxy& proxy) : m_proxy(proxy) {}
    // An emptied list makes the next chooseAutomaticProxy run a fresh search instead of reusing
    // candidates from an earlier run.
    ~CandidatesScope() { m_proxy.Candidates.clear(); }
    CandidatesScope(const CandidatesScope&) = delete;
    CandidatesScope& operator=(const CandidatesScope&) = delete;

private:
    TProxy& m_proxy;
};

// "host:port" of a candidate.
void takeCandidate(const std::string& candidate, TProxy& proxy) {
    // rfind takes the last colon, so "h:3128" gives server "h" and port 3128. Missing colon, a
    // non-number or out-of-range port (0, 70000) and a blank host all throw.
    const size_t colon = candidate.rfind(':');
    int port = 0;
    if (colon == std::string::npos ||
        !parseInt32(trim(std::string_view(candidate).substr(colon + 1)), port) || port <= 0 ||
        port > 65535 || trim(std::string_view(candidate).substr(0, colon)).empty()) {
        throw Error(format(texts::kBadProxyCandidate, candidate));
    }
    // A candidate comes without credentials, and Saved = false makes downloadLoop write the chosen
    // proxy after its first range.
    proxy.Server = trim(std::string_view(candidate).substr(0, colon));
    proxy.Port = port;
    proxy.Username.clear();
    proxy.Password.clear();
    proxy.Saved = false;
}

}  // namespace

// The default today() reads the clock on every call, so a run that spans midnight sees the new
// day.
OnlineServices::OnlineServices(Workspace& workspace)
    : m_ws(workspace), m_shell(workspace.shell()), m_catalogue(workspace) {
    today = [] { return DateToYMD(nowDateTime()); };
    // The client's pump lets the shell process events while a request waits, so the window keeps
    // repainting; it returns false each time.
    m_client.pump = [this] {
        m_shell.processEvents();
        return false;
    };
}

// The deadlines are the optional override (empty unless overrideDeadlines was called); pump and CA
// file are shared with the main client, the proxy is not.
HttpOptions OnlineServices::oneShotOptions(RequestKind kind) const {
    HttpOptions o;
    o.kind = kind;
    o.deadlines = m_deadlines;
    o.pump = m_client.pump;
    o.caFile = m_client.caFile;
    return o;
}

// Kept in two places: m_deadlines feeds later oneShotOptions, and the main client takes them at
// once.
void OnlineServices::overrideDeadlines(const HttpDeadlines& deadlines) {
    m_deadlines = deadlines;
    m_client.deadlines = deadlines;
}

void OnlineServices::loadProxy() {
    m_shell.guard(texts::kErrorReadConfig, [&] { loadProxySettings(m_ws.ini(), m_proxy); });
}

// The busy scope lives until save() returns, so the status stays up during the write.
bool OnlineServices::saveProxy(bool showBusy) {
    auto save = [&] {
        return m_shell.guard(texts::kErrorWriteConfig,
                             [&] { saveProxySettings(m_ws.ini(), m_proxy); });
    };
    if (!showBusy) {
        return save();
    }
    OperationScope op(m_shell, texts::kStatusSavingConfig);
    return save();
}

// The manual fields are copied whatever the mode; dropping the candidates makes the next automatic
// download search again.
bool OnlineServices::applyProxyDialog(int mode, const ProxyEndpoint& manual) {
    m_proxy.Server = manual.server;
    m_proxy.Port = manual.port;
    m_proxy.Username = manual.username;
    m_proxy.Password = manual.password;
    m_proxy.Saved = false;
    m_proxy.Candidates.clear();
    if (mode == kProxyManual) {
        m_proxy.Mode = kProxyManual;
    } else if (mode == kProxyAutomatic) {
        m_proxy.Mode = kProxyAutomatic;
        // Clears the chosen proxy again, so the manual fields just copied are not used in
        // automatic mode.
        clearChosenProxy(m_proxy);
    } else {
        // Any other value, 2 or out of range alike, turns the proxy off.
        m_proxy.Mode = kProxyNone;
    }
    return saveProxy(true);
}

std::string OnlineServices::resultsSite() const {
    if (m_siteOverride) {
        return *m_siteOverride;
    }
    // A blank or whitespace-only key gives the built-in site.
    std::string site = trim(m_ws.ini().readString(kOnlineSection, kResultsSiteKey, ""));
    return site.empty() ? std::string(kDefaultResultsSite) : site;
}

std::string OnlineServices::proxyListService() const {
    return trim(m_ws.ini().readString(kOnlineSection, kProxyListKey, ""));
}

std::string OnlineServices::updateAddress() const {
    if (m_updateOverride) {
        return *m_updateOverride;
    }
    // Trimmed, so a key holding only spaces counts as unset.
    return trim(m_ws.ini().readString(kOnlineSection, kUpdateAddressKey, ""));
}

// Goes through the int overload: the form field, the .frm file and the settings change flag are
// updated together.
void OnlineServices::setDownloadOnStart(int mode) {
    m_ws.setViewOption("DownloadDrawsOnStart", mode);
}

bool OnlineServices::chooseAutomaticProxy(const std::string& address) {
    // The search runs only on an empty list; after dropFailedProxy the remaining candidates are
    // reused without asking the service again.
    if (m_proxy.Candidates.empty()) {
        m_shell.setWaitText(format(texts::kDownloadingDrawsWith, texts::kProxySearching));
        const bool found = m_shell.guard(texts::kProxyListFailed, [&] {
            ProxySearch search;
            // An https address accepts only HTTPS proxies; a plain http address accepts both
            // kinds.
            search.protocols =
                isHttps(address) ? kProxyProtocolHttps : kProxyProtocolHttp | kProxyProtocolHttps;
            search.wanted = kWantedCandidates;
            search.maxResponseMs = kCandidateMaxResponseMs;
            search.minUptime = kCandidateMinUptime;
            findProxies(proxyListService(), m_proxy.Candidates, search, oneShotOptions());
            if (m_proxy.Candidates.empty()) {
                // Thrown inside the guard, so an empty result shows the same kProxyListFailed box
                // as a failed request.
                throw Error(texts::kNoProxyFound);
            }
        });
        if (!found) {
            // Drops a partial list so that the next call searches again.
            m_proxy.Candidates.clear();
            return false;
        }
    }
    // Always the front candidate; dropFailedProxy removes that same front one when it fails.
    return m_shell.guard(texts::kProxyChoiceFailed,
                         [&] { takeCandidate(m_proxy.Candidates.front(), m_proxy); });
}

void OnlineServices::showAttempt() {
    // With a proxy the text names the attempt number and server:port, e.g. attempt 2 through
    // h:3128; without one only the plain download text.
    if (std::optional<ProxyEndpoint> p = proxyEndpoint(m_proxy)) {
        m_shell.setWaitText(
            format(texts::kDownloadingDrawsWith,
                   format(texts::kProxyAttempt, m_client.attempt, p->server, p->port)));
    } else {
        m_shell.setWaitText(texts::kDownloadingDraws);
    }
}

std::string OnlineServices::mainGet(const std::string& address, bool decodeUtf8) {
    // A search happens only in automatic mode with no server chosen yet. Manual and none modes go
    // straight to the request.
    if (effectiveProxyMode(m_proxy) == kProxyAutomatic && m_proxy.Server.empty() &&
        !chooseAutomaticProxy(address)) {
        // No request is made; downloadLoop reads this flag after the loop to mark the run failed,
        // even though nothing threw.
        m_noProxy = true;
        return std::string();
    }
    m_client.setProxy(proxyEndpoint(m_proxy));
    showAttempt();
    return m_client.get(address, decodeUtf8);
}

int OnlineServices::downloadRange(int fromYmd, int toYmd, DrawMerge& merge) {
    m_shell.setStatus(format(texts::kDownloadRange, DrawDateText(YMDToDate(fromYmd)),
                             DrawDateText(YMDToDate(toYmd))));
    // The page is read without UTF-8 decoding. If mainGet returned "" for lack of a proxy,
    // whatever newDraws makes of it, the run still ends as failed through m_noProxy.
    const std::string page = mainGet(resultsRangeAddress(resultsSite(), fromYmd, toYmd), false);
    const TDrawsArray added =
        merge.newDraws(readResultsPage(page), fromYmd, toYmd, m_ws.archive().count() + 1);
    if (!added.empty()) {
        // appendDraws writes the file before the archive in memory changes. remember() then lets
        // the merge judge later, overlapping ranges against these draws as well.
        m_ws.appendDraws(added);
        merge.remember(added);
    }
    return static_cast<int>(added.size());
}

bool OnlineServices::dropFailedProxy() {
    // Clears the server so the next mainGet in automatic mode picks again. Example: with 3
    // candidates the failed front one goes, 2 remain and true is returned.
    clearChosenProxy(m_proxy);
    if (!m_proxy.Candidates.empty()) {
        m_proxy.Candidates.erase(m_proxy.Candidates.begin());
    }
    return !m_proxy.Candidates.empty();
}

DownloadOutcome OnlineServices::downloadLoop() {
    DownloadOutcome outcome;
    CandidatesScope freeCandidates(m_proxy);
    // Counts requests of this run: it starts at 1 and each caught failure adds one, as shown by
    // showAttempt.
    m_client.attempt = 1;
    // Every stored draw, once per run: ranges overlap and pages come in any
    // order, so the newest day and the duplicates are judged against all.
    DrawMerge merge(m_ws.archive().draws());
    m_noProxy = false;
    for (;;) {
        try {
            // The next range starts at the newest stored day, not the day after the previous
            // range, so consecutive ranges overlap by at least that day.
            const int from = merge.newestDay();
            const int last = today();
            if (last < from) {
                break;
            }
            // Example: with newest day D and today 250 days later, the first range is D..D+99; the
            // next starts at the newest draw found.
            int to = IncYMD(from, kRangeDays);
            if (to > last) {
                to = last;
            }
            if (to < from) {
                to = from;
            }
            const int added = downloadRange(from, to, merge);
            // The first successful range with a freshly taken candidate writes it to the
            // configuration, without a busy display.
            if (!m_proxy.Saved) {
                saveProxy(false);
            }
            // A range that adds nothing ends the run, even when it stopped short of today.
            if (added <= 0) {
                break;
            }
            outcome.added += added;
            if (onDrawsSaved) {
                onDrawsSaved();
            }
            if (to >= last) {
                break;
            }
        } catch (const std::exception& e) {
            ++m_client.attempt;
            // In automatic mode a spare candidate is tried at once, without asking. When none is
            // left the list is empty and the server cleared, so a retry searches again.
            if (effectiveProxyMode(m_proxy) == kProxyAutomatic && dropFailedProxy()) {
                continue;
            }
            if (askRetry && m_shell.ui().confirm(
                                texts::kCaptionError,
                                format(texts::kDownloadFailedRetry, std::string(e.what())), true)) {
                // A retry repeats the same range, since the merge did not change.
                continue;
            }
            outcome.failed = true;
            outcome.failure = e.what();
            break;
        }
    }
    // Without a proxy no request was made: the run stopped, but it failed.
    outcome.failed = outcome.failed || m_noProxy;
    return outcome;
}

DownloadOutcome OnlineServices::downloadDraws() {
    // The scopes close in reverse order after the stakes check. That check runs even when the run
    // failed or added nothing.
    BusyScope busy(m_shell);
    WaitScope wait(m_shell, texts::kDownloadingDraws);
    StatusTextScope status(m_shell, texts::kDownloadingDraws);
    DownloadOutcome outcome = downloadLoop();
    m_ws.stakes().CheckAndRefresh();
    return outcome;
}

OnlineServices::LoadOnly OnlineServices::startupLoadOnly(
    const std::vector<std::string>& commandWords) {
    const StartupWords words = StartupWords::of(commandWords);
    if (!words.loadOnly) {
        // Without the word both flags stay false and nothing is downloaded.
        return {};
    }
    const DownloadOutcome outcome = downloadDraws();
    return {words.endsAfterDownload(), outcome.failed};
}

void OnlineServices::startupDownload() {
    // 0 asks first, 1 downloads straight away, and any other value (2 or unknown) does nothing.
    switch (m_ws.form().DownloadDrawsOnStart) {
        case 0:
            if (m_shell.confirm(texts::kDownloadOnStartQuestion)) {
                downloadDraws();
            }
            break;
        case 1:
            downloadDraws();
            break;
        default:
            break;
    }
}

}  // namespace pentad
