#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>

#include "DamagedFiles.h"
#include "TempDir.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 2026-12-23 04:15:00 UTC, so that moved-aside names are known in advance.
const std::chrono::system_clock::time_point kNow =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + 4h + 15min;

// Opens the file as the game does and writes one value or event into it;
// returns the error line of the start.
std::string start_and_write(DataFile kind, const fs::path& dir) {
    if (kind == DataFile::Store) {
        std::string line;
        auto store = platform::SqliteStore::open(dir, &line, kNow);
        store->set_int("After_The_Start", 5);
        return line;
    }
    platform::LocalAnalyticsService analytics(dir, false, kNow);
    analytics.record("after-the-start");
    analytics.flush();
    EXPECT_EQ(analytics.write_error(), "");
    return analytics.startup_error();
}

bool reads_what_was_written(DataFile kind, const fs::path& dir) {
    if (kind == DataFile::Store) return platform::SqliteStore::open(dir)->get_int("After_The_Start") == 5;
    platform::SqliteConnection connection(dir / file_name(kind));
    auto count = connection.prepare("SELECT count(*) FROM events WHERE name = 'after-the-start'");
    return count.step() && count.column_int64(0) == 1;
}

class FoundFileTest : public testing::TestWithParam<std::tuple<DataFile, std::size_t>> {
protected:
    DataFile kind() const { return std::get<0>(GetParam()); }
    const FoundFile& found() const { return found_files()[std::get<1>(GetParam())]; }

    TempDir temp_;
};

// Whatever lies there, the game starts, plays and stores. Damage is moved
// aside exactly as it was found, journals and all, and the error line names
// both places; what SQLite still reads whole is carried into the new file.
// A sound file is kept with what its journals hold, and a name where a
// journal would be that is no journal file goes aside alone.
TEST_P(FoundFileTest, TheStartTakesItOrMovesItAsideAsFound) {
    const fs::path dir = temp_.path() / "data";
    fs::create_directories(dir);
    found().make(dir, kind());
    const fs::path file = dir / file_name(kind());
    const auto before = fingerprint_with_journals(file);

    const std::string line = start_and_write(kind(), dir);

    switch (found().outcome) {
    case Outcome::MovedAside: {
        const fs::path aside = dir / (std::string(file_name(kind())) + ".corrupt-20261223T041500");
        EXPECT_TRUE(fingerprint_with_journals(aside) == before) << "what was moved aside is not what was found";
        EXPECT_NE(line.find(file.string() + " "), std::string::npos) << line;
        EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
        break;
    }
    case Outcome::JournalSetAside: {
        const std::string odd = found().odd_journal;
        const fs::path aside = dir / (std::string(file_name(kind())) + odd + ".corrupt-20261223T041500");
        EXPECT_EQ(fingerprint_with_journals(aside).at(""), before.at(odd)) << "what was set aside is not what was found";
        EXPECT_TRUE(moved_aside_copies(file).empty());
        EXPECT_NE(line.find(file.string() + ": its " + odd), std::string::npos) << line;
        EXPECT_NE(line.find(aside.string() + " and kept the "), std::string::npos) << line;
        break;
    }
    case Outcome::Kept:
        EXPECT_EQ(line, "");
        EXPECT_TRUE(moved_aside_copies(file).empty());
        break;
    }
    EXPECT_EQ(rows_readable(file, kind()), found().rows_kept);
    EXPECT_TRUE(reads_what_was_written(kind(), dir));
    EXPECT_EQ(start_and_write(kind(), dir), "") << "the file the first start left was taken for damage";
    EXPECT_EQ(moved_aside_copies(file).size(), found().outcome == Outcome::MovedAside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, FoundFileTest,
                         testing::Combine(testing::Values(DataFile::Store, DataFile::Analytics),
                                          testing::Range<std::size_t>(0, found_files().size())),
                         [](const testing::TestParamInfo<FoundFileTest::ParamType>& info) {
                             return found_file_test_name(std::get<0>(info.param), std::get<1>(info.param));
                         });

}  // namespace
