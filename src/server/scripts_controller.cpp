// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/scripts_controller.h"

#include "online/catalogue_protocol.h"
#include "online/catalogue_reply.h"
#include "server/server_texts.h"
#include "server/text_keys.h"
#include "shell/error.h"

namespace pentad::server {

namespace field = catalogue::field;
namespace element = catalogue::element;
using catalogue::ListFilter;
using catalogue::ReplyWriter;

namespace {

// One day in seconds. The New filter keeps entries created at or after clock minus this; for
// example, a clock of 200000 gives 113600.
constexpr int64_t kNewSeconds = 24 * 60 * 60;

[[noreturn]] void notFound(int64_t id) {
    throw RequestError(format(texts::kScriptNotFound, static_cast<long long>(id)));
}

// Builds a reply of one row with one number, used for result codes and script ids.
std::string singleNumber(std::string_view name, long long value) {
    ReplyWriter w;
    w.beginRow();
    w.number(name, value);
    return w.finish();
}

// Whether the list under `filter` shows an entry the user may see and has
// marked with `mark` (0 none).
bool shownUnder(ListFilter filter, const ListedScript& e, int mark, bool own, int64_t newSince) {
    // Only Hidden, AllButHidden, Public and New look at the hide mark. All and Mine show hidden
    // entries too.
    bool hidden = mark == catalogue::kRateHide;
    switch (filter) {
        case ListFilter::Hidden:
            return hidden;
        case ListFilter::All:
            return true;
        case ListFilter::AllButHidden:
            return !hidden;
        case ListFilter::Mine:
            return own;
        case ListFilter::Public:
            return e.isPublic && !hidden;
        case ListFilter::Rated:
            return mark > 0;
        case ListFilter::Unrated:
            return mark == 0;
        case ListFilter::New:
            return e.created >= newSince && !hidden;
    }
    return false;
}

}  // namespace

ScriptsController::ScriptsController(CatalogueStore& store, const AppNames& apps, Clock clock,
                                     RequestLimiter& limiter)
    : m_store(store),
      m_apps(apps),
      m_clock(std::move(clock)),
      m_limiter(limiter),
      m_cache(store, apps) {}

// A private entry that the caller does not own is reported exactly like a missing one.
ScriptRecord ScriptsController::visibleEntry(int64_t id, const catalogue::Identity* who) {
    auto record = m_store.findScript(id);
    if (!record ||
        (!record->isPublic && (who == nullptr || !isOwner(record->authorMail,
                                                          record->ownerHwdid, *who)))) {
        notFound(id);
    }
    return *record;
}

Handled ScriptsController::list(const FormRequest& request) {
    // The value is range-checked before the cast, so the enum never holds a value outside the
    // listed filters.
    long long filterValue = request.integer(field::kFilter);
    if (filterValue < catalogue::kFirstFilter || filterValue > catalogue::kLastFilter) {
        throw RequestError(format(texts::kBadFilter, filterValue));
    }
    auto filter = static_cast<ListFilter>(filterValue);
    catalogue::Identity who = request.identity();
    std::unordered_map<int64_t, int> marks;
    // With no installation there are no marks, so every mark is 0 and no entry counts as own.
    if (!who.hwdid.empty()) {
        marks = m_store.ratesOf(who.hwdid);
    }
    std::string mailKey = foldKey(who.mail);
    int64_t newSince = m_clock() - kNewSeconds;

    auto snapshot = m_cache.current();
    ReplyWriter w;
    // The reserve covers the cached fragments, about 32 bytes per entry for the two numbers
    // appended below, and 64 bytes to spare.
    w.reserve(snapshot->bytes + snapshot->entries.size() * 32 + 64);
    size_t rows = 0;
    for (const ListedScript& e : snapshot->entries) {
        // An entry is own only when both the installation and the folded mail match. Other users'
        // private entries are skipped before filtering, so even All never shows them.
        bool own = !who.hwdid.empty() && e.ownerHwdid == who.hwdid && e.mailKey == mailKey;
        if (!e.isPublic && !own) {
            continue;
        }
        auto it = marks.find(e.id);
        int mark = it != marks.end() ? it->second : 0;
        if (!shownUnder(filter, e, mark, own, newSince)) {
            continue;
        }
        // The cached fragment holds the fields shared by all users. Only the caller's mark and own
        // flag are added per request.
        w.rawRow(e.fragment);
        w.number(element::kRatingYou, mark);
        w.number(element::kOwn, own ? 1 : 0);
        ++rows;
    }
    return {w.finish(), "filter=" + std::to_string(filterValue) + " rows=" + std::to_string(rows)};
}

Handled ScriptsController::download(const FormRequest& request) {
    int64_t id = request.integer(field::kScriptId);
    auto who = request.optionalIdentity();
    ScriptRecord record = visibleEntry(id, who ? &*who : nullptr);
    // The program check applies only to identified callers; anonymous downloads skip it.
    if (who && !record.uniApps && !sameAppId(who->appId, record.appId)) {
        throw RequestError(format(texts::kScriptOtherProgram, m_apps.nameOf(record.appId)));
    }
    std::string installation = who ? who->hwdid : std::string();
    // Missing or private entries and wrong-program requests are refused before the limiter is
    // called.
    m_limiter.admit(LimitedAction::Download, request.caller(), installation);
    // A null result means the entry disappeared between the visibility check and the download.
    auto text = m_store.downloadScript(id, m_clock(), downloaderKey(request, installation));
    if (!text) {
        notFound(id);
    }
    ReplyWriter w;
    w.beginRow();
    w.base64(element::kScript, *text);
    return {w.finish(), "id=" + std::to_string(id)};
}

Handled ScriptsController::rate(const FormRequest& request) {
    int64_t id = request.integer(field::kScriptId);
    long long value = request.integer(field::kRateValue);
    // Any value from kRateHide to kRateMax is accepted. kRateRemove lies in that range and deletes
    // the rating instead of storing one.
    if (value < catalogue::kRateHide || value > catalogue::kRateMax) {
        throw RequestError(format(texts::kBadRate, value));
    }
    std::string notes = request.escaped(field::kRateNotes, TextLines::Multi);
    catalogue::Identity who = request.identity();
    // Ratings are stored per installation, so a caller without one cannot rate.
    if (who.hwdid.empty()) {
        throw RequestError(texts::kNoInstallation);
    }
    // Visibility, then mail ownership, then the limit, so only otherwise valid ratings reach the
    // limiter.
    visibleEntry(id, &who);
    requireOwnMail(m_store, who);
    m_limiter.admit(LimitedAction::Rate, request.caller(), who.hwdid);
    if (value == catalogue::kRateRemove) {
        m_store.removeRate(id, who.hwdid);
    } else {
        RatingRecord rating;
        rating.raterName = who.name;
        rating.rate = static_cast<int>(value);
        rating.created = m_clock();
        rating.appId = who.appId;
        rating.appVer = who.appVer;
        // A hide mark stores no notes.
        rating.notes = value == catalogue::kRateHide ? std::string() : std::string(trimBlanks(notes));
        if (!m_store.setRate(id, who.hwdid, rating)) {
            notFound(id);
        }
    }
    return {singleNumber(element::kResCode, 0),
            "id=" + std::to_string(id) + " rate=" + std::to_string(value)};
}

Handled ScriptsController::checkTitle(const FormRequest& request) {
    int64_t id = request.integer(field::kScriptId);
    std::string title(trimBlanks(request.escaped(field::kScriptTitle)));
    if (title.empty()) {
        throw RequestError(texts::kScriptNoTitle);
    }
    requireMaxChars(field::kScriptTitle, title, catalogue::kMaxTitleChars);
    int64_t holder = m_store.scriptWithTitle(foldKey(title));
    // A title is free when no script holds it, or when the script being edited holds it. For
    // example, with id 7, a title held by 7 gives 0 and a title held by 9 gives 1.
    int code = holder == 0 || holder == id ? 0 : 1;
    return {singleNumber(element::kRetCode, code), "free=" + std::string(code == 0 ? "yes" : "no")};
}

Handled ScriptsController::put(const FormRequest& request) {
    bool removing = readDeleteMode(request);
    int64_t id = request.integer(field::kScriptId);
    catalogue::Identity who = request.identity();
    return removing ? remove(id, who) : publish(request, id, who);
}

// A store delete returning false means the entry went missing after the ownership check, and it is
// reported as not found.
Handled ScriptsController::remove(int64_t id, const catalogue::Identity& who) {
    auto record = m_store.findScript(id);
    if (!record) {
        notFound(id);
    }
    if (!isOwner(record->authorMail, record->ownerHwdid, who)) {
        throw RequestError(texts::kScriptNotOwner);
    }
    if (!m_store.deleteScript(id)) {
        notFound(id);
    }
    return {singleNumber(element::kScriptNumber, 0), "deleted id=" + std::to_string(id)};
}

Handled ScriptsController::publish(const FormRequest& request, int64_t id,
                                   const catalogue::Identity& who) {
    ScriptRecord record;
    record.title = std::string(trimBlanks(request.escaped(field::kScriptTitle)));
    if (record.title.empty()) {
        throw RequestError(texts::kScriptNoTitle);
    }
    requireMaxChars(field::kScriptTitle, record.title, catalogue::kMaxTitleChars);
    record.titleKey = foldKey(record.title);
    record.descr = request.escaped(field::kScriptDescr, TextLines::Multi);
    std::string text = request.escaped(field::kScriptText, TextLines::Multi);
    if (trimBlanks(text).empty()) {
        throw RequestError(texts::kScriptEmpty);
    }
    record.uniApps = request.flag(field::kUniApps);
    record.isPublic = request.flag(field::kPublic);
    requirePublisher(who);
    record.authorName = who.name;
    record.authorMail = who.mail;
    record.ownerHwdid = who.hwdid;
    record.lcid = who.lcid;
    record.appId = who.appId;
    record.appVer = who.appVer;
    record.created = m_clock();

    // An id of zero or less publishes a new script. insertScript returns 0 when the folded title
    // is already taken.
    if (id <= 0) {
        m_limiter.admit(LimitedAction::Publish, request.caller(), who.hwdid);
        claimMail(m_store, who, record.created);
        int64_t newId = m_store.insertScript(record, text);
        if (newId == 0) {
            throw RequestError(texts::kScriptTitleTaken);
        }
        return {singleNumber(element::kScriptNumber, newId),
                "published id=" + std::to_string(newId)};
    }
    // A replacement checks existence and ownership before the limiter, so requests from non-owners
    // are refused without reaching it.
    auto old = m_store.findScript(id);
    if (!old) {
        notFound(id);
    }
    if (!isOwner(old->authorMail, old->ownerHwdid, who)) {
        throw RequestError(texts::kScriptNotOwner);
    }
    // The mail is claimed only after the limit admits the request, so a refused publish claims
    // nothing.
    m_limiter.admit(LimitedAction::Publish, request.caller(), who.hwdid);
    claimMail(m_store, who, record.created);
    record.id = id;
    // notFound never returns, so Missing does not fall through into TitleTaken.
    switch (m_store.updateScript(record, text)) {
        case WriteResult::Missing:
            notFound(id);
        case WriteResult::TitleTaken:
            throw RequestError(texts::kScriptTitleTaken);
        case WriteResult::Done:
            break;
    }
    return {singleNumber(element::kScriptNumber, id), "replaced id=" + std::to_string(id)};
}

Handled ScriptsController::ratings(const FormRequest& request) {
    int64_t id = request.integer(field::kScriptId);
    auto who = request.optionalIdentity();
    // Ratings are listed only for entries the caller may see, in the order the store returns them.
    visibleEntry(id, who ? &*who : nullptr);
    std::vector<RatingRecord> list = m_store.ratings(id);
    ReplyWriter w;
    for (const RatingRecord& r : list) {
        w.beginRow();
        w.text(element::kAuthorName, r.raterName);
        w.number(element::kRate, r.rate);
        w.text(element::kCreated, catalogue::formatUtc(r.created));
        w.text(element::kAppName, m_apps.nameOf(r.appId));
        w.text(element::kAppVer, r.appVer);
        w.text(element::kNotes, r.notes);
    }
    return {w.finish(), "id=" + std::to_string(id) + " rows=" + std::to_string(list.size())};
}

}  // namespace pentad::server
