// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/catalogue_client.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include "online/catalogue_codecs.h"
#include "online/catalogue_protocol.h"
#include "online/catalogue_reply.h"
#include "online/catalogue_texts.h"
#include "shell/text_cut.h"
#include "shell/error.h"
#include "shell/text_utils.h"

namespace pentad {
namespace {

namespace element = catalogue::element;
using catalogue::ReplyRow;

constexpr double kUnixEpochDay = 25569.0;   // 1970-01-01 as a DateTime
constexpr double kSecondsPerDay = 86400.0;

// The rows of a reply; the first refusal fails the request.
std::vector<ReplyRow> rowsOf(std::string_view reply) {
    // Every row is checked before any is returned, so a refusal in any row, not only the first,
    // discards the whole reply.
    std::vector<ReplyRow> rows = catalogue::readReply(reply);
    for (const ReplyRow& row : rows) {
        std::string refusal = row.error();
        if (!refusal.empty()) {
            throw Error(refusal);
        }
    }
    return rows;
}

// An integer element that fits the 32 bits of the catalogue's fields; a
// larger one would otherwise wrap around into another id or count.
std::optional<int32_t> int32Field(const ReplyRow& row, std::string_view name) {
    // A missing element, a non-integer and a value outside int32 all give nullopt; 4294967297
    // gives nullopt instead of wrapping to 1.
    std::optional<long long> v = row.intField(name);
    if (!v || *v < std::numeric_limits<int32_t>::min() ||
        *v > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*v);
}

int32_t intOr(const ReplyRow& row, std::string_view name, int32_t fallback) {
    // The fallback covers a missing element and an out-of-range value alike.
    return int32Field(row, name).value_or(fallback);
}

// An element that must hold an integer.
int32_t requiredInt(const ReplyRow& row, std::string_view name) {
    std::optional<int32_t> v = int32Field(row, name);
    if (!v) {
        // The message carries the raw element text and the element's name.
        throw Error(format(texts::kNotInteger, row.field(name), std::string(name)));
    }
    return *v;
}

// "<rating_avg>": only "-", digits and one decimal point ("." or ",") count.
double ratingOf(const std::string& text) {
    // Other characters are dropped, so "4,5" reads as 4.5 and " 4.3 stars" as 4.3; text with no
    // leading number, empty text included, gives 0.
    std::string kept;
    for (char c : text) {
        if (c == '-' || (c >= '0' && c <= '9')) {
            kept += c;
        } else if (c == '.' || c == ',') {
            kept += '.';
        }
    }
    double value = 0;
    // from_chars reads the longest number at the start of kept, so "1.2.3" gives 1.2.
    auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
    (void)end;
    return ec == std::errc() ? value : 0.0;
}

bool sameNoCaseText(std::string_view a, std::string_view b) {
    // Equal length plus a case-insensitive match at offset 0 amounts to equality that ignores
    // case.
    return a.size() == b.size() && findNoCase(a, b) == 0;
}

// Whether the row is the user's own: the server says so, or (a server that
// does not) the mail is the user's.
bool ownRow(const ReplyRow& row, const std::string& ownerMail, const std::string& myMail) {
    // An own element that is present decides even when it says 0; only its absence falls back to
    // the mail, and an empty myMail never matches.
    if (row.has(element::kOwn)) {
        return intOr(row, element::kOwn, 0) > 0;
    }
    return !myMail.empty() && sameNoCaseText(ownerMail, myMail);
}

}  // namespace

DateTime unixSecondsToLocal(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r converts to local calendar fields; the result is the encoded date plus the time
    // of day as a fraction, with a date part of 0 when encodeDate refuses the fields.
    localtime_r(&t, &local);
    std::optional<DateTime> d = encodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return (d ? *d : 0) + encodeTime(local.tm_hour, local.tm_min, local.tm_sec);
}

int64_t localToUnixSeconds(DateTime value) {
    int year = 0;
    int month = 0;
    int day = 0;
    decodeDate(value, year, month, day);
    // The fractional part is rounded to whole seconds: a value ending in .75 gives 64800, that is
    // 18:00:00.
    const long long daySeconds =
        std::llround((value - std::floor(value)) * kSecondsPerDay);
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = static_cast<int>(daySeconds / 3600);
    local.tm_min = static_cast<int>(daySeconds / 60 % 60);
    local.tm_sec = static_cast<int>(daySeconds % 60);
    // -1 lets mktime decide whether daylight saving applies to that local time.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    // When mktime reports failure, the value is read as days since kUnixEpochDay in UTC: 25570.5
    // gives 129600 seconds.
    if (t == static_cast<std::time_t>(-1)) {
        return static_cast<int64_t>(std::llround((value - kUnixEpochDay) * kSecondsPerDay));
    }
    return static_cast<int64_t>(t);
}

DateTime replyDateToLocal(std::string_view text) {
    // Surrounding blanks are trimmed; text that parseUtc rejects gives 0.
    std::optional<int64_t> seconds = catalogue::parseUtc(trim(text));
    return seconds ? unixSecondsToLocal(*seconds) : 0;
}

std::string catalogueDateText(DateTime value) {
    // Zero and negative values mean no date and give an empty text.
    if (value <= 0) {
        return std::string();
    }
    int year = 0;
    int month = 0;
    int day = 0;
    decodeDate(value, year, month, day);
    // The time comes from the rounded seconds of the fraction: .25 gives 21600, written as
    // 06:00:00.
    const long long daySeconds = std::llround((value - std::floor(value)) * kSecondsPerDay);
    return format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", year, month, day,
                  static_cast<int>(daySeconds / 3600), static_cast<int>(daySeconds / 60 % 60),
                  static_cast<int>(daySeconds % 60));
}

std::vector<tScriptInfo> readScriptList(std::string_view reply, const std::string& myMail,
                                        const std::string& myAppId, int myLcid) {
    std::vector<ReplyRow> rows = rowsOf(reply);
    std::vector<tScriptInfo> out;
    out.reserve(rows.size());
    for (const ReplyRow& row : rows) {
        tScriptInfo s;
        // A missing or non-integer element falls back to a default; for the language that default
        // is the caller's myLcid, not 0.
        s.Id = intOr(row, element::kId, 0);
        s.AuthorName = row.field(element::kAuthorName);
        s.AuthorMail = row.field(element::kAuthorMail);
        s.Lcid = intOr(row, element::kLcid, myLcid);
        s.AppName = row.field(element::kAppName);
        s.AppVer = row.field(element::kAppVer);
        s.UniApps = intOr(row, element::kUniApps, 0) > 0;
        s.Public = intOr(row, element::kPublic, 0) > 0;
        s.Created = replyDateToLocal(row.field(element::kCreated));
        s.RatingAvg = ratingOf(row.field(element::kRatingAvg));
        s.RatingCnt = intOr(row, element::kRatingCnt, 0);
        s.RatingYou = intOr(row, element::kRatingYou, 0);
        s.Downloads = intOr(row, element::kDownloads, 0);
        s.LastDownload = replyDateToLocal(row.field(element::kLastDownload));
        s.Title = row.base64Field(element::kTitle);
        s.Descr = row.base64Field(element::kDescr);
        // Mine relies on the author mail read above; Compatible holds for universal entries or
        // when the row's app id equals myAppId ignoring case.
        s.Mine = ownRow(row, s.AuthorMail, myMail);
        s.Compatible = s.UniApps || sameNoCaseText(row.field(element::kAppGuid), myAppId);
        s.MineCompatible = s.Mine && s.Compatible;
        out.push_back(std::move(s));
    }
    return out;
}

std::string readScriptText(std::string_view reply) {
    for (const ReplyRow& row : rowsOf(reply)) {
        // Only a row whose text begins with "<script>", in any case, supplies the scenario; once
        // one does, later rows are not looked at.
        if (findNoCase(row.text(), "<script>") == 0) {
            return row.base64Field(element::kScript);
        }
    }
    return std::string();
}

long long readAnswer(std::string_view reply, std::string_view name) {
    std::vector<ReplyRow> rows = rowsOf(reply);
    // Only the first row is consulted; an empty reply throws kNoAnswer.
    if (rows.empty()) {
        throw Error(texts::kNoAnswer);
    }
    return requiredInt(rows.front(), name);
}

std::vector<tScriptRate> readScriptRates(std::string_view reply) {
    std::vector<tScriptRate> out;
    for (const ReplyRow& row : rowsOf(reply)) {
        tScriptRate r;
        r.Name = row.field(element::kAuthorName);
        // A missing or non-integer rate reads as 0.
        r.Rate = intOr(row, element::kRate, 0);
        r.Created = replyDateToLocal(row.field(element::kCreated));
        r.AppName = row.field(element::kAppName);
        r.AppVer = row.field(element::kAppVer);
        r.Notes = row.field(element::kNotes);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<tSystemInfo> readSystemList(std::string_view reply, const std::string& myMail) {
    std::vector<tSystemInfo> out;
    for (const ReplyRow& row : rowsOf(reply)) {
        tSystemInfo s;
        // These four elements are required, so one malformed row throws and no list is returned.
        s.Id = requiredInt(row, element::kId);
        s.Nums = static_cast<uint8_t>(requiredInt(row, element::kNums));
        s.Olap = static_cast<uint8_t>(requiredInt(row, element::kOlap));
        s.CSize = requiredInt(row, element::kCSize);
        s.Title = row.base64Field(element::kTitle);
        s.Descr = row.base64Field(element::kDescr);
        s.Author = row.field(element::kAuthor);
        s.OwnerMail = row.field(element::kOwnerMail);
        s.URL = row.field(element::kUrl);
        s.Created = replyDateToLocal(row.field(element::kCreated));
        s.Downloads = intOr(row, element::kDownloads, 0);
        s.LastDownload = replyDateToLocal(row.field(element::kLastDownload));
        s.Mine = ownRow(row, s.OwnerMail, myMail);
        out.push_back(std::move(s));
    }
    return out;
}

std::string readSystemCList(std::string_view reply) {
    for (const ReplyRow& row : rowsOf(reply)) {
        // Rows without a clist, or whose clist decodes to empty text, are skipped.
        std::string list = row.base64Field(element::kCList);
        if (!list.empty()) {
            return list;
        }
    }
    return std::string();
}

int readSystemNumber(std::string_view reply) {
    for (const ReplyRow& row : rowsOf(reply)) {
        std::optional<int32_t> v = int32Field(row, element::kSystemNumber);
        // Negative numbers are skipped like missing ones, so -1 means no row gave a usable number.
        if (v && *v >= 0) {
            return *v;
        }
    }
    return -1;
}

CatalogueClient::CatalogueClient(std::string address, catalogue::Identity identity, Poster poster)
    : m_address(std::move(address)), m_identity(std::move(identity)), m_poster(std::move(poster)) {
    while (!m_address.empty() && m_address.back() == '/') {
        m_address.pop_back();
    }
}

std::string CatalogueClient::post(std::string_view path, const catalogue::Form& form) const {
    // The poster may throw on a network failure; nothing here catches it.
    return m_poster(m_address + std::string(path), form.body());
}

catalogue::Identity CatalogueClient::authorIdentity(const std::string& name, int lcid) const {
    // The result copies the client's identity and replaces only the name and language; mail, app
    // id and the rest stay the client's.
    catalogue::Identity id = m_identity;
    id.name = name;
    id.lcid = lcid;
    return id;
}

std::vector<tScriptInfo> CatalogueClient::scriptList(int filter) const {
    // The client's own mail, app id and language are what readScriptList compares each row
    // against.
    return readScriptList(post(catalogue::kScriptListPath,
                               catalogue::scriptListForm(filter, m_identity)),
                          m_identity.mail, m_identity.appId, m_identity.lcid);
}

std::string CatalogueClient::scriptText(int id) const {
    return readScriptText(
        post(catalogue::kScriptDataPath, catalogue::scriptDataForm(id, &m_identity)));
}

int CatalogueClient::rate(int id, int value, const std::string& notes) const {
    const long long code =
        readAnswer(post(catalogue::kScriptRatePath,
                        catalogue::scriptRateForm(id, value, notes, m_identity)),
                   element::kResCode);
    // A negative result code becomes an error that carries the code; zero and above are returned.
    if (code < 0) {
        throw Error(format(texts::kReturnCode, static_cast<int>(code)));
    }
    return static_cast<int>(code);
}

bool CatalogueClient::titleFree(int id, const std::string& title) const {
    // Only ret_code 0 means free, and any other number means taken; a missing or non-integer code
    // throws.
    return readAnswer(post(catalogue::kScriptTitlePath, catalogue::scriptTitleForm(id, title)),
                      element::kRetCode) == 0;
}

namespace {

// These are the properties shared by the put and delete forms; putScript alone adds the script
// text.
catalogue::ScriptPublication publicationOf(const tScriptData& data) {
    catalogue::ScriptPublication p;
    p.id = data.Id;
    p.uniApps = data.UniApps;
    p.isPublic = data.Public;
    p.title = data.Title;
    p.descr = data.Descr;
    return p;
}

}  // namespace

int CatalogueClient::putScript(const tScriptData& data, const std::string& scriptText) const {
    catalogue::ScriptPublication p = publicationOf(data);
    // The author name and language of data replace the client's in the identity sent with the
    // publication.
    p.script = scriptText;
    return static_cast<int>(
        readAnswer(post(catalogue::kScriptPutPath,
                        catalogue::scriptPutForm(p, authorIdentity(data.AuthorName, data.Lcid))),
                   element::kScriptNumber));
}

int CatalogueClient::deleteScript(const tScriptData& data) const {
    // Deletion goes to the same path as publishing, with the delete form, and its answer is read
    // from the same id_scripts element.
    return static_cast<int>(readAnswer(
        post(catalogue::kScriptPutPath,
             catalogue::scriptDeleteForm(publicationOf(data),
                                         authorIdentity(data.AuthorName, data.Lcid))),
        element::kScriptNumber));
}

std::vector<tScriptRate> CatalogueClient::scriptRates(int id) const {
    return readScriptRates(
        post(catalogue::kScriptRatesPath, catalogue::scriptRatesForm(id, &m_identity)));
}

std::vector<tSystemInfo> CatalogueClient::systemList() const {
    return readSystemList(post(catalogue::kSystemListPath, catalogue::systemListForm(m_identity)),
                          m_identity.mail);
}

std::string CatalogueClient::systemCList(int id) const {
    return readSystemCList(
        post(catalogue::kSystemDataPath, catalogue::systemDataForm(id, &m_identity)));
}

int CatalogueClient::putSystem(const tSystemData& data, bool remove) const {
    catalogue::SystemPublication p;
    // A negative id is sent as 0.
    p.id = data.Info.Id < 0 ? 0 : data.Info.Id;
    p.nums = data.Info.Nums;
    p.olap = data.Info.Olap;
    p.title = data.Info.Title;
    p.descr = data.Info.Descr;
    p.csize = data.Info.CSize;
    p.clist = data.CList;
    p.url = data.Info.URL;
    catalogue::Identity who = m_identity;
    who.name = data.Info.Author;
    // The owner mail replaces the client's only when data has one; the author name always replaces
    // it.
    if (!data.Info.OwnerMail.empty()) {
        who.mail = data.Info.OwnerMail;
    }
    return readSystemNumber(
        post(catalogue::kSystemPutPath, catalogue::systemPutForm(p, who, remove)));
}

tScriptData scriptDataOf(const tScriptInfo& s) {
    // Only the editable fields are copied; mail, ratings, dates and the computed flags stay
    // behind.
    tScriptData d;
    d.Id = s.Id;
    d.AuthorName = s.AuthorName;
    d.Lcid = s.Lcid;
    d.UniApps = s.UniApps;
    d.Public = s.Public;
    d.Title = s.Title;
    d.Descr = s.Descr;
    return d;
}

}  // namespace pentad
