// What start-up waits for on a large or damaged INI file: one key read from
// a 50 MB file (of blank lines, or of key lines), the key at its end, beside
// the floor of reading the file's bytes once. The heap's high-water mark
// during one read is reported against the file's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "platform/ini/profile.h"

namespace {

// Heap in use and its high-water mark, kept by the allocation functions below.
std::atomic<std::size_t> inUse{0}, peakInUse{0};

void note(std::size_t n) {
    const std::size_t currentTime = inUse.fetch_add(n) + n;
    std::size_t m = peakInUse.load();
    while (currentTime > m && !peakInUse.compare_exchange_weak(m, currentTime)) {
    }
}

}  // namespace

// These replace the global operators as a pair; GCC, seeing the free()
// inside operator delete, takes it for a mismatch of the two.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Each block carries its size in front, so that freeing it can subtract it.
void* operator new(std::size_t n) {
    auto* p = static_cast<std::size_t*>(std::malloc(n + sizeof(std::max_align_t)));
    if (!p) throw std::bad_alloc();
    *p = n;
    note(n);
    return reinterpret_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* q) noexcept {
    if (!q) return;
    auto* p = reinterpret_cast<std::size_t*>(static_cast<char*>(q) - sizeof(std::max_align_t));
    inUse.fetch_sub(*p);
    std::free(p);
}
void operator delete(void* q, std::size_t) noexcept { operator delete(q); }

namespace {

constexpr std::size_t kSize = 50u << 20;

// A 50 MB INI file: "[Options]", then blank lines (form 0) or key lines
// (form 1) up to the size, then the key read.
struct IniFile {
    explicit IniFile(int form) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-ini-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        filePath = dir + "/QZ512.INI";
        std::ofstream f(filePath, std::ios::binary);
        f << "[Options]\r\n";
        const std::string lineText = form == 0 ? std::string("\r\n") : std::string("Clave=un valor cualquiera\r\n");
        std::string block;
        while (block.size() < (1u << 20)) block += lineText;
        for (std::size_t written = 0; written < kSize; written += block.size()) f << block;
        f << "SysPath=/srv/suite/\r\n";
        f.close();
        sizeBytes = std::filesystem::file_size(filePath);
    }
    ~IniFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir, filePath;
    std::size_t sizeBytes = 0;
};

void report(benchmark::State& state, const IniFile& targetFile, std::size_t peak) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * targetFile.sizeBytes));
    state.counters["heap_pico_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["heap_pico/tamano"] = static_cast<double>(peak) / static_cast<double>(targetFile.sizeBytes);
}

void ReadIniKey(benchmark::State& state) {
    IniFile targetFile(static_cast<int>(state.range(0)));
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = inUse.load();
        peakInUse = before;
        std::string valueText = ini::GetPrivateProfileString("Options", "SysPath", "", targetFile.filePath);
        if (valueText != "/srv/suite/") state.SkipWithError("key not read");
        peak = std::max(peak, peakInUse.load() - before);
    }
    report(state, targetFile, peak);
}
BENCHMARK(ReadIniKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the file's bytes read once into memory.
void FloorReadBytes(benchmark::State& state) {
    IniFile targetFile(static_cast<int>(state.range(0)));
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = inUse.load();
        peakInUse = before;
        {
            std::string bytes(targetFile.sizeBytes, '\0');
            int fd = ::open(targetFile.filePath.c_str(), O_RDONLY);
            std::size_t readSoFar = 0;
            while (readSoFar < bytes.size()) {
                ssize_t n = ::read(fd, bytes.data() + readSoFar, bytes.size() - readSoFar);
                if (n <= 0) break;
                readSoFar += static_cast<std::size_t>(n);
            }
            ::close(fd);
            benchmark::DoNotOptimize(bytes.data());
        }
        peak = std::max(peak, peakInUse.load() - before);
    }
    report(state, targetFile, peak);
}
BENCHMARK(FloorReadBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
