// What every keystroke in an amount box pays: reading the typed text and
// writing it back grouped, beside the bare floor of printing the integer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"

namespace {

void FormatAmount(benchmark::State& state) {
    double value = 123456789012.0;
    for (auto _ : state) {
        std::string text = vb::Format(value, "###,###,###,##0");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatAmount);

void FormatSignedAmount(benchmark::State& state) {
    double value = -123456789.0;
    for (auto _ : state) {
        std::string text = vb::Format(value, "###,###,###,##0;(###,###,###,##0)");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatSignedAmount);

void FormatTextAmount(benchmark::State& state) {
    const std::string typed = "(1,234,567)";
    for (auto _ : state) {
        std::string text = vb::Format(std::string_view(typed), "###,###,###,##0");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatTextAmount);

void ValOfTypedText(benchmark::State& state) {
    const std::string typed = "123456789012";
    for (auto _ : state) benchmark::DoNotOptimize(vb::Val(typed));
}
BENCHMARK(ValOfTypedText);

void RoundFactor(benchmark::State& state) {
    double q = 1.04549;
    for (auto _ : state) benchmark::DoNotOptimize(vb::RoundHalfAway(vb::RoundHalfEven(q, 4), 3));
}
BENCHMARK(RoundFactor);

// The floor: the same digits printed by the C library without grouping.
void FloorSnprintf(benchmark::State& state) {
    long long value = 123456789012LL;
    for (auto _ : state) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", value);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(FloorSnprintf);

}  // namespace
