#pragma once
// Helpers for the strength-of-schedule tests.

#include <string>

namespace zlv {
class TWeightedWinLossRecord;
class TSosOptions;
} // namespace zlv

namespace zlv::test {

// Every count and weighted count of the two records is the same.
void ExpectSameRecord(const TWeightedWinLossRecord& a, const TWeightedWinLossRecord& b,
                      const std::string& where);

// Sets the six counting options from the bits of `mask`.
void SetCounting(TSosOptions& o, unsigned mask);

} // namespace zlv::test
