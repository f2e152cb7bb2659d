// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/update_policy.h"

#include "online/update_texts.h"
#include "shell/data_folder.h"

namespace pentad {

// Refuses when the build lacks the self-update or installedShareFolder finds a share folder for
// programDir. An empty result allows it.
std::string selfUpdateRefusal(const std::string& programDir) {
    if (!kSelfUpdateBuiltIn || !installedShareFolder(programDir).empty()) {
        return texts::kUpdateByPackageManager;
    }
    return std::string();
}

}  // namespace pentad
