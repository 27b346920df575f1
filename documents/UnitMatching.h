#pragma once

#include "documents/MarkupUnits.h"

#include <vector>

namespace design {

// Lines two unit sequences up: for each unit of a, the index of the unit of
// b that stands for the same markup, or -1. The pairs keep their order in
// both sequences and are as many as can be found; text is lined up as whole
// runs first and character by character only where runs differ. A stretch
// that differs beyond a bounded effort is left unpaired.
std::vector<int> MatchUnits(const std::vector<MarkupUnit>& a, const std::vector<MarkupUnit>& b);

// The longest common subsequence of two key sequences as index pairs in
// order; a stretch that would cost more than about budget steps is given up.
std::vector<std::pair<int, int>> CommonSubsequence(const std::vector<quint64>& a,
                                                   const std::vector<quint64>& b, qint64 budget);

} // namespace design
