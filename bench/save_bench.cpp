// Saves: a full save of the bag (300 entries) and ten storage boxes (60 entries each) made
// durable, side by side with a bare write + flush + rename of the same bytes (goal: at most twice
// as long); the main-thread cost of one bag save with the writer thread running (goal: under
// 1 ms); the protected store's load and write at 1,000, 10,000 and 60,000 keys (goal: n log n).
// Files go to the system's temporary folder, which should sit on a real disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_data_folder.h"
#include "items/inventory_manager.h"
#include "items/item_collection_file.h"
#include "items/storage_manager.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/save_scope.h"
#include "platform/data/crypto.h"
#include "platform/data/files.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Items = game::ItemCollectionFile::Items;

// A data folder of its own with its protected store, the save writer's thread running.
class SaveBench {
public:
    SaveBench() { game::SaveDataIntegrityGuard::ResetForTests(); }
    const fs::path& folder() const { return data_.path(); }

private:
    bench_support::BenchDataFolder data_{"save-bench", true};
};

// Entries as play leaves them: pieces of equipment with their options, and material stacks.
Items MakeEntries(int count) {
    static const int kEquipment[] = {100000, 110000};
    static const int kStacks[] = {12000, 13000, 10000, 20000};
    Items items;
    for (int i = 0; i < count; ++i) {
        auto e = std::make_shared<game::ItemInfo>();
        if (i % 3 == 0) {
            e->SettingItem(1 + i % 50, kEquipment[i % 2], 0);
        } else {
            e->SettingItem(0, kStacks[i % 4], 1 + i % 9999);
        }
        items.push_back(std::move(e));
    }
    return items;
}

struct FullSave {
    Items bag = MakeEntries(300);
    std::vector<Items> boxes = std::vector<Items>(game::StorageManager::maxStorageNum, MakeEntries(60));

    // One game operation that writes every container: one commit, durable when it returns.
    void run() const {
        {
            rt::SaveScope scope;
            game::ItemCollectionFile::Save(game::InventoryManager::FileTexts(), bag, false);
            for (int n = 0; n < game::StorageManager::maxStorageNum; ++n) {
                game::ItemCollectionFile::Save(game::StorageManager::FileTexts(n), boxes[static_cast<std::size_t>(n)],
                                               false);
            }
        }
        rt::SaveWriter::flush();
        rt::MainThreadQueue::drain();
    }
};

// The same bytes written the bare way: per file a temporary file, its flush, the rename.
void BareWrite(const std::vector<std::pair<fs::path, std::vector<std::uint8_t>>>& files) {
    for (const auto& [path, bytes] : files) {
        fs::path temp = path;
        temp += ".bare";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) std::abort();
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        ::fsync(fd);
        ::close(fd);
        fs::path target = path;
        target += ".barecopy";
        ::rename(temp.c_str(), target.c_str());
    }
}

void BM_FullSaveVersusBareWrite(benchmark::State& state) {
    SaveBench env;
    const FullSave save;
    save.run();  // the first save creates the files and the store's write markers
    std::vector<std::pair<fs::path, std::vector<std::uint8_t>>> same;
    for (const fs::path& p : rt::Files::listMatching(env.folder(), "*Data*")) {
        if (p.extension().empty() || p.filename().string().find('.') == std::string::npos)
            same.emplace_back(p, rt::Files::readBytes(p));
    }
    double fullSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        save.run();
        const auto b = Clock::now();
        BareWrite(same);
        const auto c = Clock::now();
        const double full = std::chrono::duration<double>(b - a).count();
        fullSeconds += full;
        bareSeconds += std::chrono::duration<double>(c - b).count();
        state.SetIterationTime(full);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(same.size());
    state.counters["bare_ms"] = 1000.0 * bareSeconds / n;
    state.counters["ratio"] = fullSeconds / bareSeconds;
    state.counters["goal_ratio_max"] = 2.0;
}
// The time per iteration is the full save; "ratio" is full save / bare write of the same bytes.
BENCHMARK(BM_FullSaveVersusBareWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BagSaveMainThreadCost(benchmark::State& state) {
    SaveBench env;
    const Items bag = MakeEntries(300);
    game::ItemCollectionFile::Save(game::InventoryManager::FileTexts(), bag, false);
    rt::SaveWriter::flush();
    rt::MainThreadQueue::drain();
    for (auto _ : state) {
        const auto a = Clock::now();
        game::ItemCollectionFile::Save(game::InventoryManager::FileTexts(), bag, false);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - a).count());
        rt::SaveWriter::flush();  // the disk's part, on the writer thread, is not counted
        rt::MainThreadQueue::drain();
    }
    state.counters["goal_ms_max"] = 1.0;
}
// The time per iteration is what the main thread spends on one save of a 300-entry bag.
BENCHMARK(BM_BagSaveMainThreadCost)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A store of n keys on disk.
void FillStore(rt::SecurePrefsStore& store, int n) {
    rt::SaveScope scope;  // one write for all of them
    for (int i = 0; i < n; ++i) store.setInt("Key" + std::to_string(i), i);
}

void BM_StoreLoad(benchmark::State& state) {
    SaveBench env;
    const int n = static_cast<int>(state.range(0));
    {
        rt::SecurePrefsStore store(env.folder() / "store", "bench-secret");
        FillStore(store, n);
    }
    rt::SaveWriter::flush();
    for (auto _ : state) {
        rt::SecurePrefsStore store(env.folder() / "store", "bench-secret");
        benchmark::DoNotOptimize(store.hasKey("Key0"));
    }
    state.SetComplexityN(n);
    // Seconds of CPU time per key, printed with its unit ("2.35us").
    state.counters["cpu_time_per_key"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreLoad)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

void BM_StoreWrite(benchmark::State& state) {
    SaveBench env;
    const int n = static_cast<int>(state.range(0));
    rt::SecurePrefsStore store(env.folder() / "store", "bench-secret");
    FillStore(store, n);
    rt::SaveWriter::flush();
    int value = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        store.setInt("Key0", ++value);  // serialised and handed over on the main thread
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - a).count());
        rt::SaveWriter::flush();
        rt::MainThreadQueue::drain();
    }
    state.SetComplexityN(n);
}
// The main-thread time of one change of a store of n keys.
BENCHMARK(BM_StoreWrite)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
