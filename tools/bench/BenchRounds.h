// Figures taken in rounds: each round runs every measurement for a short
// slice, one after the other and every other round in the reverse order, so
// that a change in the machine's load falls on all of them alike and none
// is always the one that follows another. A figure is the median of its
// rounds, printed with their range; a ratio is taken within each round.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct TSpread {
    double median = 0;
    double least = 0;
    double most = 0;
};

[[maybe_unused]] TSpread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return TSpread{};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return TSpread{median, values.front(), values.back()};
}

// Each slice's figure over the rounds: figures[slice][round].
[[maybe_unused]] std::vector<std::vector<double>> FiguresInRounds(const std::vector<std::function<double()>>& slices,
                                                                  int rounds)
{
    std::vector<std::vector<double>> figures(slices.size(), std::vector<double>(size_t(rounds)));
    for (int round = 0; round < rounds; ++round) {
        for (size_t step = 0; step < slices.size(); ++step) {
            const size_t n = round % 2 == 0 ? step : slices.size() - 1 - step;
            figures[n][size_t(round)] = slices[n]();
        }
    }
    return figures;
}

// Round by round, a / b.
[[maybe_unused]] TSpread RatioSpread(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (size_t n = 0; n < a.size(); ++n)
        ratios.push_back(b[n] > 0 ? a[n] / b[n] : 0.0);
    return SpreadOf(ratios);
}

} // namespace
