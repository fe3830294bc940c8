/*
 * Turns load requests into scene switches, with at most one running scene and one waiting request.
 * load_scene() and reload_scene() only fill pending_, so a callback can ask for a load without
 * ending the scene it runs in. apply_pending() and load_now() both lead to switch_to(), which
 * consults the guard, ends the old scene, then builds and starts the new one.
 */
#include "platform/core/SceneManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() { unload(); }

std::optional<int> SceneManager::index_of(std::string_view name) const {
    for (std::size_t i = 0; i < build_list_.size(); ++i) {
        for (const auto& n : build_list_[i].names) {
            if (n == name) return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void SceneManager::load_scene(std::string_view name) {
    const auto index = index_of(name);
    if (!index) {
        engine_.log().error("Scene '" + std::string(name) + "' is not in the build list");
        return;
    }
    pending_ = Request{*index, std::string(name)};
}

void SceneManager::load_scene(int build_index) {
    if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
        engine_.log().error("Scene with build index " + std::to_string(build_index) +
                            " is not in the build list");
        return;
    }
    // Each entry needs at least one name: loading by index asks for the scene under its first.
    pending_ = Request{build_index, build_list_[static_cast<std::size_t>(build_index)].names.front()};
}

void SceneManager::reload_scene() {
    if (!current_) return;
    // Keeps the name in use: a scene opened under its second name is asked for under that one
    // again, not the first.
    pending_ = Request{current_->build_index(), current_name_};
}

int SceneManager::current_build_index() const { return current_ ? current_->build_index() : -1; }

bool SceneManager::apply_pending() {
    if (!pending_) return false;
    const Request request = *pending_;
    // Cleared before the switch, so that a load requested while the new scene builds or starts
    // survives for the next call.
    pending_.reset();
    switch_to(request);
    return true;
}

void SceneManager::load_now(std::string_view name) {
    const auto index = index_of(name);
    if (!index) {
        engine_.log().error("Scene '" + std::string(name) + "' is not in the build list");
        return;
    }
    pending_.reset();
    switch_to(Request{*index, std::string(name)});
}

void SceneManager::unload() {
    if (current_) current_->end();
    current_.reset();
    current_name_.clear();
}

// The guard is asked once for a load; the scene it names instead is not put to it again.
SceneManager::Request SceneManager::guarded(Request request) const {
    if (!guard_) return request;
    const std::optional<std::string> instead = guard_(request.name);
    if (!instead || *instead == request.name) return request;
    const auto index = index_of(*instead);
    if (!index) {
        engine_.log().error("Scene '" + *instead + "' (instead of '" + request.name + "') is not in the build list");
        return request;
    }
    engine_.log().plain("Scene '" + request.name + "' waits: opening '" + *instead + "' instead");
    return Request{*index, *instead};
}

void SceneManager::switch_to(Request request) {
    request = guarded(std::move(request));
    unload();
    // Refers into build_list_, so the list must not be replaced while the builder runs.
    const SceneDefinition& def = build_list_[static_cast<std::size_t>(request.index)];
    // The scene carries the name it was asked for: one builder may dress a
    // scene differently by the name that loaded it.
    current_ = std::make_unique<Scene>(engine_, request.name, request.index);
    current_name_ = request.name;
    engine_.prepare_scene(*current_);
    def.build(*current_);
    ++loads_done_;
    current_->start();
}

}  // namespace platform
