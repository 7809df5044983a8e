// SaveGame latency: the whole saved state written through the save store after
// one coin change, as every collected star does, with and without waiting for
// the device. Each iteration is timed on its own so that the median and the
// 99th percentile show (counters median_us and p99_us).
#include "flow/PublicParams.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

using namespace platform;

namespace {

// The data folder on the disk the game would use: SR_BENCH_DATA_DIR, or the temporary folder.
std::filesystem::path BenchDataDir() {
    const char* given = std::getenv("SR_BENCH_DATA_DIR");
    std::filesystem::path base = given ? given : std::filesystem::temp_directory_path();
    return base / ("sr-bench-save-" + std::to_string(std::random_device{}()));
}

double Percentile(std::vector<double> samples, double share) {
    std::sort(samples.begin(), samples.end());
    size_t at = std::min(samples.size() - 1, size_t(share * double(samples.size())));
    return samples[at];
}

void SaveGame(benchmark::State& state, bool flushToDevice) {
    Log::SetConsole(false);
    std::filesystem::path dataDir = BenchDataDir();
    {
        EngineConfig config;
        config.contentDir = SR_CONTENT_DIR;
        config.dataDir = dataDir;
        Engine engine(config);
        engine.Start("loading");
        engine.RunFrame(1.0f / 60.0f); // the store is loaded; "game" is asked for
        Services::Get().saveStore.SetFlushToDevice(flushToDevice);
        PublicParams& params = *PublicParams::instance;

        std::vector<double> micros;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            PublicParams::coins += 1;
            params.SaveGame();
            auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        state.counters["median_us"] = Percentile(micros, 0.5);
        state.counters["p99_us"] = Percentile(micros, 0.99);
        state.counters["max_us"] = Percentile(micros, 1.0);
    }
    std::filesystem::remove_all(dataDir);
}

} // namespace

BENCHMARK_CAPTURE(SaveGame, rename_only, false)
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SaveGame, flush_to_device, true)
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
