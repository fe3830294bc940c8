/*
 * Checks the analytics facade against a recording service, a failing service and failing log
 * sinks. A table pairs each call with the event it must send and the lines it must log, and two
 * parameterised tests run the whole table, once with a working service and once with a failing
 * one. The fixture installs the recording service in the engine and reads lines back through the
 * world's memory log. The remaining tests cover recovery after a failure, the caching of the
 * consent value, and sending without regard to consent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/FailingAnalytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "services/CustomAnalytics.h"

namespace {

using Texts = std::vector<std::string>;

// Members are initialised in declaration order, so world has to stay first: engine and log are
// taken from it. The constructor body runs after them and can already use engine.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        auto service = std::make_unique<platform::RecordingAnalytics>();
        recorded = service.get();
        engine.set_analytics(std::move(service));
    }
    // The facade keeps its consent value in static state, so a value cached by one test would
    // otherwise show up in the next.
    void TearDown() override { CustomAnalytics::reset_for_tests(); }
    Texts lines() const {
        Texts out;
        for (const auto& e : log->entries()) {
            // Every line is expected at Plain level, and that includes the facade's own error
            // reports in the failure tests.
            EXPECT_EQ(e.level, platform::LogLevel::Plain) << e.text;
            out.push_back(e.text);
        }
        return out;
    }

    TestWorld world;
    platform::Engine& engine = world.engine();
    std::shared_ptr<platform::MemoryLogSink> log = world.log();
    platform::RecordingAnalytics* recorded = nullptr;
};

struct EventCase {
    const char* name;
    std::function<void()> call;
    Texts events;
    Texts log_lines;
};

class Operations : public AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(Operations, SendTheirEventAndWriteTheirLogLines) {
    const EventCase& c = GetParam();
    c.call();
    EXPECT_EQ(recorded->events(), c.events);
    EXPECT_EQ(lines(), c.log_lines);
}

// Failing, each operation leaves exactly one error line and returns.
TEST_P(Operations, SwallowAFailingServiceWithOneLogLine) {
    const EventCase& c = GetParam();
    // Replaces the recording service from the fixture, so recorded must not be read after this.
    engine.set_analytics(std::make_unique<platform::FailingAnalytics>());
    ASSERT_NO_THROW(c.call());
    const Texts got = lines();
    // One line in total means the usual lines are absent, so an operation has to send its event
    // before it logs anything. This holds for the cases that log two lines on success as well.
    ASSERT_EQ(got.size(), 1u) << ::testing::PrintToString(got);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(got[0].rfind("Analytics: Error in Analytics: ", 0), 0u) << got[0];
    EXPECT_NE(got[0].find("analytics failure injected"), std::string::npos) << got[0];
    EXPECT_NE(got[0].find("ServiceError"), std::string::npos) << "names the kind of error: " << got[0];
}

// The event puts its own "_" between the two texts while the log line joins them directly, so
// "MainMenu" and "_Play" give "level_started_MainMenu__Play" but "Analytics:MainMenu_Play". Blanks
// are replaced one for one: "Main  Menu " becomes "Main__Menu_". The world text never reaches an
// event; only the failed call with a world logs it, in a second line.
const EventCase kCases[] = {
    // What the screens send: a level text and a number text joined by "_".
    {"MainMenu_Play", [] { CustomAnalytics::logLevelStarted("MainMenu", "_Play"); },
     {"level_started_MainMenu__Play"}, {"Analytics:MainMenu_Play"}},
    {"MainMenu_Exit_No", [] { CustomAnalytics::logLevelStarted("MainMenu", "_Exit_No"); },
     {"level_started_MainMenu__Exit_No"}, {"Analytics:MainMenu_Exit_No"}},
    {"Pause_Level_2", [] { CustomAnalytics::logLevelStarted("Pause_Level_", "2"); },
     {"level_started_Pause_Level__2"}, {"Analytics:Pause_Level_2"}},
    {"Home_Level_no_mode", [] { CustomAnalytics::logLevelStarted("Home_Level_", "0"); },
     {"level_started_Home_Level__0"}, {"Analytics:Home_Level_0"}},
    // Blanks become "_" in the level text only.
    {"blanks", [] { CustomAnalytics::logLevelStarted("Main  Menu ", "a b"); },
     {"level_started_Main__Menu__a b"}, {"Analytics:Main__Menu_a b"}},
    {"empty", [] { CustomAnalytics::logLevelStarted("", ""); }, {"level_started__"}, {"Analytics:"}},
    {"started_world", [] { CustomAnalytics::logLevelStarted("World 1", "Level 1", "3"); },
     {"level_started_Level_1_3"}, {"Analytics: level_startedLevel_1_3"}},
    {"failed", [] { CustomAnalytics::logLevelFailed("Lev el", "4"); }, {"level_failed_Lev_el_4"},
     {"Analytics: level_failed_Lev_el_4"}},
    {"failed_world", [] { CustomAnalytics::logLevelFailed("W 1", "Lev el", "4"); }, {"level_failed_Lev_el_4"},
     {"Analytics: level_failed_Lev_el_4", "Analytics: logLevelFailed:W 1:Lev_el:4"}},
    {"completed", [] { CustomAnalytics::logLevelCompleted("Lev el", "5"); }, {"level_completed_Lev_el_5"},
     {"Analytics: level_completed_Lev_el_5"}},
    {"completed_world", [] { CustomAnalytics::logLevelCompleted("W", "Lev el", "5"); },
     {"level_completed_Lev_el_5"}, {"Analytics: level_completed_Lev_el_5"}},
    {"design", [] { CustomAnalytics::logDesignEvent("shop opened now"); }, {"shop_opened_now"},
     {"Analytics: shop_opened_now"}},
    {"notification", [] { CustomAnalytics::logNotificationOpened("daily gift"); }, {"Open_daily gift"},
     {"level  daily gift", "Analytics: Open_daily gift"}},
};

// Names each test after its case, so a case name has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Operations, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, TheCallerGoesOnAfterAFailure) {
    engine.set_analytics(std::make_unique<platform::FailingAnalytics>());
    CustomAnalytics::logLevelStarted("MainMenu", "_Play");
    platform::log_plain("next step");
    auto service = std::make_unique<platform::RecordingAnalytics>();
    auto* again = service.get();
    // The new service is used by the very next call, so the facade must look it up in the engine
    // each time and not hold on to one.
    engine.set_analytics(std::move(service));
    CustomAnalytics::logLevelStarted("MainMenu", "_More");
    EXPECT_EQ(again->events(), (Texts{"level_started_MainMenu__More"}));
    const Texts got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1], "next step");
    EXPECT_EQ(got[2], "Analytics:MainMenu_More");
}

// A log sink that fails for its first `failures` entries.
class FlakySink : public platform::LogSink {
public:
    explicit FlakySink(int failures) : failures_(failures) {}
    void write(platform::LogLevel, std::string_view text) override {
        if (failures_ > 0) {
            // Counted down before the throw, so a sink made with 1 rejects its first entry and
            // accepts the second.
            --failures_;
            throw std::runtime_error("log device full");
        }
        lines.emplace_back(text);
    }
    Texts lines;

private:
    int failures_;
};

TEST_F(AnalyticsTest, AFailingLogIsCaughtLikeAFailingService) {
    engine.log().clear_sinks();
    // The operation's own line uses up the single failure, and the error report that follows is
    // the first entry to get through.
    auto once = std::make_shared<FlakySink>(1);
    engine.log().add_sink(once);
    ASSERT_NO_THROW(CustomAnalytics::logLevelStarted("MainMenu", "_Play"));
    // The event was sent before the log failed, so it is still recorded.
    EXPECT_EQ(recorded->events(), (Texts{"level_started_MainMenu__Play"}));
    ASSERT_EQ(once->lines.size(), 1u);
    EXPECT_EQ(once->lines[0].rfind("Analytics: Error in Analytics: ", 0), 0u);
    EXPECT_NE(once->lines[0].find("log device full"), std::string::npos);

    engine.log().clear_sinks();
    // With this many failures the error report is rejected too, and even that second exception
    // must not reach the caller.
    engine.log().add_sink(std::make_shared<FlakySink>(1000));
    EXPECT_NO_THROW(CustomAnalytics::logNotificationOpened("gift"));
}

// Values up to 1 are read afresh at every call; a larger one, once read, stays.
TEST_F(AnalyticsTest, ConsentValueIsCachedOnceAboveOne) {
    // -1 marks a value not yet read; with nothing stored, the getter answers 0.
    EXPECT_EQ(CustomAnalytics::ConsentValue, -1);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 0);
    engine.store().set_int("ConsentValue", 1);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 1);
    // The stored 1 was returned but not kept, so this 2 is still seen. Being above 1 it is then
    // cached, and the 0 stored next has no effect.
    engine.store().set_int("ConsentValue", 2);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 2);
    engine.store().set_int("ConsentValue", 0);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 2);
    EXPECT_EQ(CustomAnalytics::ConsentValue, 2);
    // Reading the consent value sends no event and logs nothing.
    EXPECT_TRUE(recorded->events().empty());
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(AnalyticsTest, EventsGoOutWhateverTheConsent) {
    // The facade reports the value but does not act on it: the event below goes out with consent
    // at 0.
    engine.store().set_int("ConsentValue", 0);
    EXPECT_EQ(CustomAnalytics::getConsentValue(), 0);
    CustomAnalytics::logLevelStarted("MainMenu", "_Rate");
    EXPECT_EQ(recorded->events(), (Texts{"level_started_MainMenu__Rate"}));
}

}  // namespace
