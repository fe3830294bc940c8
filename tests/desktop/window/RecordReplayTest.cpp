#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "scenario/StateHash.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiTraversal.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr int kFps = 60;
int frames_for(double seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log as the --log file writes it, less what only a window says (its
// sound output) and the scenario runner's own words.
std::vector<std::string> game_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.find("No sound output") != std::string::npos || l.find("OpenAL") != std::string::npos) continue;
        out.push_back(l);
    }
    return out;
}

// The first line where two logs part, for the message.
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(end)";
        const std::string y = i < b.size() ? b[i] : "(end)";
        if (x != y) return "line " + std::to_string(i + 1) + ": '" + x + "' against '" + y + "'";
    }
    return "none";
}

std::string hash_line(const std::string& out) {
    for (const std::string& l : lines_of(out)) {
        if (l.rfind("state hash ", 0) == 0) return l.substr(11);
    }
    return "(no hash printed)";
}

// A player's road in a window of an odd size, by the mouse alone: from the
// splash to the park, onto the pendulum swing and off, then pause and home.
// Taps land at the centres of the widgets as drawn; ads are closed as they come.
class PlayedRoad {
public:
    explicit PlayedRoad(WindowFixture& f) : f_(f) {}

    void play() {
        f_.step();
        ASSERT_TRUE(reach("Main_Menu_Scene", frames_for(5)));
        click("Play_Button");
        f_.step(frames_for(2));  // the play button slides out of the way
        click("Level_Selection_Scene1");
        ASSERT_TRUE(reach("Player_Selection_IM", frames_for(2)));
        click("Select_Button_Pressed");
        // The wait's house ad, closed with a quick tap.
        f_.step(frames_for(1));
        ASSERT_TRUE(shown("Close_Interstitial").has_value());
        close_any_ad();
        ASSERT_TRUE(reach("Game_Play_IM", frames_for(13)));
        f_.step(frames_for(1));
        // Left along the front of the park, then down to the swing.
        const std::optional<UiItem> stick = shown("Joystick");
        ASSERT_TRUE(stick.has_value());
        const float cx = stick->rect.x + stick->rect.w * 0.5f;
        const float cy = stick->rect.y + stick->rect.h * 0.5f;
        const float reach_out = stick->rect.w * 0.6f;
        mouse(SDL_MOUSEBUTTONDOWN, cx, cy);
        mouse(SDL_MOUSEMOTION, cx - reach_out, cy);
        f_.step(frames_for(10.35));
        mouse(SDL_MOUSEMOTION, cx, cy + reach_out);
        f_.step(frames_for(2.7));
        mouse(SDL_MOUSEBUTTONUP, cx, cy + reach_out);
        f_.step(2);
        click("Peeng_In_Button");
        f_.step(frames_for(3));
        click("Peeng_Out_Button");
        f_.step(frames_for(1));
        click("pause_Button");
        click("Home_Pressed");
        ASSERT_TRUE(reach("Main_Menu_IM", frames_for(2)));
        f_.step(frames_for(1));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        f_.push(quit);
        f_.step();
    }

private:
    std::optional<UiItem> shown(const std::string& name) {
        for (const UiItem& item : UiTraversal::collect(f_.scene())) {
            if (item.object->name() == name) return item;
        }
        return std::nullopt;
    }
    bool reach(const std::string& scene, int limit) {
        for (int i = 0; i < limit && f_.app().engine().scenes().current_name() != scene; ++i) f_.step();
        f_.step(2);
        return f_.app().engine().scenes().current_name() == scene;
    }
    void mouse(Uint32 type, float cx, float cy) { f_.mouse(type, cx, cy); }
    // A child's finger rests a moment on a button; a quick one lifts before the next frame.
    void tap(const std::string& name, int frames_down = 3) {
        const std::optional<UiItem> item = shown(name);
        ASSERT_TRUE(item.has_value()) << name << " is not on the screen";
        const float cx = item->rect.x + item->rect.w * 0.5f;
        const float cy = item->rect.y + item->rect.h * 0.5f;
        mouse(SDL_MOUSEBUTTONDOWN, cx, cy);
        f_.step(frames_down);
        mouse(SDL_MOUSEBUTTONUP, cx, cy);
        f_.step(2);
    }
    void close_any_ad() {
        if (shown("Close_Interstitial")) tap("Close_Interstitial", 0);
    }
    void click(const std::string& name) {
        close_any_ad();
        tap(name);
    }

    WindowFixture& f_;
};

// A road played in a window and recorded replays headless to the state the
// window ended in, with the same log; replayed twice it gives that hash twice,
// and from a store that holds one more value, another.
TEST(RecordAndReplay, ARoadPlayedInAWindowReplaysHeadlessToTheSameState) {
    TempDir dir;
    const fs::path recording = dir / "road.scn";
    std::string window_hash;
    std::vector<std::string> window_log;
    {
        CommandLine options;
        options.width = 750;  // not the canvas's shape: the recording maps to canvas units
        options.height = 500;
        options.record = recording.string();
        WindowFixture f(options);
        f.load_first_scene();
        f.open_window();
        PlayedRoad road(f);
        road.play();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_TRUE(f.app().engine().has_quit());
        ASSERT_EQ(f.app().finish_recording().error(), "");
        window_hash = state_hash_text(f.app().engine());
        f.app().shut_down();  // as the game's own end, which the replay's log has too
        for (const LogEntry& e : f.app().log_memory().entries()) {
            window_log.push_back(std::string(e.level == LogLevel::Plain ? "plain " : "error ") +
                                 FileLogSink::escape(e.text));
        }
    }
    const std::string script = read_file(recording);
    EXPECT_NE(script.find("\ntap "), std::string::npos) << script;
    EXPECT_NE(script.find("\nhold "), std::string::npos) << script;
    EXPECT_NE(script.find(" over 0\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nquit\n"), std::string::npos) << script;

    const auto replay = [&](const std::string& name, const std::string& before) {
        const fs::path data = dir / name;
        if (!before.empty()) {
            write_file(dir / (name + "_before.scn"), before);
            const auto r = GameProcess::run(
                {"--headless", "--data-dir", data.string(), "--script", (dir / (name + "_before.scn")).string()},
                dir.path());
            EXPECT_EQ(r.exit_code, 0) << r.err;
        }
        const fs::path log = dir / (name + ".log");
        const auto r = GameProcess::run({"--headless", "--data-dir", data.string(), "--log", log.string(), "--script",
                                         recording.string(), "--state-hash"},
                                        dir.path());
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return std::pair{hash_line(r.out), lines_of(read_file(log))};
    };
    const auto [first_hash, first_log] = replay("first", "");
    const auto [second_hash, second_log] = replay("second", "");
    EXPECT_EQ(first_hash, window_hash) << script;
    EXPECT_EQ(second_hash, window_hash);
    EXPECT_TRUE(game_lines(first_log) == game_lines(window_log))
        << first_difference(game_lines(first_log), game_lines(window_log));
    EXPECT_EQ(first_log, second_log);
    const auto [changed_hash, changed_log] = replay("changed", "set-store TotalEarning 50\n");
    EXPECT_NE(changed_hash, window_hash);
}

// A drag recorded in a window whose scale to the canvas is no short decimal
// (1080 canvas units over 700 pixels): each point is written so that it reads
// back as the very float the window had, so the replay walks the child
// exactly as far and ends in the window's state, bit for bit.
TEST(RecordAndReplay, ADragInAWindowOfAnOddScaleReplaysToTheSameState) {
    TempDir dir;
    const fs::path recording = dir / "drag.scn";
    std::string window_hash;
    {
        CommandLine options;
        options.width = 1300;
        options.height = 700;
        options.scene = "Game_Play_IM";
        options.record = recording.string();
        WindowFixture f(options);
        f.load_first_scene();
        f.open_window();
        f.step(frames_for(1));
        std::optional<UiItem> stick;
        for (const UiItem& item : UiTraversal::collect(f.scene())) {
            if (item.object->name() == "Joystick") stick = item;
        }
        ASSERT_TRUE(stick.has_value());
        // Inside the stick's reach and off its axes, so no clamp or zero hides a rounding.
        const float cx = stick->rect.x + stick->rect.w * 0.5f;
        const float cy = stick->rect.y + stick->rect.h * 0.5f;
        f.mouse(SDL_MOUSEBUTTONDOWN, cx, cy);
        f.step(2);
        f.mouse(SDL_MOUSEMOTION, cx - stick->rect.w * 0.23f, cy - stick->rect.h * 0.17f);
        f.step(frames_for(1.5));
        f.mouse(SDL_MOUSEMOTION, cx + stick->rect.w * 0.11f, cy - stick->rect.h * 0.29f);
        f.step(frames_for(1.5));
        f.mouse(SDL_MOUSEBUTTONUP, cx + stick->rect.w * 0.11f, cy - stick->rect.h * 0.29f);
        f.step(2);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        f.push(quit);
        f.step();
        ASSERT_TRUE(f.app().engine().has_quit());
        ASSERT_EQ(f.app().finish_recording().error(), "");
        window_hash = state_hash_text(f.app().engine());
    }
    const std::string script = read_file(recording);
    ASSERT_NE(script.find("\ndrag "), std::string::npos) << script;
    const auto r = GameProcess::run({"--headless", "--data-dir", (dir / "replay").string(), "--scene", "Game_Play_IM",
                                     "--script", recording.string(), "--state-hash"},
                                    dir.path());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(hash_line(r.out), window_hash) << script;
}

// The same road twice headless, from its scenario file: the same log and hash.
TEST(RecordAndReplay, ARoadPlayedTwiceHeadlessEndsAlike) {
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> runs;
    for (const char* name : {"a", "b"}) {
        const fs::path log = dir / (std::string(name) + ".log");
        const auto r = GameProcess::run({"--headless", "--data-dir", (dir / name).string(), "--log", log.string(),
                                         "--script", FUNPARK_SCENARIOS "/acceptance/pendulum_swing_walked.scn", "--each",
                                         "4", "--scene", "Game_Play_IM", "--state-hash"},
                                        dir.path());
        EXPECT_EQ(r.exit_code, 0) << r.err;
        runs.emplace_back(hash_line(r.out), read_file(log));
    }
    EXPECT_EQ(runs[0].first.size(), 16u) << runs[0].first;
    EXPECT_EQ(runs[0].first, runs[1].first);
    EXPECT_EQ(runs[0].second, runs[1].second);
}

}  // namespace
