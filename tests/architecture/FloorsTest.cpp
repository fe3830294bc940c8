#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The house's floors, checked on what the sources include and what the
// targets link. The engine (src/platform) has one target per folder,
// platform_<folder>, the desktop one per backend, funpark_<backend>, and the
// game one per folder, funpark_<folder>. A file of such a folder may include
// its own folder and the folders whose targets its target stands on,
// directly or not. The engine includes nothing of the game; a backend
// nothing but itself and the engine. The target graph has no cycle.

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string path;  // as written between the quotes
};

// Target -> the targets of src/ it links, directly.
using Links = std::map<std::string, std::set<std::string>>;

// The quoted path of an `#include "..."` line, or nothing.
std::string quoted_include(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return {};
    const std::size_t end = line.find('"', i + 1);
    return end == std::string::npos ? std::string{} : line.substr(i + 1, end - i - 1);
}

std::vector<Include> read_includes(const fs::path& src) {
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            const std::string path = quoted_include(text);
            if (!path.empty()) out.push_back({fs::relative(entry.path(), src).generic_string(), n, path});
        }
    }
    std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return out;
}

// "name:link link ..." a line; links wrapped in generator expressions
// ($<LINK_ONLY:x>) count as x, links that are not targets of src/ (system
// libraries, imported targets) are left out.
Links read_targets(const fs::path& file) {
    std::ifstream in(file);
    std::map<std::string, std::vector<std::string>> raw;
    std::string text;
    while (std::getline(in, text)) {
        const auto colon = text.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream words(text.substr(colon + 1));
        auto& links = raw[text.substr(0, colon)];
        for (std::string word; words >> word;) {
            // $<LINK_ONLY:x> and the like: x.
            while (word.rfind("$<", 0) == 0 && word.back() == '>' && word.find(':') != std::string::npos) {
                word = word.substr(word.find(':') + 1, word.size() - word.find(':') - 2);
            }
            links.push_back(word);
        }
    }
    Links out;
    for (const auto& [target, links] : raw) {
        auto& kept = out[target];
        for (const std::string& link : links) {
            if (raw.contains(link)) kept.insert(link);
        }
    }
    return out;
}

std::set<std::string> stands_on(const Links& links, const std::string& target) {
    std::set<std::string> seen;
    std::vector<std::string> todo{target};
    while (!todo.empty()) {
        const std::string t = todo.back();
        todo.pop_back();
        const auto it = links.find(t);
        if (it == links.end()) continue;
        for (const std::string& next : it->second) {
            if (seen.insert(next).second) todo.push_back(next);
        }
    }
    return seen;
}

enum class Rule { GameFolder, Backend, Floor };

// The folder a path of src/ is in, as the targets split them: "platform/ui"
// and "desktop/render" for the engine's floors and the desktop's backends,
// the first folder otherwise ("gameplay", "app").
std::string folder_of(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return {};
    const std::string top = path.substr(0, slash);
    if (top != "platform" && top != "desktop") return top;
    const auto next = path.find('/', slash + 1);
    return next == std::string::npos ? std::string{} : path.substr(0, next);
}

// The target a folder is built into: platform_<floor>, funpark_<backend>,
// funpark_<game folder>.
std::string target_of(const std::string& folder) {
    const auto slash = folder.find('/');
    if (slash == std::string::npos) return "funpark_" + folder;
    const std::string name = folder.substr(slash + 1);
    return folder.compare(0, slash, "platform") == 0 ? "platform_" + name : "funpark_" + name;
}

// Every include that runs against the floors, as "FILE:LINE includes PATH:
// why". The engine's folders, the desktop's backends and the game's folders
// each include their own folder and those whose targets theirs stands on;
// the engine knows nothing of the game, a backend nothing of the app, the
// game or another backend. The app and the page wire everything and are
// not checked here.
std::vector<std::string> against_the_floors(const std::vector<Include>& includes, const Links& links, Rule rule) {
    std::vector<std::string> out;
    for (const Include& inc : includes) {
        const std::string folder = folder_of(inc.file);
        if (folder.empty() || folder == "app" || folder == "web") continue;
        const std::string other = folder_of(inc.path);
        if (other.empty() || other == folder) continue;  // beside the file, or in its own folder
        const bool engine = folder.rfind("platform/", 0) == 0;
        const bool backend = folder.rfind("desktop/", 0) == 0;
        const bool to_engine = other.rfind("platform/", 0) == 0;
        const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " + inc.path;
        if (engine && !to_engine) {
            if (rule == Rule::GameFolder) out.push_back(where + ": the engine knows nothing of the game");
            continue;
        }
        if (backend && !to_engine) {
            if (rule == Rule::Backend) {
                out.push_back(where + (other.rfind("desktop/", 0) == 0
                                           ? ": a backend includes no other backend"
                                           : ": a backend knows nothing of the app or the game"));
            }
            continue;
        }
        if (rule != Rule::Floor) continue;
        const std::string own = target_of(folder);
        const std::string wanted = target_of(other);
        if (!stands_on(links, own).contains(wanted)) out.push_back(where + ": " + own + " does not stand on " + wanted);
    }
    return out;
}

// The sets of targets that link each other round (a target linking itself
// is one), each in name order.
std::vector<std::vector<std::string>> cycles(const Links& links) {
    std::vector<std::vector<std::string>> out;
    std::set<std::string> placed;
    for (const auto& [target, _] : links) {
        if (placed.contains(target)) continue;
        const std::set<std::string> from = stands_on(links, target);
        std::vector<std::string> round;
        for (const std::string& other : from) {
            if (stands_on(links, other).contains(target)) round.push_back(other);
        }
        if (round.empty()) continue;
        if (std::find(round.begin(), round.end(), target) == round.end()) round.push_back(target);
        std::sort(round.begin(), round.end());
        placed.insert(round.begin(), round.end());
        out.push_back(round);
    }
    return out;
}

std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += "\n  " + item;
    return out;
}

const std::vector<Include>& includes() {
    static const std::vector<Include> all = read_includes(FUNPARK_SOURCE_DIR);
    return all;
}

const Links& targets() {
    static const Links all = read_targets(FUNPARK_TARGETS);
    return all;
}

std::vector<std::string> platform_folders() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(fs::path(FUNPARK_SOURCE_DIR) / "platform")) {
        if (entry.is_directory()) out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Floors, TheEngineIncludesNothingOfTheGame) {
    ASSERT_GT(includes().size(), 500u) << "the sources were not found at " << FUNPARK_SOURCE_DIR;
    const auto found = against_the_floors(includes(), targets(), Rule::GameFolder);
    EXPECT_TRUE(found.empty()) << lines(found);
}

TEST(Floors, CoreIncludesNoOtherFolder) {
    EXPECT_TRUE(stands_on(targets(), "platform_core").empty()) << "platform_core links another floor";
    std::vector<std::string> found;
    for (const std::string& line : against_the_floors(includes(), targets(), Rule::Floor)) {
        if (line.rfind("platform/core/", 0) == 0) found.push_back(line);
    }
    EXPECT_TRUE(found.empty()) << lines(found);
}

TEST(Floors, EachEngineFolderIncludesOnlyItsOwnAndTheFloorsItStandsOn) {
    const auto found = against_the_floors(includes(), targets(), Rule::Floor);
    EXPECT_TRUE(found.empty()) << lines(found);
}

TEST(Floors, EachEngineFolderIsATargetOfItsOwn) {
    const auto folders = platform_folders();
    ASSERT_GE(folders.size(), 9u);
    for (const std::string& folder : folders) {
        EXPECT_TRUE(targets().contains("platform_" + folder)) << "src/platform/" << folder << " has no platform_"
                                                              << folder;
    }
}

TEST(Floors, EachBackendIncludesOnlyItselfAndTheEngine) {
    const auto found = against_the_floors(includes(), targets(), Rule::Backend);
    EXPECT_TRUE(found.empty()) << lines(found);
}

// The window, the drawing and the sound know the engine and nothing else of
// the house: the app hands them what they run.
TEST(Targets, TheDesktopBackendsStandOnTheEngineAlone) {
    for (const std::string backend : {"funpark_window", "funpark_render", "funpark_sound"}) {
        ASSERT_TRUE(targets().contains(backend)) << backend << " is not a target";
        for (const std::string& below : stands_on(targets(), backend)) {
            EXPECT_EQ(below.rfind("platform", 0), 0u) << backend << " stands on " << below;
        }
    }
}

// The scenario language is a floor of its own below the app: the app hands
// it the game it plays, and the window, the page and the backends are
// nothing to it.
TEST(Targets, TheScenarioLanguageStandsBelowTheApp) {
    ASSERT_TRUE(targets().contains("funpark_scenario")) << "src/scenario has no funpark_scenario";
    EXPECT_TRUE(stands_on(targets(), "funpark_app").contains("funpark_scenario"));
    for (const std::string above : {"funpark_app", "funpark_desktop_app", "funpark_window", "funpark_render",
                                    "funpark_sound", "funpark_web"}) {
        EXPECT_FALSE(stands_on(targets(), "funpark_scenario").contains(above)) << "funpark_scenario stands on " << above;
    }
}

TEST(Targets, LinkNoCycle) {
    ASSERT_TRUE(targets().contains("platform_core")) << "the targets were not found at " << FUNPARK_TARGETS;
    std::vector<std::string> found;
    for (const auto& round : cycles(targets())) {
        std::string names;
        for (const std::string& name : round) names += (names.empty() ? "" : " ") + name;
        found.push_back(names);
    }
    EXPECT_TRUE(found.empty()) << lines(found);
}

// The checks on a small made-up house: they find what runs against it.
TEST(Floors, TheChecksFindWhatRunsAgainstTheFloors) {
    const Links links = {{"platform_core", {}},
                         {"platform_ui", {"platform_core"}},
                         {"platform_movement", {"platform_ui"}},
                         {"platform_house_ads", {"platform_ui"}},
                         {"funpark_render", {"platform_ui"}},
                         {"funpark_gameplay", {"platform_movement", "platform_house_ads"}},
                         {"funpark_app", {"funpark_gameplay", "funpark_render"}}};
    const std::vector<Include> house = {
        {"platform/core/Engine.cpp", 3, "platform/ui/Panel.h"},
        {"platform/ui/Button.cpp", 4, "platform/core/GameObject.h"},
        {"platform/ui/Button.cpp", 5, "Button.h"},
        {"platform/movement/Wheel.cpp", 6, "platform/core/Scene.h"},
        {"platform/movement/Wheel.cpp", 7, "platform/house_ads/Card.h"},
        {"platform/ui/Text.cpp", 8, "gameplay/Player_Script.h"},
        {"gameplay/Player_Script.cpp", 9, "platform/movement/Wheel.h"},
        {"gameplay/Player_Script.cpp", 10, "desktop/render/Renderer.h"},
        {"desktop/render/Renderer.cpp", 11, "platform/ui/Widget.h"},
        {"desktop/render/Renderer.cpp", 12, "platform/movement/Wheel.h"},
        {"desktop/render/Renderer.cpp", 13, "app/GameApp.h"},
        {"desktop/render/Renderer.cpp", 14, "desktop/window/SdlWindow.h"},
        {"desktop/render/Renderer.cpp", 15, "desktop/render/Mat4.h"},
        {"app/GameMain.cpp", 16, "desktop/render/Renderer.h"},
    };
    EXPECT_EQ(against_the_floors(house, links, Rule::Floor),
              (std::vector<std::string>{
                  "platform/core/Engine.cpp:3 includes platform/ui/Panel.h: platform_core does not stand on platform_ui",
                  "platform/movement/Wheel.cpp:7 includes platform/house_ads/Card.h: platform_movement does not stand "
                  "on platform_house_ads",
                  "gameplay/Player_Script.cpp:10 includes desktop/render/Renderer.h: funpark_gameplay does not stand "
                  "on funpark_render",
                  "desktop/render/Renderer.cpp:12 includes platform/movement/Wheel.h: funpark_render does not stand "
                  "on platform_movement"}));
    EXPECT_EQ(against_the_floors(house, links, Rule::Backend),
              (std::vector<std::string>{
                  "desktop/render/Renderer.cpp:13 includes app/GameApp.h: a backend knows nothing of the app or the game",
                  "desktop/render/Renderer.cpp:14 includes desktop/window/SdlWindow.h: a backend includes no other "
                  "backend"}));
    EXPECT_EQ(against_the_floors(house, links, Rule::GameFolder),
              (std::vector<std::string>{
                  "platform/ui/Text.cpp:8 includes gameplay/Player_Script.h: the engine knows nothing of the game"}));

    Links round = links;
    round["platform_core"].insert("funpark_gameplay");
    round["platform_house_ads"].insert("platform_house_ads");
    EXPECT_TRUE(cycles(links).empty());
    EXPECT_EQ(cycles(round), (std::vector<std::vector<std::string>>{
                                 {"funpark_gameplay", "platform_core", "platform_house_ads", "platform_movement",
                                  "platform_ui"}}));
}

}  // namespace
