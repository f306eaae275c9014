#pragma once

#include <vector>

namespace bench {

// A sample's median and range.
struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
};

Summary summarize(std::vector<double> values);

// The value below which `fraction` of the sample lies (nearest rank), e.g. 0.99 for p99.
double percentile(std::vector<double> values, double fraction);

// The ratios of paired values, a[i] / b[i].
std::vector<double> pairRatios(const std::vector<double> &a, const std::vector<double> &b);

} // namespace bench
