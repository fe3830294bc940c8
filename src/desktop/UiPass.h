#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/FontAtlas.h"
#include "desktop/UiBatch.h"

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
    // Throws std::runtime_error naming the font file when a font is missing.
    explicit UiPass(const std::string& font_dir);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(const Scene& scene, int width, int height);

    const FontAtlas& bold_font() const { return *bold_; }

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

    std::unique_ptr<FontAtlas> bold_;
    std::unique_ptr<FontAtlas> regular_;
    std::uint32_t bold_texture_ = 0;
    std::uint32_t regular_texture_ = 0;
    UiBatch batch_;
};

}  // namespace platform
