#include "app/KeptStore.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Log.h"
#include "platform/store/StoreError.h"

namespace {

// A disk that can be made to refuse writes, as a full one would.
class RefusingStore : public platform::KeyValueStore {
public:
    explicit RefusingStore(bool* refuse) : refuse_(refuse) {}
    std::int32_t get_int(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        return it == values_.end() ? 0 : it->second;
    }
    void set_int(std::string_view key, std::int32_t value) override { write_all({{std::string(key), value}}); }
    void write_all(const Writes& writes) override {
        if (*refuse_) throw platform::StoreError("disk full");
        ++commits_;
        for (const auto& [key, value] : writes) {
            if (value) {
                values_[key] = *value;
            } else {
                values_.erase(key);
            }
        }
    }
    int commits() const { return commits_; }
    Entries entries() const override { return {values_.begin(), values_.end()}; }

private:
    bool* refuse_;
    std::map<std::string, std::int32_t> values_;
    int commits_ = 0;
};

class KeptStoreTest : public ::testing::Test {
protected:
    KeptStoreTest() {
        auto durable = std::make_unique<RefusingStore>(&refuse_);
        // Taken before the move below, which leaves the local pointer empty. It does not own the
        // store, so it is good only while store_ keeps it.
        disk_ = durable.get();
        store_ = std::make_unique<KeptStore>(std::move(durable));
    }

    TestWorld world_;
    // Initialised from world_, so it has to be declared after it.
    std::shared_ptr<platform::MemoryLogSink> log_ = world_.log();
    bool refuse_ = false;
    RefusingStore* disk_ = nullptr;
    std::unique_ptr<KeptStore> store_;
};

TEST_F(KeptStoreTest, ARefusedWriteIsKeptForTheSessionAndLoggedWithItsKey) {
    store_->set_int("Quality_Integer", 2);
    refuse_ = true;

    EXPECT_NO_THROW(store_->set_int("Quality_Integer", 5));

    EXPECT_EQ(store_->get_int("Quality_Integer"), 5);
    // The two stores now disagree: the game reads 5 while the disk still holds 2 from before the
    // refusal.
    EXPECT_EQ(disk_->get_int("Quality_Integer"), 2);
    // One entry in all, so the first write, which the disk took, logged nothing.
    ASSERT_EQ(log_->entries().size(), 1u);
    EXPECT_EQ(log_->entries()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(log_->entries()[0].text,
              "Store: could not save \"Quality_Integer\" = 5 (disk full); kept for this session only");
}

TEST_F(KeptStoreTest, TheNextWriteOfTheKeyReachesTheDiskAgain) {
    refuse_ = true;
    store_->set_int("Sound_Value", 1);
    refuse_ = false;

    store_->set_int("Sound_Value", 0);

    // A missing key would read as 0 too; it is the unsaved count of 0 below that shows nothing is
    // still waiting.
    EXPECT_EQ(disk_->get_int("Sound_Value"), 0);
    EXPECT_EQ(store_->get_int("Sound_Value"), 0);
    EXPECT_EQ(store_->unsaved_count(), 0u);
}

TEST_F(KeptStoreTest, EntriesAreWhatTheGameReadsKeptValuesIncluded) {
    store_->set_int("B", 2);
    store_->set_int("A", 1);
    refuse_ = true;
    store_->set_int("B", 7);
    store_->set_int("C", 3);
    // In key order, not in the order written. B shows the kept 7 over the 2 on the disk, and C
    // appears although the disk never took it.
    const platform::KeyValueStore::Entries wanted = {{"A", 1}, {"B", 7}, {"C", 3}};
    EXPECT_EQ(store_->entries(), wanted);
}

// A change of several keys that the disk refuses is kept whole, read as
// made, and goes to the disk whole, in the one transaction of the next
// write the disk takes: never a part of it.
TEST_F(KeptStoreTest, ARefusedChangeIsKeptWholeAndGoesWithTheNextWriteInOneCommit) {
    store_->set_int("TotalEarning", 100);
    store_->set_int("Gun2", 1);
    refuse_ = true;
    store_->write_all({{"TotalEarning", 40}, {"Car3", 1}, {"Gun2", std::nullopt}});
    EXPECT_EQ(store_->get_int("TotalEarning"), 40);
    EXPECT_EQ(store_->get_int("Car3"), 1);
    EXPECT_EQ(store_->get_int("Gun2"), 0);
    const platform::KeyValueStore::Entries read = {{"Car3", 1}, {"TotalEarning", 40}};
    EXPECT_EQ(store_->entries(), read);
    ASSERT_EQ(world_.errors().size(), 1u);
    EXPECT_EQ(world_.errors()[0],
              "Store: could not save \"Car3\" = 1, \"Gun2\" erased, \"TotalEarning\" = 40 (disk full); kept for "
              "this session only");

    refuse_ = false;
    const int commits = disk_->commits();
    store_->set_int("Sound_Value", 1);
    EXPECT_EQ(disk_->commits(), commits + 1);
    const platform::KeyValueStore::Entries on_disk = {{"Car3", 1}, {"Sound_Value", 1}, {"TotalEarning", 40}};
    EXPECT_EQ(disk_->entries(), on_disk);
    EXPECT_EQ(store_->unsaved_count(), 0u);
}

// A value refused by the disk is not lost while the game runs on: it goes
// to the disk with the next write the disk takes, whatever its key, or at
// the end of the session; only what the disk still refuses then is lost,
// and said so.
struct RetryCase {
    const char* name;
    bool later_write;          // another key is written once the disk takes writes again
    bool disk_back_at_finish;  // the disk takes writes again before the session ends
    std::map<std::string, std::int32_t> on_disk;
    std::vector<std::string> errors_at_finish;
};

class KeptValues : public KeptStoreTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(KeptValues, AreTriedAgainUntilTheSessionEnds) {
    const RetryCase& c = GetParam();
    refuse_ = true;
    store_->set_int("Quality_Integer", 4);
    store_->set_int("Sound_Value", 1);
    ASSERT_EQ(store_->unsaved_count(), 2u);
    // Drops the errors from the two refused writes, so that the list compared at the end holds
    // only what came later.
    log_->clear();
    if (c.later_write) {
        refuse_ = false;
        // Writes one key and brings the unsaved count from 2 to 0: the two kept values went along
        // with it.
        store_->set_int("MyMode", 2);
        EXPECT_EQ(store_->unsaved_count(), 0u);
        refuse_ = true;
    }
    // In the later-write case the disk refuses again here, yet no error is expected, because
    // nothing is left to save by then.
    refuse_ = !c.disk_back_at_finish;
    store_->finish();

    std::map<std::string, std::int32_t> on_disk;
    for (const char* key : {"Quality_Integer", "Sound_Value", "MyMode"}) {
        // 0 stands for "not on the disk", which works because the cases write only the non-zero
        // values 4, 1 and 2.
        if (disk_->get_int(key) != 0) on_disk[key] = disk_->get_int(key);
    }
    EXPECT_EQ(on_disk, c.on_disk);
    std::vector<std::string> errors;
    for (const auto& entry : log_->entries()) {
        if (entry.level == platform::LogLevel::Error) errors.push_back(entry.text);
    }
    EXPECT_EQ(errors, c.errors_at_finish);
    EXPECT_EQ(store_->get_int("Quality_Integer"), 4) << "a lost value still reads until the game ends";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptValues,
    ::testing::Values(
        RetryCase{"GoWithALaterWriteOfAnotherKey", true, false,
                  {{"MyMode", 2}, {"Quality_Integer", 4}, {"Sound_Value", 1}}, {}},
        RetryCase{"GoAtTheEndWhenTheDiskIsBack", false, true, {{"Quality_Integer", 4}, {"Sound_Value", 1}}, {}},
        RetryCase{"AreLoggedLostWhenTheDiskStillRefuses", false, false, {},
                  {"Store: could not save \"Quality_Integer\" = 4 before quitting (disk full); it is lost",
                   "Store: could not save \"Sound_Value\" = 1 before quitting (disk full); it is lost"}}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

}  // namespace
