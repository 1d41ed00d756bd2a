// Settings benchmarks: the changes of a level's end frame (eight keys) written once at the frame's
// end, against each change written as it is made.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/resources/UserDefault.h"

using namespace engine;

namespace {

// A store of 400 keys (a player well into the levels) in a scratch directory of its own.
class StoreBench {
public:
    StoreBench() {
        char pattern[] = "/tmp/quenlar-settings-bench-XXXXXX";
        dir_ = ::mkdtemp(pattern) ? pattern : "";
        old_ = std::getenv("QUENLAR_DATA_DIR") ? std::getenv("QUENLAR_DATA_DIR") : "";
        ::setenv("QUENLAR_DATA_DIR", dir_.c_str(), 1);
        UserDefault::resetForTests();
        for (int i = 0; i < 400; ++i) store()->setIntegerForKey(key(i).c_str(), i);
        store()->flush();
    }
    ~StoreBench() {
        UserDefault::resetForTests();
        if (old_.empty())
            ::unsetenv("QUENLAR_DATA_DIR");
        else
            ::setenv("QUENLAR_DATA_DIR", old_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static UserDefault* store() { return UserDefault::getInstance(); }
    static std::string key(int i) { return "QuenlarBenchKey" + std::to_string(i); }

private:
    std::string dir_, old_;
};

constexpr int kChangesPerFrame = 8;

void BM_SettingsEachChangeWritten(benchmark::State& state) {
    StoreBench bench;
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < kChangesPerFrame; ++k) {
            StoreBench::store()->setIntegerForKey(StoreBench::key(k).c_str(), ++n);
            StoreBench::store()->flush();
        }
    }
}
BENCHMARK(BM_SettingsEachChangeWritten)->Unit(benchmark::kMicrosecond);

void BM_SettingsOneWritePerFrame(benchmark::State& state) {
    StoreBench bench;
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < kChangesPerFrame; ++k)
            StoreBench::store()->setIntegerForKey(StoreBench::key(k).c_str(), ++n);
        StoreBench::store()->endFrame();
    }
}
BENCHMARK(BM_SettingsOneWritePerFrame)->Unit(benchmark::kMicrosecond);

// A frame that changes nothing: the frame task's whole cost.
void BM_SettingsQuietFrame(benchmark::State& state) {
    StoreBench bench;
    for (auto _ : state) StoreBench::store()->endFrame();
}
BENCHMARK(BM_SettingsQuietFrame);

}  // namespace
