/*
 * Holds a store in memory and a store on SQLite to the same behaviour by running one set of
 * parameterised tests over both. A Backend supplies the way to open a store and says whether its
 * values outlast it; the tests then work through KeyValueStore and, for pending changes,
 * StoreChange. Each test writes, reads back from the live store and, for a persistent backend,
 * drops that store and reads again through a fresh one on the same directory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreChange.h"

namespace {

using platform::KeyValueStore;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

using Pairs = std::vector<std::pair<std::string, std::int32_t>>;

// One scenario. The reads may name keys that were not written, which must give 0, and a key
// written several times is read back once, with its last value.
struct StoreCase {
    const char* name;
    Pairs writes;  // in order
    Pairs reads;   // what get_int must return afterwards
};

const std::vector<StoreCase>& store_cases() {
    static const std::vector<StoreCase> cases = {
        {"never written reads zero", {}, {{"Level", 0}, {"", 0}}},
        {"keys are case-sensitive",
         {{"Level", 1}, {"level", 2}, {"LEVEL", 3}},
         {{"Level", 1}, {"level", 2}, {"LEVEL", 3}, {"LeveL", 0}}},
        {"prefixes are other keys",
         {{"Level", 1}, {"Level1", 2}},
         {{"Level", 1}, {"Level1", 2}, {"Leve", 0}, {"Level10", 0}}},
        {"extreme and negative values",
         {{"min", kMin}, {"max", kMax}, {"minus one", -1}, {"zero", 0}},
         {{"min", kMin}, {"max", kMax}, {"minus one", -1}, {"zero", 0}}},
        {"overwrite keeps the last value",
         {{"Coins", 5}, {"Coins", kMax}, {"Coins", -7}},
         {{"Coins", -7}}},
        {"overwrite with zero", {{"Coins", 5}, {"Coins", 0}}, {{"Coins", 0}}},
        {"keys taken as bytes",
         {{"", 9},
          {"x'); DROP TABLE kv; --", 4},
          {std::string("a\0b", 3), 5},
          {"a", 6},
          {"ключ", 7},
          {std::string(1000, 'k'), 8}},
         {{"", 9},
          {"x'); DROP TABLE kv; --", 4},
          {std::string("a\0b", 3), 5},
          {"a", 6},
          {"ключ", 7},
          {std::string(1000, 'k'), 8},
          {std::string(999, 'k'), 0}}},
    };
    return cases;
}

// Opens the same store again, as a new run of the game would; null for a
// backend that keeps nothing between runs.
using Reopen = std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path&)>;

struct Backend {
    const char* name;
    Reopen open;
    bool persistent;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the object.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

class KeyValueStoreTest : public testing::TestWithParam<Backend> {
protected:
    void expect_reads(const KeyValueStore& store, const Pairs& reads) {
        for (const auto& [key, value] : reads) {
            EXPECT_EQ(store.get_int(key), value) << "key \"" << key << "\"";
        }
    }

    TempDir temp_;
};

TEST_P(KeyValueStoreTest, ReadsWhatWasWritten) {
    int run = 0;
    for (const StoreCase& store_case : store_cases()) {
        SCOPED_TRACE(store_case.name);
        // Numbered directories, 0, 1 and so on, keep the cases apart, so that values left by one
        // cannot show up in the reads of another.
        const std::filesystem::path dir = temp_.path() / std::to_string(run++);
        auto store = GetParam().open(dir);
        for (const auto& [key, value] : store_case.writes) {
            store->set_int(key, value);
        }
        expect_reads(*store, store_case.reads);
        if (GetParam().persistent) {
            // The first store has to be gone before the next one opens, so that the values read
            // below come from what it left on the disk.
            store.reset();
            expect_reads(*GetParam().open(dir), store_case.reads);
        }
    }
}

// A change of several keys: new keys, overwritten ones, erased ones (and
// one erased that was never there), an empty key among them; the keys it
// does not name keep their values.
TEST_P(KeyValueStoreTest, WriteAllMakesEveryWriteOfTheChange) {
    const std::filesystem::path dir = temp_.path() / "all";
    auto store = GetParam().open(dir);
    store->set_int("Coins", 5);
    store->set_int("Gun1", 1);
    store->set_int("Stars", 2);
    store->write_all({{"Coins", 70}, {"Gun1", std::nullopt}, {"Never", std::nullopt}, {"", -3}, {"Car2", 1}});
    const KeyValueStore::Entries wanted = {{"", -3}, {"Car2", 1}, {"Coins", 70}, {"Stars", 2}};
    // Compares the whole contents, because get_int gives 0 both for an erased key and for one
    // stored as 0; Gun1 and Never must have no entry at all.
    EXPECT_EQ(store->entries(), wanted);
    expect_reads(*store, {{"Gun1", 0}, {"Never", 0}});
    store->write_all({});
    EXPECT_EQ(store->entries(), wanted);
    if (GetParam().persistent) {
        store.reset();
        EXPECT_EQ(GetParam().open(dir)->entries(), wanted);
    }
}

// A change reads as the store would after it, touches nothing before its
// commit, and writes nothing when dropped.
TEST_P(KeyValueStoreTest, AChangeReadsItsOwnWritesAndWritesOnlyAtItsCommit) {
    const std::filesystem::path dir = temp_.path() / "change";
    auto store = GetParam().open(dir);
    store->set_int("Coins", 5);
    store->set_int("Gun1", 1);
    {
        // Goes out of scope uncommitted. Had its 1000 reached the store, the sums below would end
        // at 1020 and not at 25.
        platform::StoreChange dropped(*store);
        dropped.set_int("Coins", 1000);
    }
    platform::StoreChange change(*store);
    // Reads the stored 5 and leaves 15 pending. The next line must read that pending 15 to reach
    // 25; reading the store instead would end at 15 again.
    change.set_int("Coins", change.get_int("Coins") + 10);
    change.set_int("Coins", change.get_int("Coins") + 10);
    change.erase("Gun1");
    change.set_int("Car1", 1);
    EXPECT_EQ(change.get_int("Coins"), 25);
    EXPECT_EQ(change.get_int("Gun1"), 0);
    const KeyValueStore::Entries after = {{"Car1", 1}, {"Coins", 25}};
    EXPECT_EQ(change.entries(), after);
    const KeyValueStore::Entries before = {{"Coins", 5}, {"Gun1", 1}};
    EXPECT_EQ(store->entries(), before) << "written before the commit";

    change.commit();
    EXPECT_TRUE(change.empty());
    EXPECT_EQ(store->entries(), after);
    if (GetParam().persistent) {
        store.reset();
        EXPECT_EQ(GetParam().open(dir)->entries(), after);
    }
}

// The backend's name becomes the suffix of each test's name, so it has to be unique and made of
// characters that GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(
    Backends, KeyValueStoreTest,
    testing::Values(
        Backend{"Memory",
                [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
                    // The directory is ignored and each call gives an empty store, which is why
                    // persistent is false and the reopening steps are skipped.
                    return std::make_unique<platform::MemoryStore>();
                },
                false},
        Backend{"Sqlite",
                [](const std::filesystem::path& dir) -> std::unique_ptr<KeyValueStore> {
                    return platform::SqliteStore::open(dir);
                },
                true}),
    [](const testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
