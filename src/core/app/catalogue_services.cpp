// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/catalogue_services.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "app/workspace.h"
#include "online/catalogue_protocol.h"
#include "online/catalogue_texts.h"
#include "online/http_client.h"
#include "online/installation_id.h"
#include "online/proxy_settings.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/interface_language.h"
#include "shell/program_version.h"
#include "shell/text_utils.h"

namespace pentad {
namespace {

// Splits at ';', trims each piece, drops empty ones and normalizes the rest. The loop runs while
// start <= size, so the piece after the last ';' is read: "a;" gives "a" and then an empty piece,
// which is skipped. "a; ;b" gives the normalized "a" and "b", and an empty text gives an empty
// vector.
std::vector<std::string> splitServers(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string item = trim(text.substr(start, end - start));
        if (!item.empty()) {
            out.push_back(normalizedServerAddress(item));
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

// lcid starts as the built-in language until a caller sets it; the shell is taken from the
// workspace once.
CatalogueServices::CatalogueServices(Workspace& workspace)
    : lcid(kBuiltInLanguage), m_ws(workspace), m_shell(workspace.shell()) {}

std::string CatalogueServices::address() const {
    // A set override is returned as it is, even when empty, and the ini file is not read.
    if (m_addressOverride) {
        return *m_addressOverride;
    }
    return trim(m_ws.ini().readString(kOnlineSection, texts::kCatalogueKey, ""));
}

std::string CatalogueServices::userName() const {
    return m_ws.ini().readString(kOnlineSection, texts::kUserNameKey, "");
}

std::string CatalogueServices::userMail() const {
    return m_ws.ini().readString(kOnlineSection, texts::kUserMailKey, "");
}

// Reads the secret, or creates one on first use and stores it, so this is not const. The Batch
// groups the writes made here.
std::string CatalogueServices::installationSecret() {
    IniFile& ini = m_ws.ini();
    std::string secret = trim(ini.readString(kOnlineSection, texts::kSecretKey, ""));
    if (!secret.empty()) {
        return secret;
    }
    secret = newInstallationSecret();
    IniFile::Batch batch(ini);
    ini.writeString(kOnlineSection, texts::kSecretKey, secret);
    // Earlier versions sent one identifier to every server. The server this
    // folder was set up with knows it already and may hold publications made
    // with it, so it keeps getting it.
    std::string earlier = trim(ini.readString(kOnlineSection, texts::kHwdIdKey, ""));
    std::string configured = trim(ini.readString(kOnlineSection, texts::kCatalogueKey, ""));
    // The legacy list is written only on this first creation, and only when both an earlier id and
    // a configured address exist. It then holds just the configured server.
    if (!earlier.empty() && !configured.empty()) {
        ini.writeString(kOnlineSection, texts::kLegacyServersKey,
                        normalizedServerAddress(configured));
    }
    return secret;
}

std::vector<std::string> CatalogueServices::legacyServers() const {
    return splitServers(m_ws.ini().readString(kOnlineSection, texts::kLegacyServersKey, ""));
}

// An empty address means the configured one. Calling installationSecret first lets a first-run
// setup write the legacy list before it is read. A listed server gets the earlier id, if one is
// stored; any other server gets an id derived from the secret and its normalized address.
std::string CatalogueServices::installationId(const std::string& address) {
    const std::string server = normalizedServerAddress(address.empty() ? this->address() : address);
    std::string secret = installationSecret();
    std::vector<std::string> legacy = legacyServers();
    if (std::find(legacy.begin(), legacy.end(), server) != legacy.end()) {
        std::string earlier = trim(m_ws.ini().readString(kOnlineSection, texts::kHwdIdKey, ""));
        if (!earlier.empty()) {
            return earlier;
        }
    }
    return perServerId(secret, server);
}

// Throws when no earlier id is stored. installationSecret runs first, so its first-use setup
// cannot later overwrite the list written here. The server is added once: a list "a" with address
// "b" becomes "a;b", and adding "a" again leaves it as it is.
void CatalogueServices::keepEarlierId(const std::string& address) {
    if (trim(m_ws.ini().readString(kOnlineSection, texts::kHwdIdKey, "")).empty()) {
        throw Error(texts::kNoEarlierId);
    }
    installationSecret();
    std::vector<std::string> legacy = legacyServers();
    const std::string server = normalizedServerAddress(address);
    if (std::find(legacy.begin(), legacy.end(), server) == legacy.end()) {
        legacy.push_back(server);
    }
    m_ws.ini().writeString(kOnlineSection, texts::kLegacyServersKey, join(legacy, ";"));
}

void CatalogueServices::setIdentity(const std::string& name, const std::string& mail) {
    // Both fields are written trimmed within one batch.
    IniFile::Batch batch(m_ws.ini());
    m_ws.ini().writeString(kOnlineSection, texts::kUserNameKey, trim(name));
    m_ws.ini().writeString(kOnlineSection, texts::kUserMailKey, trim(mail));
}

catalogue::Identity CatalogueServices::identity() {
    catalogue::Identity id;
    id.appId = std::string(catalogue::kPentadAppId);
    // The version of the program file, which an update stamps anew.
    id.appVer = programVersion();
    // The id depends on the current address, so a change of server can change hwdid.
    id.hwdid = installationId(address());
    id.name = userName();
    id.mail = userMail();
    id.lcid = lcid;
    return id;
}

// Throws before any request when no catalogue address is set. The options are captured by value,
// so the post function stays valid after this returns. identity() is built once per client and may
// create the secret.
CatalogueClient CatalogueServices::client() {
    const std::string root = address();
    if (root.empty()) {
        throw Error(texts::kNoCatalogueAddress);
    }
    HttpOptions options = m_ws.online().oneShotOptions();
    return CatalogueClient(root, identity(),
                           [options](const std::string& address, const std::string& body) {
                               return httpPostBody(address, body, options);
                           });
}

std::optional<std::vector<tScriptInfo>> CatalogueServices::loadScriptList(int filter) {
    OperationScope op(m_shell, texts::kCatalogueLoading);
    std::optional<std::vector<tScriptInfo>> out;
    // out is set only when the request returns. When client() or the request throws, it stays
    // nullopt, and that covers a missing address too.
    m_shell.guard(texts::kCatalogueListFailed, [&] { out = client().scriptList(filter); });
    return out;
}

bool CatalogueServices::downloadScript(int id) {
    OperationScope op(m_shell, texts::kScriptDownloading);
    std::string text;
    if (!m_shell.guard(texts::kScriptDownloadFailed, [&] { text = client().scriptText(id); })) {
        return false;
    }
    // Blank text returns false and leaves the scenario unchanged; otherwise the result of
    // ReplaceAll is returned.
    if (trim(text).empty()) {
        return false;
    }
    return m_ws.scenario().ReplaceAll(splitLines(text));
}

bool CatalogueServices::rateScript(int id, int value, const std::string& notes) {
    OperationScope op(m_shell, texts::kRateSending);
    return m_shell.guard(texts::kRateFailed, [&] { client().rate(id, value, notes); });
}

std::optional<bool> CatalogueServices::titleFree(int id, const std::string& title) {
    std::optional<bool> out;
    // The title is trimmed before it is sent; nullopt means the check did not complete.
    m_shell.guard(texts::kTitleCheckFailed, [&] { out = client().titleFree(id, trim(title)); });
    return out;
}

// problem is cleared first and set only for the three rejections. When the title check fails, the
// result is false with problem empty. The author is checked after the server request, so a missing
// author still costs one request.
bool CatalogueServices::acceptScriptData(const tScriptData& data, std::string& problem) {
    problem.clear();
    if (trim(data.Title).empty()) {
        problem = texts::kTitleRequired;
        return false;
    }
    std::optional<bool> free = titleFree(data.Id, data.Title);
    if (!free) {
        return false;
    }
    if (!*free) {
        problem = texts::kTitleTaken;
        return false;
    }
    if (trim(data.AuthorName).empty()) {
        problem = texts::kAuthorRequired;
        return false;
    }
    return true;
}

int CatalogueServices::putScript(const tScriptData& data) {
    OperationScope op(m_shell, texts::kScriptSaving);
    // Stays -1 when the request does not complete; the scenario lines are sent joined with CRLF.
    int id = -1;
    m_shell.guard(texts::kScriptPutFailed, [&] {
        id = client().putScript(data, join(m_ws.scenario().lines(), "\r\n"));
    });
    return id;
}

bool CatalogueServices::deleteScript(const tScriptData& data) {
    OperationScope op(m_shell, texts::kScriptDeleting);
    int answer = -1;
    m_shell.guard(texts::kScriptDeleteFailed, [&] { answer = client().deleteScript(data); });
    // Only a server answer of 0 counts as deleted; -1 stays when the request fails.
    return answer == 0;
}

std::optional<std::vector<tScriptRate>> CatalogueServices::loadRates(int id) {
    OperationScope op(m_shell, texts::kRatesLoading);
    std::optional<std::vector<tScriptRate>> out;
    m_shell.guard(texts::kRatesFailed, [&] { out = client().scriptRates(id); });
    return out;
}

bool CatalogueServices::systemDownloaded(const tSystemInfo& system) const {
    // Ids of 0 or less never count as downloaded, and that includes the -1 placeholder from
    // LoadSystemList.
    return system.Id > 0 && fileExists(SystemFileName(m_ws.folder(), system));
}

bool CatalogueServices::systemCurrent(const tSystemInfo& system) const {
    struct stat st {};
    if (system.Id <= 0 || ::stat(SystemFileName(m_ws.folder(), system).c_str(), &st) != 0) {
        return false;
    }
    // the file's time is written from Created as storeLocalSystem does
    const long long expected = std::llround((system.Created - 25569.0) * 86400.0);
    return std::llabs(static_cast<long long>(st.st_mtime) - expected) <= 1;
}

// On failure this returns nullopt. An empty list gets one placeholder with Id -1 and the
// empty-list text as its title. Systems that are downloaded but out of date are fetched again, and
// each DownloadSystem result is ignored.
std::optional<std::vector<tSystemInfo>> CatalogueServices::LoadSystemList() {
    std::optional<std::vector<tSystemInfo>> out;
    if (!m_shell.guard(texts::kSystemListFailed, [&] { out = client().systemList(); })) {
        return std::nullopt;
    }
    if (out->empty()) {
        tSystemInfo placeholder;
        placeholder.Id = -1;
        placeholder.Title = texts::kSystemListEmpty;
        out->push_back(placeholder);
        return out;
    }
    for (const tSystemInfo& system : *out) {
        if (systemDownloaded(system) && !systemCurrent(system)) {
            DownloadSystem(system);
        }
    }
    return out;
}

std::optional<std::string> CatalogueServices::FetchSystemList(const tSystemInfo& system) {
    StatusTextScope status(m_shell, format(texts::kSystemLoading, system.Title));
    std::optional<std::string> out;
    // Formatting with "%s" as the last argument leaves a literal "%s" in the text given to guard.
    // The c_str pointer stays valid until the whole call ends.
    m_shell.guard(format(texts::kSystemFetchFailed, system.Id, std::string("%s")).c_str(),
                  [&] { out = client().systemCList(system.Id); });
    return out;
}

// Trailing blank lines are dropped before the line count is compared with CSize; a mismatch throws
// inside the guard, so nothing is stored. For example, CSize 3 with "a\nb\nc\n\n" keeps a, b and c
// and passes. Success also needs the file to exist afterwards.
bool CatalogueServices::DownloadSystem(const tSystemInfo& system) {
    std::optional<std::string> list = FetchSystemList(system);
    if (!list) {
        return false;
    }
    return m_shell.guard(format(texts::kSystemFetchFailed, system.Id, std::string("%s")).c_str(),
                         [&] {
                             std::vector<std::string> lines = splitLines(*list);
                             while (!lines.empty() && trim(lines.back()).empty()) {
                                 lines.pop_back();
                             }
                             if (static_cast<int>(lines.size()) != system.CSize) {
                                 throw Error(format(texts::kSystemCountMismatch,
                                                    static_cast<int>(lines.size()), system.CSize));
                             }
                             tSystemData data;
                             data.Info = system;
                             data.CList = join(lines, "\r\n");
                             storeLocalSystem(m_ws.folder(), data);
                         }) &&
           systemDownloaded(system);
}

// remove chooses the status text for a delete or a save. The result is -1 when the request fails;
// otherwise it is the server's answer.
int CatalogueServices::PutSystem(const tSystemData& data, bool remove) {
    StatusTextScope status(
        m_shell, format(remove ? texts::kSystemDeleting : texts::kSystemSaving, data.Info.Title));
    int answer = -1;
    if (!m_shell.guard(
            format(texts::kSystemPutFailed, data.Info.Id, std::string("%s")).c_str(),
            [&] { answer = client().putSystem(data, remove); })) {
        return -1;
    }
    return answer;
}

}  // namespace pentad
