// Typing a realistic declaration key by key into the box array: each key
// goes through KeyPress (filters, Enter checks, assistant keys) and every
// Change it causes ripples through the recalculation, with the assistant
// boxes reading a database of many declarations. Reported per key: the
// median, the 99th percentile, the worst, and the slowest key of the
// sequence (the first that reads an assistant's stored rows) as it usually
// goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/db/database.h"
#include "suite/schema.h"
#include "tests/support/user_actions.h"

#include "bench/box_bench_support.h"

namespace {

void fill(db::Database& db) {
    suite::CreateSchema(db);
    db.executeScript("BEGIN");
    bench_support::fillAssistantRows(db);
    db.executeScript("COMMIT");
}

// What an accountant types, box by box, each entry ended by Enter.
const std::pair<int, const char*> kTyped[] = {
    {300, "15000"},   {400, "15000"},   {301, "82000"},   {401, "82000"},  {305, "120000"},
    {405, "131000"},  {308, "450000"},  {408, "470000"},  {313, "95000"},  {413, "99000"},
    {331, "64000"},   {431, "64000"},   {335, "12000"},   {435, "12000"},  {344, "300000"},
    {444, "300000"},  {349, "41000"},   {449, "43000"},   {461, "1250000"}, {462, "15000"},
    {464, "640000"},  {468, "85000"},   {469, "120000"},  {472, "22000"},  {473, "8000"},
    {475, "3500"},    {478, "1000"},    {480, "4200"},    {481, "12600"},  {486, "18000"},
    {490, "95000"},   {108, "20000"},   {114, "1500"},    {115, "2000"},   {123, "500"},
    {124, "300"},     {125, "200"},     {127, "1000"},    {129, "250"},    {144, "5000"},
    {145, "120"},     {180, "0"},       {265, "60"},      {266, "40"},
};

// Each run opens the one database of many declarations.
struct Declaration : bench_support::WiredBoxes {
    Declaration() : WiredBoxes(db::Database::open(path().string())) {
        // The program's connection has read the schema long before the
        // user types: so has this one.
        engine.db->query("SELECT count(*) FROM DET WHERE DOC_ID_D = ''");
    }

    static std::filesystem::path path() {
        static const std::filesystem::path p = [] {
            auto dir = std::filesystem::temp_directory_path() /
                       ("box-typing-" + std::to_string(::getpid()));
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            auto file = dir / "suite.mdb";
            auto db = db::Database::create(file.string());
            db->executeScript("PRAGMA synchronous = OFF");
            fill(*db);
            return file;
        }();
        // The database goes with the program.
        static const struct Removal {
            ~Removal() { std::filesystem::remove_all(p.parent_path()); }
        } removal;
        return p;
    }
};

// The processor time of this thread, which a busy machine does not inflate.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The slowest key of the sequence as it usually goes: for each key of the
// sequence, the median of its runs; then the greatest of those. Unlike the
// worst of all keys, a pause of a busy machine does not make it.
double slowestKey(const std::vector<double>& inOrder, std::size_t keysPerRun) {
    double slowest = 0;
    std::vector<double> runs;
    for (std::size_t k = 0; k < keysPerRun; ++k) {
        runs.clear();
        for (std::size_t i = k; i < inOrder.size(); i += keysPerRun) runs.push_back(inOrder[i]);
        std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
        slowest = std::max(slowest, runs[runs.size() / 2]);
    }
    return slowest;
}

void TypingADeclaration(benchmark::State& state) {
    std::vector<double> perKey, perKeyCpu;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<Declaration>();
        state.ResumeTiming();
        auto press = [&](int box, int key) {
            const double c0 = threadCpuMicros();
            const auto t0 = std::chrono::steady_clock::now();
            forms::pressKey(d->boxes(box), key);
            const auto t1 = std::chrono::steady_clock::now();
            perKeyCpu.push_back(threadCpuMicros() - c0);
            perKey.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        };
        for (const auto& [box, text] : kTyped) {
            for (const char* c = text; *c; ++c) press(box, *c);
            press(box, '\r');
        }
        // The assistant boxes: Enter in 103 and 105, a digit in 128 and 150.
        press(103, '\r');
        press(105, '\r');
        press(128, '5');
        press(150, '5');
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    const std::size_t keysPerRun = perKey.size() / state.iterations();
    state.counters["slowest_key_us"] = slowestKey(perKey, keysPerRun);
    state.counters["cpu_slowest_key_us"] = slowestKey(perKeyCpu, keysPerRun);
    std::sort(perKey.begin(), perKey.end());
    state.counters["keys"] = static_cast<double>(keysPerRun);
    state.counters["median_us"] = perKey[perKey.size() / 2];
    // The slowest keys are those that re-read the monthly payments (481,
    // 483, 128); the worst also catches a scheduling pause of the machine.
    state.counters["p99_us"] = perKey[perKey.size() * 99 / 100];
    state.counters["worst_us"] = perKey.back();
    // The same keys in processor time: what a loaded machine leaves of them.
    std::sort(perKeyCpu.begin(), perKeyCpu.end());
    state.counters["cpu_p98_us"] = perKeyCpu[perKeyCpu.size() * 98 / 100];
    state.counters["cpu_p99_us"] = perKeyCpu[perKeyCpu.size() * 99 / 100];
    state.counters["cpu_worst_us"] = perKeyCpu.back();
}
BENCHMARK(TypingADeclaration)->Unit(benchmark::kMillisecond);

}  // namespace
