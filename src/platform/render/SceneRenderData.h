#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/core/SceneSystem.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class Scene;

// What the renderer draws a scene with besides its components: the
// materials made for it and its look (sky, fog, sun, ambient light). The
// render floor keeps it with the scene as one of its systems; the scene's
// create_material, materials and render_settings reach it.
class SceneRenderData : public SceneSystem {
public:
    // The scene's, made the first time it is asked for.
    static SceneRenderData& of(Scene& scene);

    Material& create_material(std::string name);
    const std::deque<std::unique_ptr<Material>>& materials() const { return materials_; }
    RenderSettings& settings() { return settings_; }

private:
    std::deque<std::unique_ptr<Material>> materials_;
    RenderSettings settings_;
};

}  // namespace platform
