// SPDX-License-Identifier: GPL-3.0-or-later
// The fair draws of the comparison with chance. Sample s of seed k redraws
// draw number d as one of the 100 000 combinations, uniformly, from a
// counter-based generator: the combination depends on (k, s, d) alone, so a
// sample comes out the same on any thread, in any order, whatever other
// draws are asked for, on any machine and with any library version.
#pragma once

#include <cstdint>

#include "game/records.h"

namespace pentad {

// The combination (0 .. 99 999, position 1 the highest digit) that fair
// draw `draw` of sample `sample` gets under `seed`.
uint32_t fairCombination(uint64_t seed, uint64_t sample, int32_t draw);

// The same in two steps, for a sample that redraws many draws: the key of
// the sample, then the combination of each draw under that key.
uint64_t fairSampleKey(uint64_t seed, uint64_t sample);
uint32_t fairCombination(uint64_t sampleKey, int32_t draw);

// Digits packed one per four bits, position 1 in the lowest. A position a
// stake does not have (or a digit above 9) holds 0xF, which no draw digit
// equals.
uint32_t packCombination(uint32_t combination);
uint32_t packStake(const TNumberSet& stake);

// Positions where the packed stake and the packed draw hold the same digit.
inline int packedMatches(uint32_t stake, uint32_t draw) {
    uint32_t x = stake ^ draw;
    x = (x | (x >> 1) | (x >> 2) | (x >> 3)) & 0x11111u;  // one bit per differing position
    // The multiplication adds the five bits up in bits 16..19 (the plain
    // x86-64 instruction set has no population count).
    return 5 - static_cast<int>(((x * 0x11111u) >> 16) & 0xFu);
}

}  // namespace pentad
