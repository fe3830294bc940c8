// The game in a window on a machine whose sound output cannot be opened:
// one plain line of its own says so, and neither OpenAL nor ALSA adds the
// dozen lines of their own complaints.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempDir.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class NoSoundDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // ALSA's only output, a sound card that is not there: the same on
        // every machine, with or without a card of its own.
        std::ofstream(dir / "asound.conf") << "pcm.!default {\n  type hw\n  card \"funpark_no_such_card\"\n}\n";
        ::setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "alsa", 1);
        ::unsetenv("ALSOFT_CONF");
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Mesa's software renderer keeps memory to the end; not the game's.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    GameProcess::Result run() {
        std::filesystem::create_directories(dir / "out");
        return GameProcess::run({"--frames", "3", "--size", "320x180", "--data-dir", (dir / "data").string()},
                                dir / "out");
    }
    TempDir dir;
};

TEST_F(NoSoundDevice, SaysSoInOnePlainLineAndPlaysOn) {
    ::unsetenv("ALSOFT_LOGLEVEL");
    const GameProcess::Result r = run();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    int sound_lines = 0;
    for (const std::string& line : lines_of(r.err)) {
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
        EXPECT_EQ(line.find("AL lib"), std::string::npos) << line;
        if (line.rfind("No sound output: ", 0) == 0) ++sound_lines;
    }
    EXPECT_EQ(sound_lines, 1) << r.err;
}

// A developer who asks OpenAL for its log gets all of it, ALSA's too.
TEST_F(NoSoundDevice, AskedForTheirLogTheLibrariesSpeak) {
    ::setenv("ALSOFT_LOGLEVEL", "1", 1);
    const GameProcess::Result r = run();
    ::unsetenv("ALSOFT_LOGLEVEL");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("ALSA lib"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("AL lib"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("No sound output: "), std::string::npos) << r.err;
}

}  // namespace
