// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/systems_controller.h"

#include <vector>

#include "online/catalogue_protocol.h"
#include "online/catalogue_reply.h"
#include "server/server_texts.h"
#include "server/text_keys.h"
#include "shell/error.h"

namespace pentad::server {

namespace field = catalogue::field;
namespace element = catalogue::element;
using catalogue::ReplyWriter;

namespace {

// Longest URL a publish accepts, checked by requireMaxChars after the value is trimmed.
constexpr size_t kMaxUrlChars = 1024;
// Upper bounds for the combination length and the highest number. The list reads its filters
// within 1 to these values, and publish rejects a shape outside them.
constexpr int kMaxCombLen = 10;
constexpr int kMaxNums = 99;
// Thrown by checkedCombinationList when no line remains after the trailing empty lines are
// dropped, for example for an empty list or one holding only newlines.
constexpr const char* kEmptyList = "Содержимое системы должно быть указано обязательно!";

// Never returns, so a caller may dereference its optional right after an `if (!x) notFound(id);`
// check.
[[noreturn]] void notFound(int64_t id) {
    throw RequestError(format(texts::kSystemNotFound, static_cast<long long>(id)));
}

// A reply of one row with one number. Delete sends 0 in it; publish sends the new or changed id.
std::string singleNumber(std::string_view name, long long value) {
    ReplyWriter w;
    w.beginRow();
    w.number(name, value);
    return w.finish();
}

// Any character of the set separates numbers, and runs of them count as one gap, so "1, 2" and "1
// 2" read alike.
bool isSeparator(char c) {
    static constexpr std::string_view kSeparators = " *+,-./:;=\\_|~\t";
    return kSeparators.find(c) != std::string_view::npos;
}

// True when the line holds exactly `clen` numbers from 1 to `nums`.
bool validLine(std::string_view line, int clen, int nums) {
    int words = 0;
    size_t i = 0;
    while (i < line.size()) {
        if (isSeparator(line[i])) {
            ++i;
            continue;
        }
        int value = 0;
        size_t start = i;
        while (i < line.size() && !isSeparator(line[i])) {
            // Rejects any non-digit and a fourth digit, so the value never overflows. "1000" fails
            // at its fourth digit, while "007" is read as 7.
            if (line[i] < '0' || line[i] > '9' || i - start >= 3) {
                return false;
            }
            value = value * 10 + (line[i] - '0');
            ++i;
        }
        // A number made only of zeros, such as "00", gives 0 and is rejected.
        if (value < 1 || value > nums) {
            return false;
        }
        ++words;
    }
    // An empty line counts 0 words and so fails, since every caller's clen is at least 1.
    return words == clen;
}

}  // namespace

std::string checkedCombinationList(std::string_view clist, int clen, int nums, int64_t csize) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The `<=` also takes the piece after the last newline. "1 2\n3 4\n" splits into "1 2", "3 4"
    // and "", and the empty last piece is dropped below.
    while (start <= clist.size()) {
        size_t end = clist.find('\n', start);
        if (end == std::string_view::npos) {
            end = clist.size();
        }
        lines.push_back(trimBlanks(clist.substr(start, end - start)));
        start = end + 1;
    }
    // Only empty lines at the end are dropped. An empty line in the middle stays and fails
    // validLine under its own line number.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    if (lines.empty()) {
        throw RequestError(kEmptyList);
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!validLine(lines[i], clen, nums)) {
            // Line numbers in the message count from 1.
            throw RequestError(format(texts::kSystemBadLine, static_cast<long long>(i + 1),
                                      static_cast<long long>(clen),
                                      static_cast<long long>(nums)));
        }
        // CR LF goes between lines only, never after the last one.
        if (i > 0) {
            out += "\r\n";
        }
        out += lines[i];
    }
    // The count is compared only after every line has passed, so a bad line is reported before a
    // wrong count.
    if (static_cast<int64_t>(lines.size()) != csize) {
        throw RequestError(format(texts::kSystemCount, static_cast<long long>(csize),
                                  static_cast<long long>(lines.size())));
    }
    return out;
}

SystemsController::SystemsController(CatalogueStore& store, Clock clock, RequestLimiter& limiter)
    : m_store(store), m_clock(std::move(clock)), m_limiter(limiter) {}

Handled SystemsController::list(const FormRequest& request) {
    auto clen = static_cast<int>(request.integer(field::kCombLen, 1, kMaxCombLen));
    auto maxNums = static_cast<int>(request.integer(field::kMaxNums, 1, kMaxNums));
    // required as for every list, though systems are open to everybody
    catalogue::Identity who = request.identity();
    std::vector<SystemRecord> list = m_store.systems(clen, maxNums);
    ReplyWriter w;
    for (const SystemRecord& r : list) {
        w.beginRow();
        w.number(element::kId, r.id);
        w.number(element::kNums, r.nums);
        w.number(element::kOlap, r.olap);
        w.number(element::kCSize, r.csize);
        w.base64(element::kTitle, r.title);
        w.base64(element::kDescr, r.descr);
        w.text(element::kAuthor, r.authorName);
        w.text(element::kOwnerMail, r.ownerMail);
        w.text(element::kUrl, r.url);
        w.text(element::kCreated, catalogue::formatUtc(r.created));
        w.number(element::kDownloads, r.downloads);
        // A lastDownload of 0 or less is sent as empty text instead of a date.
        w.text(element::kLastDownload,
               r.lastDownload > 0 ? catalogue::formatUtc(r.lastDownload) : std::string());
        w.number(element::kOwn, isOwner(r.ownerMail, r.ownerHwdid, who) ? 1 : 0);
    }
    return {w.finish(), "rows=" + std::to_string(list.size())};
}

Handled SystemsController::download(const FormRequest& request) {
    int64_t id = request.integer(field::kSystemId);
    // checked when sent; systems are open to everybody
    auto who = request.optionalIdentity();
    // Without an identity the installation is empty, so the limit and the downloader key rest on
    // the caller alone.
    std::string installation = who ? who->hwdid : std::string();
    m_limiter.admit(LimitedAction::Download, request.caller(), installation);
    // The store records the download at the clock's time and returns nothing when the id is
    // unknown, which becomes a not-found error.
    auto clist = m_store.downloadSystem(id, m_clock(), downloaderKey(request, installation));
    if (!clist) {
        notFound(id);
    }
    ReplyWriter w;
    w.beginRow();
    w.base64(element::kCList, *clist);
    return {w.finish(), "id=" + std::to_string(id)};
}

Handled SystemsController::put(const FormRequest& request) {
    // One request form serves both delete and publish. Both need a full identity.
    bool removing = readDeleteMode(request);
    int64_t id = request.integer(field::kSystemId);
    catalogue::Identity who = request.identity();
    return removing ? remove(id, who) : publish(request, id, who);
}

Handled SystemsController::remove(int64_t id, const catalogue::Identity& who) {
    auto record = m_store.findSystem(id);
    if (!record) {
        notFound(id);
    }
    // Only the owner, matched by mail and installation, may delete.
    if (!isOwner(record->ownerMail, record->ownerHwdid, who)) {
        throw RequestError(texts::kSystemNotOwner);
    }
    // A false result from deleteSystem is reported as not found as well.
    if (!m_store.deleteSystem(id)) {
        notFound(id);
    }
    return {singleNumber(element::kSystemNumber, 0), "deleted id=" + std::to_string(id)};
}

Handled SystemsController::publish(const FormRequest& request, int64_t id,
                                   const catalogue::Identity& who) {
    // checked as sent, before they are narrowed: 4294967301 is no length 5
    long long clen = request.integer(field::kCLen);
    long long nums = request.integer(field::kNums);
    long long olap = request.integer(field::kOlap);
    // The shape must satisfy 1 ≤ clen ≤ 10, clen ≤ nums ≤ 99 and 0 ≤ olap ≤ clen. For example clen
    // 6 with nums 5 is rejected.
    if (clen < 1 || clen > kMaxCombLen || nums < clen || nums > kMaxNums || olap < 0 ||
        olap > clen) {
        throw RequestError(format(texts::kSystemBadShape, clen, nums, olap));
    }
    SystemRecord record;
    record.clen = static_cast<int>(clen);
    record.nums = static_cast<int>(nums);
    record.olap = static_cast<int>(olap);
    // csize is not range-checked here; checkedCombinationList requires the line count to equal it.
    record.csize = request.integer(field::kCSize);
    record.title = std::string(trimBlanks(request.escaped(field::kTitle)));
    if (record.title.empty()) {
        throw RequestError(texts::kSystemNoTitle);
    }
    requireMaxChars(field::kTitle, record.title, catalogue::kMaxTitleChars);
    record.descr = request.escaped(field::kDescr, TextLines::Multi);
    std::string clist = checkedCombinationList(request.escapedBase64(field::kCList), record.clen,
                                               record.nums, record.csize);
    record.url = std::string(trimBlanks(request.plain(field::kUrl)));
    requireMaxChars(field::kUrl, record.url, kMaxUrlChars);
    // The publisher is checked only after every field has passed, so a malformed form is rejected
    // on its fields first.
    requirePublisher(who);
    record.authorName = who.name;
    record.ownerMail = who.mail;
    record.ownerHwdid = who.hwdid;
    record.lcid = who.lcid;
    record.appId = who.appId;
    record.appVer = who.appVer;
    record.created = m_clock();

    // An id of 0 or less publishes a new system; a positive id changes an existing one.
    if (id <= 0) {
        // The limiter is asked only once the form has passed every check.
        m_limiter.admit(LimitedAction::Publish, request.caller(), who.hwdid);
        claimMail(m_store, who, record.created);
        int64_t newId = m_store.insertSystem(record, clist);
        return {singleNumber(element::kSystemNumber, newId),
                "published id=" + std::to_string(newId)};
    }
    auto old = m_store.findSystem(id);
    if (!old) {
        notFound(id);
    }
    // On a change, ownership is checked before the limiter and the mail claim.
    if (!isOwner(old->ownerMail, old->ownerHwdid, who)) {
        throw RequestError(texts::kSystemNotOwner);
    }
    m_limiter.admit(LimitedAction::Publish, request.caller(), who.hwdid);
    claimMail(m_store, who, record.created);
    record.id = id;
    // updateSystem returning false is reported as not found, like a missing row.
    if (!m_store.updateSystem(record, clist)) {
        notFound(id);
    }
    return {singleNumber(element::kSystemNumber, id), "changed id=" + std::to_string(id)};
}

}  // namespace pentad::server
