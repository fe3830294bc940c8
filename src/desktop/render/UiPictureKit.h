#pragma once

#include <functional>

#include "desktop/render/UiBatch.h"
#include "platform/core/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace platform {

// What one small picture is drawn with: the batch's shapes placed in the
// picture's square by shares of its side, a glyph of the bold font, and the
// picture's colours at its opacity.
struct PicturePen {
    UiBatch& batch;
    Rect sq;
    Color ink;   // the symbol's white
    Color dark;  // near black, for eyes, tyres and outlines
    Color tint;  // the badge's own colour, to cut shapes out of the ink
    float opacity;
    // A glyph of the bold font, centred in its rectangle.
    std::function<void(const char* text, const Rect& r, float size, const Color& c)> glyph;

    Rect at(float x, float y, float w, float h) const { return {sq.x + sq.w * x, sq.y + sq.h * y, sq.w * w, sq.h * h}; }
    float of(float share) const { return sq.w * share; }
    Color with(Color c) const {
        c.a *= opacity;
        return c;
    }
};

using PictureDrawing = void (*)(const PicturePen&);

// The pictures beside the buttons' words, one small drawing each; null for
// a kind that is not one of them.
PictureDrawing button_picture(ImageKind kind);

// The first run's helping hand in `r`, its fingertip at the middle of the
// side it points to; `sleeve` is the cuff's colour.
void draw_pointing_hand(UiBatch& batch, ImageKind direction, const Rect& r, const Color& sleeve, float opacity);

}  // namespace platform
