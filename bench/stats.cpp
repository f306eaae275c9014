/*
 * Sample statistics for the bench: median and range, nearest-rank percentile and pairwise ratios.
 * The samples are taken by value, so sorting leaves the caller's vectors as they were.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bench {

Summary summarize(std::vector<double> values)
{
    if (values.empty())
        throw std::runtime_error("no measurements to summarize");
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: {1, 2, 4, 8} gives (2 + 4) / 2 = 3.
    const double median
        = values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        throw std::runtime_error("no measurements for a percentile");
    std::sort(values.begin(), values.end());
    // For 0.99 of 100 values the rank is 99, the 99th smallest. The clamp turns rank 0 into the
    // smallest value.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * values.size()));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::vector<double> pairRatios(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> ratios;
    // Pairs stop at the shorter vector, and the longer one's extra values are dropped.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ratios.push_back(a[i] / b[i]);
    return ratios;
}

} // namespace bench
