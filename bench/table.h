#pragma once

#include "measure.h"

namespace bench {

// Prints every figure beside its references, with the median of the pair ratios and the target.
void printTable(const Results &results, int pairs, bool withBaseline);

} // namespace bench
