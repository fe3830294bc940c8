#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Scene;
class ScenePass;
class UiPass;

// Draws a frame: the 3D view at the quality level's resolution and
// anti-aliasing into an offscreen target, scaled up into the window, then
// the user interface sharp at the window's own size.
class Renderer {
public:
    // Needs a current GLES 3 context. Throws std::runtime_error (a shader or
    // a font that cannot be loaded).
    explicit Renderer(const std::string& font_dir = kDefaultFontDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(Scene* scene, int width, int height, int quality_level, double time);

    const ScenePass& scene_pass() const { return *scene_pass_; }

    static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

private:
    struct Target {
        std::uint32_t fbo = 0;
        std::uint32_t colour = 0;
        std::uint32_t depth = 0;
        int width = 0;
        int height = 0;
        int samples = 0;
    };
    void ensure(Target& t, int width, int height, int samples, bool with_depth);
    static void release(Target& t);

    std::unique_ptr<ScenePass> scene_pass_;
    std::unique_ptr<UiPass> ui_pass_;
    Target multisampled_;
    Target resolved_;
    int max_samples_ = 0;
};

}  // namespace platform
