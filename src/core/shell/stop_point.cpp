// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/stop_point.h"

#include <atomic>
#include <cstdlib>
#include <signal.h>
#include <string>
#include <string_view>

#include "shell/text_utils.h"

namespace pentad {
namespace {

struct Target {
    std::string name;
    // The count is the pass on which to stop.
    long long count = 0;  // 0: no step is watched
};

Target readTarget() {
    Target t;
    const char* value = std::getenv("PENTAD_STOP_AT");
    if (value == nullptr) {
        return t;
    }
    std::string_view text(value);
    // The last colon is used, so a name may itself hold colons: "a:b:3" watches "a:b" on its third
    // pass. A bad or non-positive count, or an empty name, switches watching off.
    const size_t colon = text.rfind(':');
    long long count = 1;
    if (colon != std::string_view::npos &&
        (!parseInteger(text.substr(colon + 1), count) || count < 1)) {
        return t;
    }
    t.name = std::string(text.substr(0, colon));
    t.count = t.name.empty() ? 0 : count;
    return t;
}

}  // namespace

void stopPoint(const char* name) {
    // The variable is read once, on the first call; later changes to the environment have no
    // effect.
    static const Target target = readTarget();
    static std::atomic<long long> passed{0};
    if (target.count == 0 || target.name != name) {
        return;
    }
    // fetch_add keeps the count exact across threads, so exactly one pass, the N-th, stops the
    // process.
    if (passed.fetch_add(1) + 1 == target.count) {
        ::raise(SIGSTOP);
    }
}

}  // namespace pentad
