/*
 * Checks the front scenes as a whole: that buttons have handlers, labels and pictures, that the 3D
 * screens have something to show, and that taps join the screens up. The earlier tests load each
 * scene into a world of its own and inspect its components. The last one lets Explorer tap through
 * the front scenes and record which build index each tap sequence loads, then walks those edges as
 * a graph from the main menu and back to it. A screen missing from kFrontScenes is passed over by
 * the tests that loop over that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FrontWorld.h"
#include "frontend/Level_Selection_Script.h"
#include "frontend/PlayerSelection.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace {

const std::vector<std::string> kFrontScenes = {
    "Main_Menu_Scene", "Main_Menu_IM", "Player_Selection_IM", "Level_Selection_Scene",
    "Level_Selection", "Shop",         "SuperMain",           "SpinWheel",
};

TEST(FrontScenes, EveryReferenceIsSetAndEveryButtonDoesSomething) {
    for (const std::string& name : kFrontScenes) {
        SCOPED_TRACE(name);
        FrontWorld world;
        world.load(name);
        // Asked before any frame has run, so a reference that start code would fill in still
        // counts as unset.
        EXPECT_EQ(world.scene().unset_references(), std::vector<std::string>{});
        // Some buttons are bound when the scene starts.
        world.frames(1);
        for (auto* button : world.scene().find_components<platform::Button>()) {
            EXPECT_GT(button->listener_count(), 0u) << button->game_object().path();
            EXPECT_FALSE(button->label.empty()) << button->game_object().path();
        }
        for (auto* row : world.scene().find_components<PlayerSelection>()) {
            EXPECT_EQ(row->layout_problem(), "");
        }
        for (auto* levels : world.scene().find_components<Level_Selection_Script>()) {
            for (platform::GameObject* b : levels->Level_Buttons) EXPECT_NE(b->get_component<platform::Button>(), nullptr);
        }
        EXPECT_FALSE(world.scene().find_components<platform::Camera>().empty());
    }
}

// A child who cannot read yet knows each button by its picture: every button
// whose label is a word carries one (the quality panel's six levels, a
// grown-up's choice, are words alone; arrows and level numbers need none).
TEST(FrontScenes, EveryButtonWithAWordCarriesAPicture) {
    // Matched against the object's name, not its label, so a new wording keeps the exemption.
    const std::set<std::string> words_alone = {"Worst", "Low", "Average", "Good", "Beautiful", "Fantastic"};
    for (const std::string& name : kFrontScenes) {
        SCOPED_TRACE(name);
        FrontWorld world;
        world.load(name);
        world.frames(1);
        for (const auto* button : world.scene().find_components<platform::Button>()) {
            const std::string& label = button->label;
            // Two letters or more make a word here: "12" and ">" have none and are passed over,
            // while "Play" has four and needs a picture.
            const auto letters = std::count_if(label.begin(), label.end(), [](char c) { return std::isalpha(c) != 0; });
            if (letters < 2 || words_alone.count(button->game_object().name()) > 0) continue;
            EXPECT_NE(button->picture, platform::ImageKind::Plain) << button->game_object().path() << " \"" << label << "\"";
        }
    }
}

// In the park: the ways on and off the rides, and out of a level.
TEST(FrontScenes, TheParksButtonsCarryTheirPictures) {
    using K = platform::ImageKind;
    const std::map<std::string, K> pictures = {
        {"Get_In_Button", K::Car},           {"H_Jhola_In_Button", K::Swing}, {"Peeng_In_Button", K::Swing},
        {"Horse_Get_In", K::Horse},          {"H_Jhola_Out_Button", K::GetOff}, {"Peeng_Out_Button", K::GetOff},
        {"Horse_Out", K::GetOff},            {"Exit_Button_Pressed", K::GetOff}, {"Reload_Pressed", K::Restart},
        {"Home_Pressed", K::Home},           {"Nex_Level_Pressed", K::Next},  {"Resume", K::Play},
    };
    for (const char* park : {"Game_Play_IM", "Game_Play_Scene"}) {
        SCOPED_TRACE(park);
        FrontWorld world;
        world.load(park);
        std::set<std::string> found;
        for (const auto* button : world.scene().find_components<platform::Button>()) {
            const auto it = pictures.find(button->game_object().name());
            if (it == pictures.end()) continue;
            EXPECT_EQ(button->picture, it->second) << button->game_object().path();
            found.insert(it->first);
        }
        // The set holds a name once however many buttons bear it, so equal sizes mean that each
        // name in the table was found in this park. Without this check a renamed button would drop
        // out of the test unnoticed.
        EXPECT_EQ(found.size(), pictures.size());
    }
}

TEST(FrontScenes, ThreeDimensionalScreensShowTheirThings) {
    for (const char* name : {"Player_Selection_IM", "Level_Selection", "Shop", "SpinWheel"}) {
        SCOPED_TRACE(name);
        FrontWorld world;
        world.load(name);
        world.frames(1);
        std::size_t visible = 0;
        for (auto* mesh : world.scene().find_components<platform::MeshRenderer>(false)) {
            EXPECT_NE(mesh->material(), nullptr) << mesh->game_object().path();
            ++visible;
        }
        // Without this count a scene with no meshes would pass, as the loop would have nothing to
        // check.
        EXPECT_GE(visible, 3u);
    }
}

// Where the presses lead: the build index of every scene that one or two
// on-screen taps (a panel opened, then a button in it) load from a scene,
// waiting up to 12 s after the last tap.
class Explorer {
public:
    // From the build index of a start scene to those its taps loaded. A tap that quits the game
    // adds no edge.
    std::map<int, std::set<int>> edges;

    // Tries each button of the opening screen alone and, where that loads nothing, follows it with
    // each button the first tap brought up. Buttons that were there from the beginning are skipped
    // as second taps, because they get their own turn as first.
    void explore(const std::string& scene_name) {
        for (const std::string& first : active_buttons(scene_name, {})) {
            const std::vector<std::string> after = active_buttons(scene_name, {first});
            if (leads_somewhere(scene_name, {first})) continue;
            const std::vector<std::string> before = active_buttons(scene_name, {});
            for (const std::string& second : after) {
                if (std::find(before.begin(), before.end(), second) != before.end()) continue;
                leads_somewhere(scene_name, {first, second});
            }
        }
    }

private:
    static int index_of(FrontWorld& world, const std::string& name) {
        return *world.engine().scenes().index_of(name);
    }

    // Paths of the buttons a player can reach after the taps, or none when
    // a tap took the player elsewhere.
    static std::vector<std::string> active_buttons(const std::string& scene_name, const std::vector<std::string>& taps) {
        // Each tap sequence gets a new world, so that no open panel, stored value or process-wide
        // state from an earlier one changes what can be reached. The buttons end with that world,
        // which is why paths are returned and not pointers.
        FrontWorld world;
        world.load(scene_name);
        world.frames(1);
        const auto loads = world.engine().scenes().loads_done();
        // A tap no finger can make (a dialogue in front of the button) leads nowhere.
        for (const std::string& tap : taps) {
            world.press(tap);
            world.frames(1);
        }
        std::vector<std::string> out;
        if (world.engine().has_quit() || world.engine().scenes().loads_done() != loads) return out;
        for (auto* button : world.scene().find_components<platform::Button>(false)) {
            if (button->interactable) out.push_back(button->game_object().path());
        }
        return out;
    }

    bool leads_somewhere(const std::string& scene_name, const std::vector<std::string>& taps) {
        FrontWorld world;
        world.load(scene_name);
        world.frames(1);
        const int from = index_of(world, scene_name);
        const auto loads = world.engine().scenes().loads_done();
        for (const std::string& tap : taps) {
            world.press(tap);
            world.frames(1);
        }
        // The 720 frames have to cover delayed loads: after Select on the character screen the bar
        // takes 101 frames and the wait 600, so the play scene comes on frame 701.
        for (int frame = 0; frame < 12 * 60; ++frame) {
            // Quitting counts as leading somewhere, so explore() tries no second taps after it.
            if (world.engine().has_quit()) return true;
            // Counting loads instead of comparing names also catches a scene that loads itself
            // again.
            if (world.engine().scenes().loads_done() != loads) {
                edges[from].insert(world.engine().scenes().current_build_index());
                return true;
            }
            world.frames(1);
        }
        return false;
    }
};

TEST(FrontScenes, EveryScreenIsReachedFromTheMenuByTapsAndHasAWayBack) {
    std::map<int, std::string> name_of;
    int menu = 0;
    int play = 0;
    {
        // This world has a block of its own because a FrontWorld resets process-wide state when it
        // ends, and so must not overlap the explorer's worlds.
        FrontWorld names;
        for (const std::string& name : kFrontScenes) name_of[*names.engine().scenes().index_of(name)] = name;
        menu = *names.engine().scenes().index_of("Main_Menu_Scene");
        play = *names.engine().scenes().index_of("Game_Play_IM");
    }
    Explorer explorer;
    for (const auto& [index, name] : name_of) explorer.explore(name);
    // Walks the edges with a stack. insert().second is true only the first time an index is met,
    // so scenes that lead to each other do not loop for ever. The start belongs to the result from
    // the outset, and a scene that was not explored, such as the play scene, gets an empty set
    // from edges[at] and ends its branch.
    auto reachable_from = [&](int start) {
        std::set<int> seen{start};
        std::vector<int> todo{start};
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            for (int next : explorer.edges[at]) {
                if (seen.insert(next).second) todo.push_back(next);
            }
        }
        return seen;
    };
    const std::set<int> from_menu = reachable_from(menu);
    for (const auto& [index, name] : name_of) {
        EXPECT_TRUE(from_menu.count(index)) << name << " cannot be reached from the main menu";
        EXPECT_TRUE(reachable_from(index).count(menu)) << name << " has no way back to the main menu";
    }
    // The play scene is not among the front scenes, so it must be reached but is not asked for a
    // way back.
    EXPECT_TRUE(from_menu.count(play));
}

}  // namespace
