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
std::atomic<std::size_t> enUso{0}, maximo{0};

void anotar(std::size_t n) {
    const std::size_t ahora = enUso.fetch_add(n) + n;
    std::size_t m = maximo.load();
    while (ahora > m && !maximo.compare_exchange_weak(m, ahora)) {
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
    anotar(n);
    return reinterpret_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* q) noexcept {
    if (!q) return;
    auto* p = reinterpret_cast<std::size_t*>(static_cast<char*>(q) - sizeof(std::max_align_t));
    enUso.fetch_sub(*p);
    std::free(p);
}
void operator delete(void* q, std::size_t) noexcept { operator delete(q); }

namespace {

constexpr std::size_t kTamano = 50u << 20;

// A 50 MB INI file: "[Options]", then blank lines (forma 0) or key lines
// (forma 1) up to the size, then the key read.
struct ArchivoIni {
    explicit ArchivoIni(int forma) {
        std::string plantilla = (std::filesystem::temp_directory_path() / "bench-ini-XXXXXX").string();
        if (!mkdtemp(plantilla.data())) std::abort();
        dir = plantilla;
        ruta = dir + "/QZ512.INI";
        std::ofstream f(ruta, std::ios::binary);
        f << "[Options]\r\n";
        const std::string linea = forma == 0 ? std::string("\r\n") : std::string("Clave=un valor cualquiera\r\n");
        std::string bloque;
        while (bloque.size() < (1u << 20)) bloque += linea;
        for (std::size_t escrito = 0; escrito < kTamano; escrito += bloque.size()) f << bloque;
        f << "SysPath=/srv/suite/\r\n";
        f.close();
        tamano = std::filesystem::file_size(ruta);
    }
    ~ArchivoIni() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir, ruta;
    std::size_t tamano = 0;
};

void informar(benchmark::State& state, const ArchivoIni& archivo, std::size_t pico) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * archivo.tamano));
    state.counters["heap_pico_MB"] = static_cast<double>(pico) / (1 << 20);
    state.counters["heap_pico/tamano"] = static_cast<double>(pico) / static_cast<double>(archivo.tamano);
}

void LeerClaveIni(benchmark::State& state) {
    ArchivoIni archivo(static_cast<int>(state.range(0)));
    std::size_t pico = 0;
    for (auto _ : state) {
        const std::size_t antes = enUso.load();
        maximo = antes;
        std::string valor = ini::GetPrivateProfileString("Options", "SysPath", "", archivo.ruta);
        if (valor != "/srv/suite/") state.SkipWithError("key not read");
        pico = std::max(pico, maximo.load() - antes);
    }
    informar(state, archivo, pico);
}
BENCHMARK(LeerClaveIni)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the file's bytes read once into memory.
void PisoLeerBytes(benchmark::State& state) {
    ArchivoIni archivo(static_cast<int>(state.range(0)));
    std::size_t pico = 0;
    for (auto _ : state) {
        const std::size_t antes = enUso.load();
        maximo = antes;
        {
            std::string bytes(archivo.tamano, '\0');
            int fd = ::open(archivo.ruta.c_str(), O_RDONLY);
            std::size_t leido = 0;
            while (leido < bytes.size()) {
                ssize_t n = ::read(fd, bytes.data() + leido, bytes.size() - leido);
                if (n <= 0) break;
                leido += static_cast<std::size_t>(n);
            }
            ::close(fd);
            benchmark::DoNotOptimize(bytes.data());
        }
        pico = std::max(pico, maximo.load() - antes);
    }
    informar(state, archivo, pico);
}
BENCHMARK(PisoLeerBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
