#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Expected.h"

namespace platform {

class Scene;
class ScenePass;
class UiPass;

// Draws a frame: the 3D view at the quality level's resolution and
// anti-aliasing into an offscreen target, scaled up into the window, then
// the user interface sharp at the window's own size.
//
// On a software rasteriser the 3D view is drawn at window size whatever the
// level's resolution scale: there, stretching a picture into the window is
// itself a pass over every window pixel with a filtered texture fetch, and
// costs more than the smaller picture saves. Anti-aliasing still applies.
class Renderer {
public:
    // Needs a current GLES 3 context. Fails, saying why, when what every
    // picture is drawn with cannot be made there.
    static Expected<std::unique_ptr<Renderer>> open();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene (nothing running: a plain dark picture) into the bound
    // window. Fails when the driver refuses a program the picture needs
    // (programs are built when first drawn with).
    Expected<void> render(Scene* scene, int width, int height, int quality_level, double time);

    const ScenePass& scene_pass() const { return *scene_pass_; }
    ScenePass& scene_pass() { return *scene_pass_; }
    const UiPass& ui_pass() const { return *ui_pass_; }
    // The calling thread's own processor time in the last frame's 3D view
    // and in its UI, in milliseconds: where a frame's main-thread time goes.
    double last_scene_ms() const { return scene_ms_; }
    double last_ui_ms() const { return ui_ms_; }

    // Seconds spent making the font atlases when the renderer was set up.
    double font_seconds() const;

    // Whether the context draws in software (Mesa's llvmpipe or softpipe).
    bool software() const { return software_; }
    // Applies the resolution scale on a software rasteriser too (tests of
    // the scaled path).
    void scale_in_software(bool on) { scale_in_software_ = on; }

private:
    Renderer();
    void draw(Scene* scene, int width, int height, int quality_level, double time);
    // The 3D view, or what stands for it; true when the UI is to be drawn over it.
    bool draw_view(Scene* scene, int width, int height, int quality_level, double time);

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
    std::uint32_t colour_format_ = 0;  // of the offscreen pictures: the window's
    // Whether the driver resolves a multisampled picture straight into the window.
    enum class Resolve { Untried, Taken, Refused };
    Resolve direct_resolve_ = Resolve::Untried;
    bool software_ = false;
    bool scale_in_software_ = false;
    double scene_ms_ = 0.0;
    double ui_ms_ = 0.0;
};

}  // namespace platform
