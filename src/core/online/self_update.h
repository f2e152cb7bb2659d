// SPDX-License-Identifier: GPL-3.0-or-later
// The self-update: a small INI description on the update server names the
// version offered for each program file; when its build number is above the
// program's own, the package is fetched, checked against its CRC-32 and its
// Ed25519 signature, run in the work folder "SelfUpdate" of the program
// folder (where it leaves the new files), and the files are put in place
// over the program folder (see update_install.h). The program then needs a
// restart.
//
// Addresses that do not begin with "http://" or "https://" are file paths and
// are copied. Only a package whose signature verifies with a trusted key
// (update_signature.h) is run; names taken from the description (the package
// name and the Exec and Delete lists) must stay inside the work folder or the
// program folder. A copy the package manager updates refuses before any
// request (update_policy.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/http_client.h"
#include "online/update_description.h"
#include "online/update_signature.h"

namespace pentad {

class Shell;

// Names inside the program folder while an update runs.
inline constexpr const char* kUpdateInfName = "SelfUpdates.inf";
inline constexpr const char* kUpdateWorkFolder = "SelfUpdate";

// Result of an update run.
enum UpdateResult { kUpdateNothing = 0, kUpdateInstalled = 1, kUpdateFailed = 2 };

// What the search found: the entry and the text describing the new version.
struct UpdateOffer {
    TUpdateVersionData data;
    std::string descriptionText;
};

struct SelfUpdateSetup {
    std::string programFolder;  // the folder whose files are replaced
    std::string programName;    // the description section ("Pentad", "pentad-cli")
    std::string ownVersion;     // the program file's version
    std::string keysFolder;     // trusted keys; empty: update-keys of the program
    int language = 1049;        // interface language (locale identifier)
    HttpOptions http;           // certificates and deadlines of the requests
    int runLimitMs = 60000;     // longest run of the package and of each Exec file
};

class SelfUpdate {
public:
    // Asked with the offer; true installs it.
    using OfferFn = std::function<bool(const UpdateOffer&)>;

    SelfUpdate(Shell& shell, SelfUpdateSetup setup);

    // The whole run: search, offer, install. Silent mode keeps quiet when
    // nothing is found or the search fails; installation messages are
    // always shown. Returns an UpdateResult.
    int run(const std::string& address, bool silent, const OfferFn& offer);

    // The search alone (progress window, busy state). Empty when no update
    // is offered. Throws pentad::Error, before any request when this copy
    // may not update itself, no address is set or no key is trusted.
    std::optional<UpdateOffer> search(const std::string& address);

    // The installation alone (progress window, busy state). Throws
    // pentad::Error; the program folder then holds the files it had.
    void install(const UpdateOffer& offer);

    const SelfUpdateSetup& setup() const { return m_setup; }

private:
    // The trusted keys; throws when this copy may not update itself.
    UpdateKeys requireUpdatable() const;
    // A description (a small file) or, with RequestKind::Package, a package.
    void fetch(const std::string& address, const std::string& path,
               RequestKind kind = RequestKind::Service);
    std::string fetchDescriptionText(const std::string& address, const std::string& verId);
    void fetchPackage(const TUpdateVersionData& data, const std::string& packagePath);
    void runProgram(const std::string& path);
    void runList(const std::vector<std::string>& names);
    // Steps 7 to 11: the files put in place with the Exec lists run around it.
    void replaceFiles(const TUpdateVersionData& d);
    // Files of earlier installations left in the program folder.
    void removeLeftovers();

    Shell& m_shell;
    SelfUpdateSetup m_setup;
    std::string m_work;  // the work folder
};

}  // namespace pentad
