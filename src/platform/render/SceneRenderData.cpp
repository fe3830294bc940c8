/*
 * Keeps a scene's materials, look and ground rings in one scene system, which `of` adds on first
 * use, and answers the scene's own accessors from it. Rings enter the list as they wake and leave
 * it when their object is destroyed.
 */
#include "platform/render/SceneRenderData.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/GroundRing.h"

namespace platform {

SceneRenderData& SceneRenderData::of(Scene& scene) {
    if (auto* data = scene.find_system<SceneRenderData>()) return *data;
    return scene.add_system(std::make_unique<SceneRenderData>());
}

Material& SceneRenderData::create_material(std::string name) {
    materials_.push_back(std::make_unique<Material>(std::move(name)));
    return *materials_.back();
}

void SceneRenderData::on_destroyed(GameObject& object) {
    // The list holds bare pointers, so the rings of a dying object must go now or they would
    // dangle.
    std::erase_if(rings_, [&object](const GroundRing* ring) { return &ring->game_object() == &object; });
}

void GroundRing::awake() { SceneRenderData::of(scene()).add_ring(*this); }

// The scene's own accessors, answered by this floor.

Material& Scene::create_material(std::string name) { return SceneRenderData::of(*this).create_material(std::move(name)); }

const std::deque<std::unique_ptr<Material>>& Scene::materials() const {
    // A const scene cannot be given the system, so one without it shares this empty list.
    static const std::deque<std::unique_ptr<Material>> none;
    const auto* data = find_system<SceneRenderData>();
    return data != nullptr ? data->materials() : none;
}

RenderSettings& Scene::render_settings() { return SceneRenderData::of(*this).settings(); }

}  // namespace platform
