/*
 * Starts a whole GameApp headless inside the test process and checks what it records, refuses and
 * saves. The tests call the engine's services as game code would, then read the outcome from the
 * app's side: observed ad requests, opener addresses, log memory or the SQLite files. Two
 * parameterised suites take rows of lambdas that make the failing call or spoil one option before
 * the start. The full-disk test depends on its order: start, fill, write, report, free, write
 * again, shut down, and only then read the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SmallDisk.h"
#include "TempDir.h"
#include "app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/house_ads/GrownUpGate.h"
#include "platform/house_ads/LocalAdService.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/ServiceError.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteStore.h"
#include "scenario/ObservedServices.h"

namespace {

// Gives a data dir below the test's TempDir without creating it here. Two calls with the same
// TempDir name the same data dir, so apps started one after the other share their files.
CommandLine headless_in(const TempDir& dir) {
    CommandLine options;
    options.headless = true;
    options.data_dir = (dir / "data").string();
    return options;
}

// Every request reaches the local service and is written down once, by the
// app's observer, for the scenario checks.
TEST(GameApp, AdRequestsAreRecordedAsTheyAreMade) {
    TempDir dir;
    CommandLine options = headless_in(dir);
    options.rate_us_address = "https://rate.example/funpark";
    const std::unique_ptr<GameApp> started = GameApp::start(options).value();
    // A plain reference for shorter calls; `started` stays the owner. It is declared after `dir`,
    // so the app is destroyed first.
    GameApp& app = *started;
    platform::AdService& ads = app.engine().ads();
    // The flag comes out twice below: as the 1 in "initialise 1" and as the screen's consent().
    ads.initialise(true);
    ads.show_banner(3);
    ads.hide_banner();
    ads.show_interstitial(3);
    ads.show_native("Canvas/Native_Panel", 2);
    ads.hide_native(2);
    ads.show_icon("Canvas/Icon", 1);
    ads.hide_icon("Canvas/Icon", 1);
    ads.load_rewarded_video(4);
    // Asking is a request too and leaves "rewarded-available 4" in the list, while reading
    // rate_us_address() below leaves nothing.
    EXPECT_TRUE(ads.is_rewarded_video_available(4));
    ads.show_rewarded_video(4);
    EXPECT_EQ(ads.rate_us_address(), "https://rate.example/funpark");
    // Compared as one ordered list, so a request that is missing, written twice or out of order
    // fails the test.
    const std::vector<std::string> expected = {
        "initialise 1", "show-banner 3", "hide-banner", "show-interstitial 3", "show-native Canvas/Native_Panel 2",
        "hide-native 2", "show-icon Canvas/Icon 1", "hide-icon Canvas/Icon 1", "load-rewarded 4",
        "rewarded-available 4", "show-rewarded 4"};
    EXPECT_EQ(app.observed_ads().requests(), expected);
    EXPECT_TRUE(app.ads().screen().initialised());
    EXPECT_TRUE(app.ads().screen().consent());
    // show_banner(3) was followed by hide_banner(), so the local service must end with no banner
    // up.
    EXPECT_FALSE(app.ads().banner_shown());
}

// A service told to fail throws its own error to the caller; what the app
// keeps of the failed call differs by service.
struct FailureCase {
    const char* name;
    // Points at the bool option that makes one service fail, so a single test body can set a
    // different switch for each row with `options.*c.fail`.
    bool CommandLine::*fail;
    std::function<void(platform::Engine&)> call;
    const char* message;
    // Runs after the error was caught, with the app still alive, to look at what it kept of the
    // call.
    std::function<void(GameApp&)> check_after;
};

class FailingService : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailingService, ThrowsTheInjectedError) {
    const FailureCase& c = GetParam();
    TempDir dir;
    CommandLine options = headless_in(dir);
    options.*c.fail = true;
    const std::unique_ptr<GameApp> started = GameApp::start(options).value();
    GameApp& app = *started;
    try {
        c.call(app.engine());
        // FAIL() returns from the test, so check_after never runs on a call that did not throw.
        FAIL() << "the service did not fail";
    } catch (const platform::ServiceError& e) {
        // An EXPECT, so a wrong message still lets check_after run and report as well.
        EXPECT_STREQ(e.what(), c.message);
    }
    c.check_after(app);
}

INSTANTIATE_TEST_SUITE_P(
    Services, FailingService,
    ::testing::Values(
        FailureCase{"AdsStillCountTheRequest", &CommandLine::fail_ads,
                    [](platform::Engine& engine) { engine.ads().show_banner(3); }, "ads failure injected",
                    [](GameApp& app) {
                        // The request is written down although the service threw; the analytics
                        // row below expects the opposite, an empty event list.
                        EXPECT_EQ(app.observed_ads().requests(), std::vector<std::string>{"show-banner 3"});
                    }},
        FailureCase{"AnalyticsSendsNoEvent", &CommandLine::fail_analytics,
                    [](platform::Engine& engine) { engine.analytics().record("level_started_MainMenu__Play"); },
                    "analytics failure injected", [](GameApp& app) { EXPECT_TRUE(app.analytics().events().empty()); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// An address waits for a grown-up's answer; only then does the observer
// (and the opener behind it) see it. One that could never open is refused
// at once and seen all the same.
TEST(GameApp, AddressesAreRecordedOpenedOrNot) {
    TempDir dir;
    const std::unique_ptr<GameApp> started = GameApp::start(headless_in(dir)).value();
    GameApp& app = *started;
    ASSERT_TRUE(app.load_first_scene());
    // True here means the address was accepted, not opened: the opener's list is still empty and
    // the gate is asking.
    EXPECT_TRUE(app.engine().open_url("https://funpark.example/rate"));
    EXPECT_TRUE(app.opener().addresses().empty());
    ASSERT_TRUE(app.gate().asking());
    // The answer is typed as a child would, one digit at a time: 42 becomes '4' and '2', and
    // subtracting '0' turns them into 4 and 2.
    const std::string answer = std::to_string(app.gate().answer());
    for (char digit : answer) app.gate().type(digit - '0');
    app.gate().submit();
    EXPECT_FALSE(app.engine().open_url("file:///etc/passwd"));
    EXPECT_EQ(app.opener().addresses(),
              (std::vector<std::string>{"https://funpark.example/rate", "file:///etc/passwd"}));
}

// A data dir or log file the game cannot use stops it with an error that
// names the path. `spoil` points one option below a plain file or into a
// missing dir and returns the path it set.
struct UnusablePathCase {
    const char* name;
    std::function<std::string(CommandLine&, const TempDir&)> spoil;
};

class UnusablePath : public ::testing::TestWithParam<UnusablePathCase> {};

TEST_P(UnusablePath, IsNamedInTheError) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is on the disk before
    // the app starts. A directory cannot be made below a plain file.
    std::ofstream(dir / "plain_file") << "x";
    CommandLine options = headless_in(dir);
    // Must come before the start, because it changes `options` in place.
    const std::string path = GetParam().spoil(options, dir);
    const auto started = GameApp::start(options);
    ASSERT_FALSE(started.ok()) << "the unusable path " << path << " was accepted";
    EXPECT_NE(started.error().find(path), std::string::npos) << started.error();
}

INSTANTIATE_TEST_SUITE_P(
    Options, UnusablePath,
    ::testing::Values(UnusablePathCase{"DataDirBelowAFile",
                                       [](CommandLine& options, const TempDir& dir) {
                                           // The assignment's value is the option's new text, so
                                           // the path set and the path looked for in the error
                                           // cannot differ.
                                           return options.data_dir = (dir / "plain_file" / "data").string();
                                       }},
                      UnusablePathCase{"LogFileInAMissingDir",
                                       [](CommandLine& options, const TempDir& dir) {
                                           return options.log_file = (dir / "no_such_dir" / "log.txt").string();
                                       }}),
    [](const ::testing::TestParamInfo<UnusablePathCase>& info) { return std::string(info.param.name); });

TEST(GameApp, FirstSceneIsTheSplashOrTheOneAskedFor) {
    TempDir dir;
    {
        // The block ends this app before the next one starts on the same data dir.
        const std::unique_ptr<GameApp> started = GameApp::start(headless_in(dir)).value();
        GameApp& app = *started;
        ASSERT_TRUE(app.load_first_scene());
        EXPECT_EQ(app.engine().scenes().current_name(), "Splash");
    }
    CommandLine options = headless_in(dir);
    options.scene = "Main_Menu_IM";
    {
        const std::unique_ptr<GameApp> started = GameApp::start(options).value();
        GameApp& app = *started;
        ASSERT_TRUE(app.load_first_scene());
        EXPECT_EQ(app.engine().scenes().current_name(), "Main_Menu_IM");
    }
    options.scene = "Nowhere";
    // An unknown scene does not stop the start, so value() is good here; load_first_scene() is
    // what reports it.
    const std::unique_ptr<GameApp> started = GameApp::start(options).value();
    GameApp& app = *started;
    EXPECT_FALSE(app.load_first_scene());
}

// Keeps the order of the log, which lets the full-disk test index its errors by when they were
// said.
std::vector<std::string> logged(GameApp& app, platform::LogLevel level) {
    std::vector<std::string> texts;
    for (const auto& entry : app.log_memory().entries()) {
        if (entry.level == level) texts.push_back(entry.text);
    }
    return texts;
}

// The disk fills while a child plays: what it refuses is said, the game
// goes on, and when there is room again the kept settings go to the disk.
TEST(GameApp, AFullDiskMidRunIsSaidAndWhatItRefusedIsSavedWhenThereIsRoomAgain) {
    TempDir dir;
    SmallDisk disk(dir / "disk", 512 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    CommandLine options = headless_in(dir);
    options.data_dir = (disk.path() / "data").string();
    const std::string store_file = (disk.path() / "data" / "store.sqlite3").string();
    const std::string analytics_file = (disk.path() / "data" / "analytics.sqlite3").string();
    {
        // Started while the disk still has room, so the shortage meets a running game and not its
        // start-up.
        const std::unique_ptr<GameApp> started = GameApp::start(options).value();
        GameApp& app = *started;
        platform::KeyValueStore& store = app.engine().store();
        disk.fill();
        store.set_int("Quality_Integer", 3);
        // The refused value still reads back, from what the session keeps.
        EXPECT_EQ(store.get_int("Quality_Integer"), 3);
        app.engine().analytics().record("while_full");
        app.engine().analytics().record("also_while_full");
        // Flushed while the disk is full, so the events meet the refusal before free_space().
        // flush() is called on the concrete service beneath the observer; the reference cast
        // throws std::bad_cast if another service is there.
        dynamic_cast<platform::LocalAnalyticsService&>(app.analytics().inner()).flush();
        app.report_service_trouble();
        disk.free_space();
        store.set_int("Sound_Value", 1);
        app.engine().analytics().record("after");
        app.engine().analytics().record("also_after");
        // Shut down before the log is read, so lines written on the way out count too; the app
        // object still lives and holds them.
        app.shut_down();
        const std::vector<std::string> errors = logged(app, platform::LogLevel::Error);
        // Three writes were refused but two lines are expected: one for the setting, one for both
        // events. It asserts because the indexes below need both.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0], "Store: could not save \"Quality_Integer\" = 3 (cannot write to store " + store_file +
                                 ": no space left on device); kept for this session only");
        // Said once, as soon as the app hears of it: after one refused event or both.
        EXPECT_TRUE(errors[1].starts_with("cannot write analytics to " + analytics_file + ": no space left on device; ") &&
                    errors[1].ends_with(" kept to try again"))
            << errors[1];
        const auto plain = logged(app, platform::LogLevel::Plain);
        // Searched for anywhere among the plain lines, since other plain lines may stand around
        // it.
        EXPECT_NE(std::find(plain.begin(), plain.end(),
                            "Store: saved \"Quality_Integer\" = 3, kept since an earlier write failed"),
                  plain.end());
    }
    // The app is gone by now, so these values can only come from the disk and not from the
    // session's memory.
    auto reopened = platform::SqliteStore::open(disk.path() / "data");
    EXPECT_EQ(reopened->get_int("Quality_Integer"), 3);
    EXPECT_EQ(reopened->get_int("Sound_Value"), 1);
    // Every event of the run is in the file, in order, refused ones included.
    platform::SqliteConnection analytics(disk.path() / "data" / "analytics.sqlite3");
    auto names = analytics.prepare("SELECT name FROM events ORDER BY id");
    std::vector<std::string> events;
    while (names.step()) events.emplace_back(names.column_bytes(0));
    // An exact match, so an event saved twice by the retry would fail as surely as a lost one.
    EXPECT_EQ(events, (std::vector<std::string>{"while_full", "also_while_full", "after", "also_after"}));
}

}  // namespace
