/*
 * Wraps a TestWorld with the game's build list and physics, and gives the front tests short calls
 * to load scenes, run frames, find objects and read what was logged, stored or recorded.
 * Process-wide state is reset at both ends of a world's life, so that one test's changes do not
 * reach the next. Objects are looked up in the current scene at each call.
 */
#include "FrontWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>

#include "audio/AudioIM.h"
#include "audio/Corner_Music.h"
#include "frontend/PlayerSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ObjectPath.h"
#include "platform/services/RecordingAddressOpener.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
#include "services/CustomAnalytics.h"
#include "services/ZelvoAds.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

namespace {

// A class that gains static state used by the screens needs its reset added here, or values from
// one test carry over to another.
void reset_process_state() {
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
    CustomAnalytics::reset_for_tests();
    PlayerSelection::reset_for_tests();
    Corner_Music::reset_for_tests();
    ZelvoAds::reset_for_tests();
}

// Lines the ads facade and the analytics facade write on their own: the
// screens' checks look past them.
bool from_a_facade(const std::string& line) {
    static const std::set<std::string> kAdLines = {
        "HideBanner",     "ShowSmartBanner",    "ShowInterstitial",   "ShowNativeAd",      "HideNativeAd",
        "ShowAdIcon",     "HideAdIcon",         "MoreAppsShowAdIcon", "MoreAppsHideAdIcon", "ShowRewardedVideo",
        "RateUs",         "MoreApps",
    };
    // rfind with position 0 matches only at the start of the line, so a screen's line that has
    // "Analytics" further in is kept.
    return kAdLines.count(line) > 0 || line.rfind("ZelvoAds", 0) == 0 || line.rfind("Analytics", 0) == 0;
}

}  // namespace

FrontWorld::FrontWorld() : world_(std::make_unique<TestWorld>()) {
    reset_process_state();
    install_physics(engine());
    world_->set_build_list(funpark_build_list());
}

FrontWorld::~FrontWorld() {
    // Ended by hand, because a member is destroyed only after the destructor's body: otherwise the
    // world would end after the reset and could change the fresh state again.
    world_.reset();
    reset_process_state();
}

void FrontWorld::load(const std::string& scene_name) {
    world_->load(scene_name);
    EXPECT_EQ(this->scene_name(), scene_name);
}

void FrontWorld::frames(int count) { world_->frames(count, kFrame); }

platform::GameObject& FrontWorld::obj(const std::string& path) {
    const platform::ObjectPath::Match match = platform::ObjectPath::find(&scene(), path);
    if (match.object == nullptr) {
        ADD_FAILURE() << match.error;
        // The failure alone would let the test run on, and there is no object to return a
        // reference to, so the throw ends it here.
        throw std::runtime_error("no single object at " + path);
    }
    return *match.object;
}

void FrontWorld::set_store(const std::string& key, std::int32_t value) { world_->store().set_int(key, value); }
std::int32_t FrontWorld::store(const std::string& key) { return world_->store().get_int(key); }

std::vector<std::string> FrontWorld::take_log() {
    std::vector<std::string> out;
    for (std::string& line : world_->take_plain_lines()) {
        if (!from_a_facade(line)) out.push_back(std::move(line));
    }
    return out;
}

const std::vector<std::string>& FrontWorld::events() const {
    // A cast to a reference throws std::bad_cast if the engine holds another kind of service,
    // where a pointer cast would give null.
    return dynamic_cast<platform::RecordingAnalytics&>(world_->engine().analytics()).events();
}

const std::vector<std::string>& FrontWorld::urls() const {
    return dynamic_cast<platform::RecordingAddressOpener&>(world_->engine().opener()).opened();
}

AudioIM& FrontWorld::audio() { return *obj("Script_Holder").get_component<AudioIM>(); }

int FrontWorld::clicks() { return audio().buttonClickSource->play_count(); }
