#include "GameWorld.h"

#include <algorithm>

#include "gameplay/MainScript.h"
#include "gameplay/Ride_Rewards.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

GameWorld::GameWorld()
    : engine_(std::make_unique<platform::Engine>()), log_(std::make_shared<platform::MemoryLogSink>()) {
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
    MainScript::reset_for_tests();
    Ride_Rewards::reset_for_tests();
    engine_->log().add_sink(log_);
}

GameWorld::~GameWorld() {
    engine_->scenes().unload();
    engine_.reset();
}

void GameWorld::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine_->frame(dt);
}

namespace {
std::vector<std::string> entries_of(const platform::MemoryLogSink& log, platform::LogLevel level) {
    std::vector<std::string> out;
    for (const auto& e : log.entries()) {
        if (e.level == level) out.push_back(e.text);
    }
    return out;
}
}  // namespace

std::vector<std::string> GameWorld::plain_log() const { return entries_of(*log_, platform::LogLevel::Plain); }
std::vector<std::string> GameWorld::error_log() const { return entries_of(*log_, platform::LogLevel::Error); }

bool GameWorld::logged(const std::string& text) const {
    const auto lines = plain_log();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
