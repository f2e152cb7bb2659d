// SPDX-License-Identifier: GPL-3.0-or-later
#include "stakes/fair_draws.h"

#include <algorithm>

namespace pentad {
namespace {

// The SplitMix64 finaliser: a bijection of 64-bit words that spreads every
// input bit over the whole output.
uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

uint64_t fairSampleKey(uint64_t seed, uint64_t sample) {
    return mix(mix(seed) ^ sample);
}

uint32_t fairCombination(uint64_t sampleKey, int32_t draw) {
    __extension__ using Wide = unsigned __int128;
    constexpr uint64_t kRange = 100000;
    // 2^64 mod kRange: words whose product falls below it would make some
    // combinations likelier (Lemire's bounded draw); they are drawn again.
    constexpr uint64_t kThreshold = (0 - kRange) % kRange;
    uint64_t word = mix(sampleKey ^ static_cast<uint32_t>(draw));
    for (;;) {
        const Wide product = static_cast<Wide>(word) * kRange;
        if (static_cast<uint64_t>(product) >= kThreshold) {
            return static_cast<uint32_t>(product >> 64);
        }
        word = mix(word);
    }
}

uint32_t fairCombination(uint64_t seed, uint64_t sample, int32_t draw) {
    return fairCombination(fairSampleKey(seed, sample), draw);
}

uint32_t packCombination(uint32_t combination) {
    uint32_t packed = 0;
    for (int p = 4; p >= 0; --p) {
        packed |= (combination % 10) << (4 * p);
        combination /= 10;
    }
    return packed;
}

uint32_t packStake(const TNumberSet& stake) {
    const int n = std::clamp(stake.Count, 0, 5);
    uint32_t packed = 0;
    for (int p = 0; p < 5; ++p) {
        const uint32_t digit = p < n ? stake.Digits[static_cast<size_t>(p)] : 0xFu;
        packed |= (digit > 9 ? 0xFu : digit) << (4 * p);
    }
    return packed;
}

}  // namespace pentad
