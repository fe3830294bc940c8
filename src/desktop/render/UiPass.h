#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/render/FontAtlas.h"
#include "desktop/render/UiBatch.h"
#include "platform/ui/UiTraversal.h"

namespace platform {

class CanvasMapping;
class Scene;
struct UiItem;

// Draws a scene's canvases over the 3D view: panels with their opacity,
// big glossy buttons with their labels, images (loading bars cut at their
// fill amount, and the icon kinds drawn as shapes), text in DejaVu Sans
// and the on-screen joystick, pedals and steering wheel.
class UiPass {
public:
    // With the game's two fonts, as baked into the program.
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Lists the scene's visible widgets for this frame. True when an opaque
    // panel covers the whole window: then nothing under it needs drawing,
    // the 3D view included, and the window is best cleared to its colour.
    bool collect(const Scene& scene);
    const Color& cover_colour() const { return cover_colour_; }
    // Draws what collect() listed, from the topmost covering panel up.
    void draw(int width, int height);

    const FontAtlas& bold_font() const { return *bold_; }
    // The window pixels the last frame's UI covered (UiBatch::drawn).
    const std::vector<float>& drawn() const { return batch_.drawn(); }
    // Seconds spent setting up the two font atlases.
    double font_seconds() const { return font_seconds_; }

private:
    void draw_item(const UiItem& item, const CanvasMapping& map);
    void draw_panel(const UiItem& item, const Rect& r, float s);
    void draw_button(const UiItem& item, const Rect& r, float s);
    void draw_image(const UiItem& item, const Rect& r, float s);
    // The badge pictures (UiPictures.cpp).
    void draw_picture(int kind, const Rect& r, const Color& c, float opacity);
    void draw_joystick(const UiItem& item, const Rect& r);
    void draw_hold_button(const UiItem& item, const Rect& r, float s);
    void draw_wheel(const UiItem& item, const Rect& r);
    void draw_slide(const UiItem& item, const Rect& r, float value);
    void draw_text(const std::string& text, const Rect& r, float size, const Color& c, int align, bool bold,
                   float outline);

    double font_seconds_ = 0.0;
    std::unique_ptr<FontAtlas> bold_;
    std::unique_ptr<FontAtlas> regular_;
    std::uint32_t bold_texture_ = 0;
    std::uint32_t regular_texture_ = 0;
    UiBatch batch_;
    std::vector<UiItem> items_;
    std::size_t first_shown_ = 0;
    Color cover_colour_{};
};

}  // namespace platform
