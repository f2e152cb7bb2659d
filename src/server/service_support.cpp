// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/service_support.h"

#include <ctime>

#include "online/catalogue_protocol.h"
#include "server/form_request.h"
#include "server/server_texts.h"
#include "server/text_keys.h"
#include "shell/error.h"

namespace pentad::server {

namespace {

// Only A to Z are folded; the bytes of UTF-8 letters are left as they are, so identifiers that
// differ only in non-ASCII case stay distinct.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

Clock systemClock() {
    // std::time gives seconds since 1970, cast to the int64_t the Clock type returns.
    return [] { return static_cast<int64_t>(std::time(nullptr)); };
}

// Pentad's identifier is added at construction, so nameOf resolves it without any call to add.
AppNames::AppNames() { add(catalogue::kPentadAppId, catalogue::kPentadAppName); }

void AppNames::add(std::string_view appId, std::string_view name) {
    // The key is trimmed and lowered, so " ABC " and "abc" land on one entry; a later add with the
    // same key replaces the name.
    m_names[lowerAscii(trimBlanks(appId))] = std::string(name);
}

std::string AppNames::nameOf(std::string_view appId) const {
    auto it = m_names.find(lowerAscii(trimBlanks(appId)));
    // An unknown identifier comes back exactly as given, blanks included.
    return it != m_names.end() ? it->second : std::string(appId);
}

bool sameAppId(std::string_view a, std::string_view b) {
    return lowerAscii(trimBlanks(a)) == lowerAscii(trimBlanks(b));
}

bool readDeleteMode(const FormRequest& request) {
    long long mode = request.integer(catalogue::field::kDeleteMode);
    if (mode != 0 && mode != 1) {
        throw RequestError(format(texts::kBadDeleteMode, mode));
    }
    return mode == 1;
}

void requirePublisher(const catalogue::Identity& who) {
    // Checks run in this order, so a request lacking both installation and mail gets
    // kNoInstallation.
    if (who.hwdid.empty()) {
        throw RequestError(texts::kNoInstallation);
    }
    if (who.mail.empty()) {
        throw RequestError(texts::kNoMail);
    }
    if (who.name.empty()) {
        throw RequestError(texts::kNoAuthor);
    }
}

void requireOwnMail(CatalogueStore& store, const catalogue::Identity& who) {
    // An empty mail passes here; for publications requirePublisher is what refuses it.
    if (who.mail.empty()) {
        return;
    }
    std::string owner = store.mailOwner(foldKey(who.mail));
    // A mail with no owner yet passes without being recorded; only claimMail records one. The
    // stored owner is an installation key (migrateToV2 writes keys), so who.hwdid must be in that
    // same form for the match.
    if (!owner.empty() && owner != who.hwdid) {
        throw RequestError(format(texts::kMailTaken, who.mail));
    }
}

void claimMail(CatalogueStore& store, const catalogue::Identity& who, int64_t now) {
    // The store records the mail only while it is free and returns false when another installation
    // holds it.
    if (!store.claimMail(foldKey(who.mail), who.hwdid, now)) {
        throw RequestError(format(texts::kMailTaken, who.mail));
    }
}

std::string downloaderKey(const FormRequest& request, const std::string& installationKey) {
    // The installation key wins; the address key is used only when the installation key is empty.
    return !installationKey.empty() ? installationKey
                                    : request.keys().addressKey(request.caller().address);
}

bool isOwner(std::string_view ownerMail, std::string_view ownerHwdid,
             const catalogue::Identity& who) {
    // An identity with an empty installation or mail never owns anything, even an entry whose
    // stored owner fields are empty.
    return !who.hwdid.empty() && !who.mail.empty() && who.hwdid == ownerHwdid &&
           foldKey(who.mail) == foldKey(ownerMail);
}

}  // namespace pentad::server
