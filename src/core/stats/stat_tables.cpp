// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/stat_tables.h"

#include <cmath>
#include <tuple>

namespace pentad {
namespace {

// Coefficients as map keys: a NaN (which no comparison orders) sorts after
// every number and equals every other NaN.
std::pair<bool, long double> orderable(long double v) {
    return std::isnan(v) ? std::pair{true, 0.0L} : std::pair{false, v};
}

}  // namespace

bool StatTableKey::operator<(const StatTableKey& o) const {
    auto tied = [](const StatTableKey& k) {
        return std::make_tuple(k.cls, k.variant, k.length, k.lastIndex, k.sorted, k.norms,
                               k.totalLine, orderable(k.coefficients[0]),
                               orderable(k.coefficients[1]), orderable(k.coefficients[2]),
                               k.percents, k.absValues);
    };
    return tied(*this) < tied(o);
}

}  // namespace pentad
