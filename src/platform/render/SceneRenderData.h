#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class GroundRing;
class Scene;

// What the renderer draws a scene with besides its components: the
// materials made for it and its look (sky, fog, sun, ambient light). The
// render floor keeps it with the scene as one of its systems; the scene's
// create_material, materials and render_settings reach it. It also keeps
// the scene's ground rings, so that drawing them needs no walk through
// every object.
class SceneRenderData : public SceneSystem {
public:
    // The scene's, made the first time it is asked for.
    static SceneRenderData& of(Scene& scene);

    Material& create_material(std::string name);
    const std::deque<std::unique_ptr<Material>>& materials() const { return materials_; }
    RenderSettings& settings() { return settings_; }

    void add_ring(GroundRing& ring) { rings_.push_back(&ring); }
    const std::vector<GroundRing*>& rings() const { return rings_; }
    void on_destroyed(GameObject& object) override;

private:
    std::vector<GroundRing*> rings_;
    std::deque<std::unique_ptr<Material>> materials_;
    RenderSettings settings_;
};

}  // namespace platform
