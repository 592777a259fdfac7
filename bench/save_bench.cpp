// Saves: a full save of the bag (300 entries) and ten storage boxes (60 entries each) made
// durable, side by side with a bare write + flush + rename of the same bytes (goal: at most twice
// as long); the main-thread cost of one bag save with the writer thread running (goal: under
// 1 ms); the main-thread cost of a frame's save while every core is busy (goal: at most 1 ms in
// every frame); the protected store's load (goal: n log n) and the main-thread cost of one
// change of the store at 1,000, 10,000 and 60,000 keys (goal: the same at every size).
// Files go to the system's temporary folder, which should sit on a real disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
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

// Threads that keep every core busy while they live.
class CoreLoad {
public:
    explicit CoreLoad(unsigned threads) {
        for (unsigned i = 0; i < threads; ++i) {
            threads_.emplace_back([this] {
                std::uint64_t x = 1;
                while (!stop_.load(std::memory_order_relaxed)) {
                    for (int k = 0; k < 4096; ++k) x = x * 6364136223846793005ull + 1442695040888963407ull;
                    benchmark::DoNotOptimize(x);
                }
            });
        }
    }
    ~CoreLoad() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    CoreLoad(const CoreLoad&) = delete;
    CoreLoad& operator=(const CoreLoad&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// The main thread's own context switches so far: voluntary ones (it blocked: waited for a lock,
// a condition, the disk) and involuntary ones (the scheduler gave its core to another thread).
struct Switches {
    long waited = 0;
    long preempted = 0;
    double cpuMs = 0.0;  // the thread's processor time so far
    static Switches now() {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return {u.ru_nvcsw, u.ru_nivcsw, static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6};
    }
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Frames as the game plays them, with every core kept busy by as many spinning threads as the
// machine has cores: each frame works 2 ms on the main thread (its game logic), then saves what
// it changed as its one commit (the bag of 300 entries and two values of a store of 1,000 keys),
// and the writer thread makes the commits durable meanwhile. The time per iteration is the
// frame's main-thread saving time, as the headless run counts it (SaveWriter's figure); the
// counters give its median, 99th percentile and worst frame, the frames above 1 ms, and how
// many saving spans blocked (a voluntary switch: a wait for the writer, the disk or a lock) or
// lost the core to another thread (an involuntary switch: the load, not the save). The processor
// time the main thread spent saving (save_cpu_ms_*) is the save's own cost, without the time the
// load took the core away.
void BM_FrameSaveUnderLoad(benchmark::State& state) {
    SaveBench env;
    for (int i = 0; i < 1000; ++i) rt::SecurePrefs::setInt("Key" + std::to_string(i), i);
    const Items bag = MakeEntries(300);
    game::ItemCollectionFile::Save(game::InventoryManager::FileTexts(), bag, false);
    rt::SaveWriter::flush();
    rt::MainThreadQueue::drain();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    CoreLoad load(cores);
    const auto before = rt::SaveWriter::counters();
    rt::SaveWriter::takeMainThreadTime();
    std::vector<double> saveMs, cpuMs;
    long waited = 0, preempted = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        rt::MainThreadQueue::drain();  // the results of earlier commits, as a frame starts
        const auto logicEnd = Clock::now() + std::chrono::milliseconds(2);
        while (Clock::now() < logicEnd) {
        }
        const Switches a = Switches::now();
        {
            rt::SaveScope scope(rt::SaveScope::Kind::Frame);
            rt::SecurePrefs::setInt("Gold", frame);
            rt::SecurePrefs::setInt("KilledMonster", frame * 3);
            game::ItemCollectionFile::Save(game::InventoryManager::FileTexts(), bag, false);
        }
        const Switches b = Switches::now();
        const double ms = std::chrono::duration<double, std::milli>(rt::SaveWriter::takeMainThreadTime()).count();
        saveMs.push_back(ms);
        cpuMs.push_back(b.cpuMs - a.cpuMs);
        waited += b.waited > a.waited;
        preempted += b.preempted > a.preempted;
        state.SetIterationTime(ms / 1000.0);
    }
    const auto after = rt::SaveWriter::counters();
    rt::SaveWriter::flush();
    rt::MainThreadQueue::drain();
    state.counters["load_threads"] = static_cast<double>(cores);
    state.counters["frames"] = static_cast<double>(saveMs.size());
    state.counters["commits_handed_over"] = static_cast<double>(after.commitsHandedOver - before.commitsHandedOver);
    state.counters["commits_made"] = static_cast<double>(after.commitsMade - before.commitsMade);
    state.counters["save_ms_median"] = Percentile(saveMs, 0.5);
    state.counters["save_ms_p99"] = Percentile(saveMs, 0.99);
    state.counters["save_ms_max"] = Percentile(saveMs, 1.0);
    state.counters["frames_over_1ms"] =
        static_cast<double>(std::count_if(saveMs.begin(), saveMs.end(), [](double ms) { return ms > 1.0; }));
    state.counters["save_cpu_ms_median"] = Percentile(cpuMs, 0.5);
    state.counters["save_cpu_ms_max"] = Percentile(cpuMs, 1.0);
    state.counters["saves_that_blocked"] = static_cast<double>(waited);
    state.counters["saves_preempted"] = static_cast<double>(preempted);
    state.counters["goal_ms_max"] = 1.0;
}
BENCHMARK(BM_FrameSaveUnderLoad)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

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
    const auto before = rt::SaveWriter::counters();
    int value = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        store.setInt("Key0", ++value);  // sealed and handed over on the main thread
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - a).count());
        // The file is made and written on the writer thread, not counted. The main thread stays
        // on its core meanwhile, as it would in a frame, rather than sleep in a flush.
        const auto made = rt::SaveWriter::counters().commitsHandedOver;
        while (rt::SaveWriter::counters().commitsMade < made) {
        }
        rt::MainThreadQueue::drain();
    }
    rt::SaveWriter::flush();
    const auto after = rt::SaveWriter::counters();
    state.SetComplexityN(n);
    state.counters["keys"] = static_cast<double>(n);
    state.counters["commits_made"] = static_cast<double>(after.commitsMade - before.commitsMade);
    // The whole store reached the disk at every commit: the size of the file the last one wrote.
    state.counters["file_bytes"] = static_cast<double>(rt::Files::readBytes(store.filePath()).size());
    // The value the last commit wrote reads back from the file.
    rt::SecurePrefsStore reread(env.folder() / "store", "bench-secret");
    state.counters["last_value_read_back"] = reread.getInt("Key0") == value ? 1.0 : 0.0;
}
// The main-thread time of one change of a store of n keys (goal: the same at every n). A fixed
// number of changes: each waits for the writer to put the whole store on the disk, which takes
// far longer than the main thread's part.
BENCHMARK(BM_StoreWrite)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::o1);

}  // namespace
