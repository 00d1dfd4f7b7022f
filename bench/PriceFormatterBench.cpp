#include "game/services/PriceFormatter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using Services::PriceFormatter;

// 1 to 1e300 in steps of a third of a decade, with a varied mantissa, so every step of the
// format (plain, K, M, two-letter suffixes) is hit in proportion to its span.
std::vector<double> Magnitudes() {
    std::vector<double> out;
    for (int i = 0; i <= 900; ++i) out.push_back(std::pow(10.0, i / 3.0) * (1.0 + 0.137 * (i % 7)));
    return out;
}

void BM_FormatPrice(benchmark::State& state) {
    const bool fixed = state.range(0) != 0;
    const std::vector<double> prices = Magnitudes();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PriceFormatter::FormatPrice(prices[i], fixed, PriceFormatter::English));
        if (++i == prices.size()) i = 0;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_FormatPrice)->Arg(0)->Arg(1)->ArgName("fixed");

// Below 1000: the "n0" and "0.00" forms the counters show most.
void BM_FormatPriceSmall(benchmark::State& state) {
    double price = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PriceFormatter::FormatPrice(price, false, PriceFormatter::English));
        price = price < 999 ? price + 1.25 : 0.5;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_FormatPriceSmall);

}  // namespace
