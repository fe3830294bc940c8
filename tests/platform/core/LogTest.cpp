/*
 * Checks that log entries reach their sinks unchanged and that the file sink writes them in a form
 * that can be read back. The first test logs through the engine's log into two memory sinks; the
 * others use a file sink directly, on a temporary file and on a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "EngineFixture.h"
#include "TestFiles.h"

namespace {

std::filesystem::path temp_path(const char* name) {
    // The process id keeps test runs that go on at the same time from sharing a file.
    return std::filesystem::temp_directory_path() /
           (std::string("funpark-core-") + std::to_string(::getpid()) + "-" + name);
}

TEST_F(EngineFixture, EveryEntryReachesEverySinkExactlyAsGiven) {
    auto second = std::make_shared<platform::MemoryLogSink>();
    engine.log().add_sink(second);
    // These functions take no engine, yet their entries arrive at the sinks of the fixture's
    // engine.
    platform::log_plain("Analytics:MainMenu_Play");
    platform::log_error("  two  blanks, trailing ");
    for (const auto* sink : {log.get(), second.get()}) {
        ASSERT_EQ(sink->entries().size(), 2u);
        EXPECT_EQ(sink->entries()[0].level, platform::LogLevel::Plain);
        EXPECT_EQ(sink->entries()[0].text, "Analytics:MainMenu_Play");
        EXPECT_EQ(sink->entries()[1].level, platform::LogLevel::Error);
        EXPECT_EQ(sink->entries()[1].text, "  two  blanks, trailing ");
    }
}

// One entry a line, whatever the text holds, and each line reads back to it.
TEST(FileLogSink, WritesOneLinePerEntryWithNewlinesAndBackslashesEscaped) {
    const auto path = temp_path("log.txt");
    {
        platform::FileLogSink sink(path.string());
        sink.write(platform::LogLevel::Plain, "Sound_Mode0");
        sink.write(platform::LogLevel::Error, "first\nsecond");
        // The raw string holds a backslash and an n, not a newline. Doubling the backslash keeps
        // the two apart in the file.
        sink.write(platform::LogLevel::Plain, R"(C:\path\n)");
        sink.write(platform::LogLevel::Plain, "");
        // Flushed per entry: readable while the sink is still open.
        EXPECT_EQ(read_file(path), "plain Sound_Mode0\nerror first\\nsecond\nplain C:\\\\path\\\\n\nplain \n");
    }
    std::filesystem::remove(path);
}

TEST(FileLogSink, AnUnwritablePathIsAnErrorNamingIt) {
    try {
        platform::FileLogSink sink("/nonexistent-dir/log.txt");
        // Reached only if the constructor does not throw.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/log.txt"), std::string::npos);
    }
}

}  // namespace
