#include "FrontWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>

#include "audio/AudioIM.h"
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

void reset_process_state() {
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
    CustomAnalytics::reset_for_tests();
    PlayerSelection::reset_for_tests();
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
    return kAdLines.count(line) > 0 || line.rfind("ZelvoAds", 0) == 0 || line.rfind("Analytics", 0) == 0;
}

}  // namespace

FrontWorld::FrontWorld()
    : engine_(std::make_unique<platform::Engine>()), log_(std::make_shared<platform::MemoryLogSink>()) {
    reset_process_state();
    engine_->log().add_sink(log_);
    install_physics(*engine_);
    engine_->scenes().set_build_list(funpark_build_list());
}

FrontWorld::~FrontWorld() {
    engine_->scenes().unload();
    engine_.reset();
    reset_process_state();
}

void FrontWorld::load(const std::string& scene_name) {
    engine_->scenes().load_now(scene_name);
    EXPECT_EQ(this->scene_name(), scene_name);
}

void FrontWorld::frames(int count) {
    for (int i = 0; i < count; ++i) engine_->frame(kFrame);
}

platform::GameObject& FrontWorld::obj(const std::string& path) {
    const platform::ObjectPath::Match match = platform::ObjectPath::find(&scene(), path);
    if (match.object == nullptr) {
        ADD_FAILURE() << match.error;
        throw std::runtime_error("no single object at " + path);
    }
    return *match.object;
}

bool FrontWorld::press(const std::string& path) {
    platform::Button* button = obj(path).get_component<platform::Button>();
    if (button == nullptr) {
        ADD_FAILURE() << "'" << path << "' has no button";
        return false;
    }
    return button->click();
}

void FrontWorld::set_store(const std::string& key, std::int32_t value) { engine_->store().set_int(key, value); }
std::int32_t FrontWorld::store(const std::string& key) { return engine_->store().get_int(key); }

std::vector<std::string> FrontWorld::take_log() {
    std::vector<std::string> out;
    const auto& entries = log_->entries();
    for (; log_read_ < entries.size(); ++log_read_) {
        const platform::LogEntry& entry = entries[log_read_];
        if (entry.level == platform::LogLevel::Plain && !from_a_facade(entry.text)) out.push_back(entry.text);
    }
    return out;
}

const std::vector<std::string>& FrontWorld::events() const {
    return dynamic_cast<platform::RecordingAnalytics&>(engine_->analytics()).events();
}

const std::vector<std::string>& FrontWorld::urls() const {
    return dynamic_cast<platform::RecordingAddressOpener&>(engine_->opener()).opened();
}

AudioIM& FrontWorld::audio() { return *obj("Script_Holder").get_component<AudioIM>(); }

int FrontWorld::clicks() { return audio().buttonClickSource->play_count(); }
