// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a copy of the program may update itself at all. A build made
// without the self-update (the Debian package) and a copy installed under a
// system prefix are updated by the system's package manager, never by the
// program: they make no update request and run no package.
#pragma once

#include <string>

#if !defined(PENTAD_SELF_UPDATE)
#error "PENTAD_SELF_UPDATE is set by the build (the option of the same name)"
#endif

namespace pentad {

// The self-update is part of this build.
inline constexpr bool kSelfUpdateBuiltIn = PENTAD_SELF_UPDATE != 0;

// "" when the copy in `programDir` may update itself; otherwise the text
// that says the system's package manager updates it.
std::string selfUpdateRefusal(const std::string& programDir);

}  // namespace pentad
