// Opening the save store at start: the file read and parsed into the store's values, whatever its
// shape. A file under the store's size limit must open in time and memory linear in its size.
//   BM_OpenStoreManyKeys/N   a store of N keys in its one object ("k0":0, "k1":0, ...); 700,000 keys
//                            come near the size limit.
//   BM_OpenStoreDeepLists    a store of lists nested to the depth limit, repeated to fill the
//                            size limit.
//   BM_OpenStoreLargeStation a real store: the generated large station with its crew of 150 saved
//                            as a save writes it, for comparison.
// Only the open is timed; closing the store is not. Counters: the file's bytes (and bytes parsed
// per second), the store's keys and the values in it (every number, text, list and object at any
// depth, counted after the open), and the heap the open store holds (the allocator's count of bytes
// in use with the store open, less that before the open).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PlayedGame.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "progression/SaveManager.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for one benchmark's store, removed with it.
class StoreFolder {
public:
    explicit StoreFolder(const std::string& name)
        : folder_(fs::temp_directory_path() / ("brenhavlin-store-bench-" + std::to_string(::getpid()) + "-" + name)) {
        fs::create_directories(folder_);
    }
    ~StoreFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    // Writes the store's file and gives its path.
    std::string write(const std::string& text) const {
        const std::string path = (folder_ / "quadrevault.json").string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    fs::path folder_;
};

std::string manyKeysText(std::int64_t keys) {
    std::string text = "{";
    for (std::int64_t i = 0; i < keys; ++i) {
        if (i > 0) text += ',';
        text += "\"k" + std::to_string(i) + "\":0";
    }
    return text + "}";
}

// {"k":[L,L,...]} where every L is a list nested as deep as the store allows inside the object
// and the outer list, as many as fit in the size limit.
std::string deepListsText() {
    const int depth = pf::JsonText::kMaxDepth - 2;
    const std::string list = std::string(static_cast<std::size_t>(depth), '[') + std::string(depth, ']');
    std::string text = "{\"k\":[";
    while (text.size() + list.size() + 3 <= pf::KeyValueStore::kMaxFileBytes) {
        if (text.back() != '[') text += ',';
        text += list;
    }
    return text + "]}";
}

std::size_t valuesIn(const nlohmann::ordered_json& value) {
    std::size_t count = 1;
    if (value.is_structured()) {
        for (const auto& item : value) count += valuesIn(item);
    }
    return count;
}

std::size_t heapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

void timeOpens(benchmark::State& state, const std::string& text) {
    const StoreFolder folder(std::to_string(state.range(0)) + "-" + std::to_string(text.size()));
    const std::string path = folder.write(text);
    std::size_t keys = 0;
    std::size_t values = 0;
    for (auto _ : state) {
        auto store = std::make_unique<pf::KeyValueStore>();
        store->open(path);
        state.PauseTiming();
        keys = store->values().size();
        values = valuesIn(store->values());
        store.reset();
        state.ResumeTiming();
    }
    if (keys == 0) state.SkipWithError("the store opened empty");

    const std::size_t before = heapInUse();
    std::size_t held = 0;
    {
        pf::KeyValueStore store;
        store.open(path);
        held = heapInUse() - before;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["values"] = static_cast<double>(values);
    state.counters["held_MB"] = static_cast<double>(held) / (1 << 20);
}

void BM_OpenStoreManyKeys(benchmark::State& state) { timeOpens(state, manyKeysText(state.range(0))); }
BENCHMARK(BM_OpenStoreManyKeys)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(700000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_OpenStoreDeepLists(benchmark::State& state) { timeOpens(state, deepListsText()); }
BENCHMARK(BM_OpenStoreDeepLists)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OpenStoreLargeStation(benchmark::State& state) {
    std::string text;
    {
        bench::PlayedGame game;
        game.onLargeStation(150, 118);
        text = pf::JsonText::write(bh::SaveManager::storeValues(game.headless().clock().wallMs()));
    }
    timeOpens(state, text);
}
BENCHMARK(BM_OpenStoreLargeStation)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
