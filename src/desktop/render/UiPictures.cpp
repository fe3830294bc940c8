// The small pictures of the park's missions and coins: a symbol drawn from
// boxes, circles and rings (a glyph for the horse and the lift's arrow) on a
// round badge of the image's colour, so that a child who cannot read yet
// still knows each line of the checklist.
#include <algorithm>

#include "desktop/render/UiPass.h"
#include "desktop/render/UiPictureKit.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// A point and a size as shares of the picture's square.
struct Square {
    // Centred in the image's rectangle by draw_picture, with equal sides, so a share means the
    // same length across and down.
    Rect sq;
    // With a square at (100, 50) of side 40, at(0.25, 0.5, 0.5, 0.25) gives x 110, y 70, width 20
    // and height 10.
    Rect at(float x, float y, float w, float h) const { return {sq.x + sq.w * x, sq.y + sq.h * y, sq.w * w, sq.h * h}; }
    float of(float share) const { return sq.w * share; }
};

// Replaces the alpha instead of multiplying it, so the 1 written as alpha in the colours below has
// no effect once this is applied.
Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}

// Scales only red, green and blue; the alpha passes through, so the rim stays as opaque as its
// badge.
Color darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

// Shapes are laid down back to front, so the order of calls within a case matters. The badge and
// rim keep the alpha of `c`, while the symbol's parts take `opacity`.
void UiPass::draw_picture(int kind, const Rect& r, const Color& c, float opacity) {
    // The shorter side sets the size and the rest is split evenly: a 120 by 80 rectangle gives a
    // square of 80, moved 20 to the right.
    const float side = std::min(r.w, r.h);
    const Square p{{r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side}};
    const Color ink = with_alpha({1, 1, 1, 1}, opacity);
    const Color dark = with_alpha({0.12f, 0.12f, 0.22f, 1}, opacity);
    const auto picture = static_cast<ImageKind>(kind);
    // The badge, with a rim a shade darker.
    batch_.ellipse(p.sq, c);
    batch_.ring(p.sq, darker(c, 0.7f), p.of(0.06f));
    const auto centred = static_cast<int>(TextAlign::Center);
    switch (picture) {
        case ImageKind::Horse:
            draw_text("\u265E", p.at(0.12f, 0.1f, 0.76f, 0.8f), p.of(0.62f), ink, centred, true, 0.0f);
            break;
        case ImageKind::Swing:
            batch_.box(p.at(0.18f, 0.2f, 0.64f, 0.08f), ink, p.of(0.03f));
            batch_.box(p.at(0.2f, 0.22f, 0.07f, 0.58f), ink, p.of(0.03f));
            batch_.box(p.at(0.73f, 0.22f, 0.07f, 0.58f), ink, p.of(0.03f));
            // The ropes start inside the beam (0.27 against its end at 0.28) and end inside the
            // seat (0.63 against its top at 0.61), so no gap shows.
            batch_.box(p.at(0.38f, 0.27f, 0.035f, 0.36f), ink, 0.0f);
            batch_.box(p.at(0.585f, 0.27f, 0.035f, 0.36f), ink, 0.0f);
            batch_.box(p.at(0.33f, 0.61f, 0.34f, 0.08f), ink, p.of(0.03f));
            break;
        case ImageKind::Car:
            batch_.box(p.at(0.31f, 0.3f, 0.38f, 0.22f), ink, p.of(0.07f));
            batch_.box(p.at(0.36f, 0.34f, 0.28f, 0.13f), with_alpha(darker(c, 0.8f), opacity), p.of(0.04f));
            // Drawn after the cabin and window, whose lower edges it overlaps.
            batch_.box(p.at(0.14f, 0.46f, 0.72f, 0.22f), ink, p.of(0.08f));
            for (float x : {0.22f, 0.58f}) {
                batch_.ellipse(p.at(x, 0.58f, 0.2f, 0.2f), dark);
                // The offset 0.065 is half of 0.2 - 0.07, which centres the hub in its wheel.
                batch_.ellipse(p.at(x + 0.065f, 0.645f, 0.07f, 0.07f), ink);
            }
            break;
        case ImageKind::Slide:
            // A ladder on the left, the chute curving down to the water.
            batch_.box(p.at(0.2f, 0.24f, 0.05f, 0.56f), ink, 0.0f);
            batch_.box(p.at(0.33f, 0.24f, 0.05f, 0.56f), ink, 0.0f);
            for (int i = 0; i < 4; ++i) {
                batch_.box(p.at(0.2f, 0.32f + 0.13f * static_cast<float>(i), 0.18f, 0.035f), ink, 0.0f);
            }
            for (int i = 0; i < 9; ++i) {
                // `t` runs from 0 to 1. Across, the circles move evenly; down, t * t * (3 - 2t)
                // makes the chute flat at both ends and steepest in the middle. At i = 4 the
                // circle's corner is at (0.53, 0.45). Neighbours lie at most about 0.11 apart,
                // less than their 0.13 width, so they join into one band.
                const float t = static_cast<float>(i) / 8.0f;
                batch_.ellipse(p.at(0.3f + 0.46f * t, 0.2f + 0.5f * t * t * (3.0f - 2.0f * t), 0.13f, 0.13f), ink);
            }
            batch_.ellipse(p.at(0.6f, 0.74f, 0.3f, 0.1f), with_alpha({0.55f, 0.85f, 1.0f, 1}, opacity));
            break;
        case ImageKind::Swim: {
            const Color skin = with_alpha({1.0f, 0.82f, 0.68f, 1}, opacity);
            batch_.ellipse(p.at(0.39f, 0.2f, 0.22f, 0.22f), skin);
            batch_.box(p.at(0.22f, 0.4f, 0.18f, 0.06f), skin, p.of(0.03f));
            batch_.box(p.at(0.6f, 0.36f, 0.16f, 0.06f), skin, p.of(0.03f));
            for (float y : {0.46f, 0.6f}) {
                for (int i = 0; i < 3; ++i) {
                    // Three half rings of width 0.24 sit side by side from 0.14 to 0.86 and read
                    // as a wave; both rows come after the swimmer and so lie over it.
                    batch_.ring(p.at(0.14f + 0.24f * static_cast<float>(i), y, 0.24f, 0.2f), ink, p.of(0.05f),
                                RingPart::UpperHalf);
                }
            }
            break;
        }
        case ImageKind::Lift:
            batch_.box(p.at(0.3f, 0.14f, 0.4f, 0.72f), ink, p.of(0.05f));
            batch_.box(p.at(0.36f, 0.46f, 0.28f, 0.32f), with_alpha(darker(c, 0.75f), opacity), p.of(0.03f));
            draw_text("\u25B2", p.at(0.3f, 0.16f, 0.4f, 0.3f), p.of(0.26f), with_alpha(darker(c, 0.75f), opacity),
                      centred, true, 0.0f);
            break;
        case ImageKind::Flag:
            batch_.ellipse(p.at(0.22f, 0.74f, 0.42f, 0.1f), with_alpha(darker(c, 0.7f), opacity));
            // Drawn after the ground ellipse, so that the pole's foot at 0.8 stands on it.
            batch_.box(p.at(0.32f, 0.16f, 0.06f, 0.64f), ink, p.of(0.02f));
            batch_.box(p.at(0.37f, 0.18f, 0.36f, 0.26f), ink, p.of(0.04f));
            batch_.box(p.at(0.46f, 0.24f, 0.18f, 0.12f), with_alpha(darker(c, 0.8f), opacity), p.of(0.03f));
            break;
        case ImageKind::Coin:
            batch_.ellipse(p.at(0.16f, 0.16f, 0.68f, 0.68f), with_alpha({1.0f, 0.92f, 0.45f, 1}, opacity));
            batch_.ring(p.at(0.16f, 0.16f, 0.68f, 0.68f), with_alpha(darker(c, 0.75f), opacity), p.of(0.05f));
            batch_.star(p.at(0.3f, 0.3f, 0.4f, 0.4f), with_alpha(darker(c, 0.8f), opacity));
            break;
        case ImageKind::Tick:
            draw_text("\u2713", p.at(0.1f, 0.08f, 0.8f, 0.8f), p.of(0.66f), ink, centred, true, 0.0f);
            break;
        case ImageKind::Star: batch_.star(p.at(0.2f, 0.18f, 0.6f, 0.6f), with_alpha({1.0f, 0.92f, 0.45f, 1}, opacity)); break;
        case ImageKind::Lock:
            batch_.ring(p.at(0.33f, 0.16f, 0.34f, 0.5f), ink, p.of(0.07f), RingPart::UpperHalf);
            batch_.box(p.at(0.26f, 0.42f, 0.48f, 0.38f), ink, p.of(0.06f));
            batch_.ellipse(p.at(0.45f, 0.52f, 0.1f, 0.12f), dark);
            break;
        default:
            // A kind without a drawing here or in button_picture leaves the plain badge.
            if (const PictureDrawing drawing = button_picture(picture)) {
                // The pen refers to batch_ and its glyph function captures `this`, so it is made
                // for this one call. The function also lets the free drawing functions reach the
                // private draw_text.
                const PicturePen pen{batch_, p.sq, ink, dark, c, opacity,
                                     [this, centred](const char* t, const Rect& at, float size, const Color& colour) {
                                         draw_text(t, at, size, colour, centred, true, 0.0f);
                                     }};
                drawing(pen);
            }
            break;
    }
}

}  // namespace platform
