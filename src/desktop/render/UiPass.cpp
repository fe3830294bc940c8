// Sections: fonts · the pass · panels · buttons · images and icons ·
// joystick · pedals and steering wheel · text.
#include "desktop/render/UiPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "desktop/render/TextLayout.h"
#include "desktop/render/UiPictureKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/movement/HoldButton.h"
#include "platform/movement/SteeringWheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTraversal.h"

namespace platform {

namespace {

Color faded(Color c, float opacity) {
    c.a *= opacity;
    return c;
}

// A colour this opaque hides whatever lies under it.
constexpr float kWhole = 1.0f - 0.5f / 255.0f;

// What a button's face (moved down by `face`) and its raised edge (by
// `edge`), both rounded boxes of `r`'s size, cover whole between them: the
// middle column, a pixel in from their rounded corners and their ends.
Rect under_faces(const Rect& r, float radius, float face, float edge) {
    // The two boxes overlap, so their union runs from the higher top to the lower bottom. With r.y
    // 100, height 80, face 0 and edge 8 that is 100 to 188, and 101 to 187 after the pixel taken
    // off each end. Taking min and max lets either box be the higher one, which a held pedal
    // needs.
    const float top = r.y + std::min(face, edge) + 1.0f;
    const float bottom = r.y + std::max(face, edge) + r.h - 1.0f;
    // When the radius is half the width, the two corners and two pixels take more than there is,
    // and the clamp gives an empty rectangle instead of a negative width.
    return {r.x + radius + 1.0f, top, std::max(0.0f, r.w - 2.0f * radius - 2.0f), std::max(0.0f, bottom - top)};
}

// Alpha is kept, and the clamp stops a factor above 1 from pushing a channel out of range.
Color shade(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

// Alpha is blended too, so a caller who wants it unchanged gives both colours the same alpha, as
// draw_button does for its grey.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The weights add up to 1, so white gives 1 and black 0, and thresholds can be read as shares of
// white. Alpha plays no part.
float luminance(const Color& c) { return 0.3f * c.r + 0.55f * c.g + 0.15f * c.b; }

// Negative amounts grow the rectangle, which is how the child's hair comes to stand out past the
// head. Nothing is clamped, so keep dx and dy below half the size.
Rect inset(const Rect& r, float dx, float dy) { return {r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy}; }

// Centred on both axes: a 200 by 100 rectangle with share 0.5 gives a square of side 50, set in 75
// from the left and 25 from the top.
Rect square_in(const Rect& r, float share = 1.0f) {
    const float side = std::min(r.w, r.h) * share;
    return {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
}

// ---- fonts ----

std::uint32_t upload(const FontAtlas& atlas) {
    // Needs a current GL context. The caller owns the texture returned and must delete it, and it
    // is left bound to GL_TEXTURE_2D.
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The atlas has one byte per pixel with no padding between rows. At GL's default alignment of
    // 4, a width that is not a multiple of 4 would be read with skipped bytes and come out
    // slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels());
    // Pixel store settings belong to the context, so the default goes back for whoever uploads
    // next.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // There are no mipmaps, and GL's default minifying filter wants them: without this line the
    // texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

// The GL context must be current already, because both atlases are uploaded here. The atlases stay
// in memory afterwards, since draw_text lays out its glyphs from them.
UiPass::UiPass() {
    const auto start = std::chrono::steady_clock::now();
    bold_ = std::make_unique<FontAtlas>(FontAtlas::Baked::Bold);
    regular_ = std::make_unique<FontAtlas>(FontAtlas::Baked::Regular);
    bold_texture_ = upload(*bold_);
    regular_texture_ = upload(*regular_);
    // Counts building the atlases and issuing the uploads. GL may finish its own work later than
    // this.
    font_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same context, or one sharing its textures, must still be current here.
UiPass::~UiPass() {
    glDeleteTextures(1, &bold_texture_);
    glDeleteTextures(1, &regular_texture_);
}

// ---- the pass ----

bool UiPass::collect(const Scene& scene) {
    // Run this before draw, which works from the list and the start index left here. The items
    // point at their widgets, so the widgets must outlive the draw calls that follow. On false,
    // cover_colour_ keeps its old value, so read it only after true.
    items_ = UiTraversal::collect(scene);
    first_shown_ = 0;
    // Opaque to within half a step of an 8-bit colour: nothing under it shows.
    constexpr float kOpaque = 1.0f - 0.5f / 255.0f;
    // Later items are drawn over earlier ones, so searching from the end finds the topmost cover
    // and skips the most work. The test comes before the decrement, so the unsigned index stops at
    // 0 and an empty list is not entered.
    for (std::size_t i = items_.size(); i-- > 0;) {
        const UiItem& item = items_[i];
        if (item.kind != UiKind::Panel) continue;
        // Half a canvas unit of slack on each side lets rounding in the layout pass. Position
        // counts as well as size: a large panel that has slid aside covers nothing for certain.
        const bool full = item.rect.x <= 0.5f && item.rect.y <= 0.5f && item.rect.x + item.rect.w >= kCanvasWidth - 0.5f &&
                          item.rect.y + item.rect.h >= kCanvasHeight - 0.5f;
        const Color c = faded(item.widget->color, item.opacity);
        if (full && c.a >= kOpaque) {
            // The cover itself is still drawn, as the first item.
            first_shown_ = i;
            cover_colour_ = c;
            return true;
        }
    }
    return false;
}

void UiPass::draw(int width, int height) {
    const CanvasMapping map(width, height);
    glViewport(0, 0, width, height);
    batch_.forget_drawn();
    // List order is painting order, so this loop must run forwards.
    for (std::size_t i = first_shown_; i < items_.size(); ++i) draw_item(items_[i], map);
    // Both font textures are handed over together, as one screen may mix bold and regular glyphs.
    // draw_text marks which one each glyph comes from.
    batch_.flush(width, height, bold_texture_, regular_texture_);
}

void UiPass::draw_item(const UiItem& item, const CanvasMapping& map) {
    if (item.opacity <= 0.001f) return;
    const Rect r = map.to_window(item.rect);
    const float s = map.scale() * item.scale;  // window pixels per canvas unit of this widget
    switch (item.kind) {
    case UiKind::Panel: draw_panel(item, r, s); break;
    case UiKind::Button: draw_button(item, r, s); break;
    case UiKind::Image: draw_image(item, r, s); break;
    case UiKind::Joystick: draw_joystick(item, r); break;
    case UiKind::Control:
        // The kind says no more than Control, so the real type decides. A control of neither type
        // draws nothing. The other cases cast without a check and rely on the kind matching the
        // widget's class.
        if (dynamic_cast<const HoldButton*>(item.widget) != nullptr) draw_hold_button(item, r, s);
        if (dynamic_cast<const SteeringWheel*>(item.widget) != nullptr) draw_wheel(item, r);
        break;
    case UiKind::Text: {
        const auto& t = static_cast<const Text&>(*item.widget);
        if (!t.enabled || t.text.empty()) break;
        // The size is scaled to the window, but weight and rim are chosen from the unscaled font
        // size, so a label keeps its style when the window is resized. Size 38, for example, is
        // regular with a rim, and size 40 is bold with one.
        draw_text(t.text, r, t.font_size * s, faded(t.color, item.opacity), static_cast<int>(t.align),
                  t.font_size >= 40.0f, t.font_size >= 36.0f ? 0.14f : 0.0f);
        break;
    }
    case UiKind::Other: break;
    }
}

// ---- panels ----

void UiPass::draw_panel(const UiItem& item, const Rect& r, float s) {
    const Color c = faded(item.widget->color, item.opacity);
    if (c.a <= 0.001f) return;
    // A panel over the whole canvas gets square corners, as round ones would let what lies behind
    // show in the corners, and no shadow, as there is nothing round it to fall on.
    const bool full = item.rect.w >= kCanvasWidth - 1 && item.rect.h >= kCanvasHeight - 1;
    const float radius = full ? 0.0f : item.widget->corner_radius * s;
    // The shadow lies under the panel too, so a panel at half alpha or less goes without: it would
    // show through as a dark stain.
    if (!full && c.a > 0.5f) batch_.shadow({r.x, r.y + 10 * s, r.w, r.h}, {0, 0, 0.1f, 0.25f * c.a}, radius, 18 * s);
    batch_.box(r, c, radius, full ? 0.0f : 0.08f);
}

// ---- buttons ----

void UiPass::draw_button(const UiItem& item, const Rect& r, float s) {
    const auto& b = static_cast<const Button&>(*item.widget);
    Color c = faded(b.color, item.opacity);
    // The grey carries the button's own alpha, so the mix changes the hue alone and the fade then
    // takes alpha to 0.7 of itself. A red channel of 1 becomes 0.76. Being see-through now, a
    // disabled button also fails the kWhole test below.
    if (!b.interactable) c = faded(mix(c, {0.6f, 0.6f, 0.62f, c.a}, 0.6f), 0.7f);
    // Half the shorter side is the roundest a box can be. A corner radius of 40 at scale 1 asks
    // for 60, and a button 300 by 100 gets 50, a full pill.
    const float radius = std::min(b.corner_radius * s * 1.5f, std::min(r.w, r.h) * 0.5f);
    // A button with a clear colour skips its face but still draws its picture and label below.
    if (c.a > 0.001f) {
        // At least two pixels, so the raised edge can still be seen in a small window.
        const float depth = std::max(2.0f, 8.0f * s);
        const Rect hidden = under_faces(r, radius, 0.0f, depth);
        // The hidden part is passed on only for an opaque face. Through a see-through one, a gap
        // in the shadow would show.
        batch_.shadow({r.x, r.y + depth * 1.5f, r.w, r.h}, {0, 0, 0.1f, 0.3f * c.a}, radius, 10 * s,
                      c.a >= kWhole ? &hidden : nullptr);
        batch_.box({r.x, r.y + depth, r.w, r.h}, shade(c, 0.62f), radius);  // the button's raised edge
        batch_.box(r, c, radius, 0.35f);
    }
    Rect text_box = inset(r, std::max(8.0f, r.w * 0.06f), std::max(4.0f, r.h * 0.1f));
    float most_text = std::min(r.h * 0.5f, 110.0f * s);
    if (b.picture != ImageKind::Plain) {
        Rect picture = square_in(r, 0.68f);
        // Below 1.6 times as wide as high, the two are stacked. At 150 by 100 the picture has side
        // 50 and starts at 8, the word's box runs from 60 to 96, and the text is held to 0.8 of
        // those 36 pixels, 28.8.
        if (!b.label.empty() && r.w < r.h * 1.6f) {
            // A squarish button: the picture on top, the word under it.
            const float side = r.h * 0.5f;
            picture = {r.x + (r.w - side) * 0.5f, r.y + r.h * 0.08f, side, side};
            const float top = picture.y + side + r.h * 0.02f;
            text_box = {text_box.x, top, text_box.w, std::max(0.0f, r.y + r.h * 0.96f - top)};
            most_text = std::min(most_text, text_box.h * 0.8f);
        } else if (!b.label.empty()) {
            // A wide one: the picture on the left of the face, the word beside it.
            const float side = std::min(r.h * 0.68f, r.w * 0.42f);
            const float pad = (r.h - side) * 0.5f;
            picture = {r.x + std::max(pad, r.w * 0.04f), r.y + pad, side, side};
            const float left = picture.x + side + std::max(6.0f, side * 0.1f);
            // The box keeps its right edge and gives up room on the left alone, so the word is
            // centred in what the picture leaves.
            text_box = {left, text_box.y, std::max(0.0f, text_box.x + text_box.w - left), text_box.h};
        }
        draw_picture(static_cast<int>(b.picture), picture, shade(c, 0.72f), item.opacity);
    }
    if (!b.label.empty()) {
        const float size = most_text;
        // Judged by the button's own colour, not the greyed one, so disabling a button does not
        // flip its ink. A yellow of 1, 0.88, 0.3 scores 0.829 and gets dark ink with no rim.
        const Color ink = luminance(b.color) > 0.8f ? Color{0.15f, 0.15f, 0.3f, item.opacity} : Color{1, 1, 1, item.opacity};
        draw_text(b.label, text_box, size, ink, static_cast<int>(TextAlign::Center), true,
                  luminance(b.color) > 0.8f ? 0.0f : 0.16f);
    }
}

// ---- images and icons ----

void UiPass::draw_image(const UiItem& item, const Rect& r, float s) {
    const auto& img = static_cast<const Image&>(*item.widget);
    const Color c = faded(img.color, item.opacity);
    if (c.a <= 0.001f) return;
    const float radius = std::min(img.corner_radius * s, std::min(r.w, r.h) * 0.5f);
    switch (img.kind) {
    case ImageKind::Plain:
        if (img.filled) {
            batch_.box(r, {0.1f, 0.1f, 0.2f, 0.35f * c.a}, radius);
            const float w = r.w * img.fill_amount();
            // Less than half a pixel is left out. The radius is held to half the fill's width, so
            // a bar that has just begun, 12 pixels wide with radius 10, is rounded by 6.
            if (w > 0.5f) batch_.box({r.x, r.y, w, r.h}, c, std::min(radius, w * 0.5f), 0.3f);
        } else {
            batch_.box(r, c, radius);
        }
        break;
    case ImageKind::Icon: {
        batch_.box(r, c, radius, 0.3f);
        batch_.ellipse(square_in(r, 0.5f), faded({1, 1, 1, 0.85f}, item.opacity));
        break;
    }
    case ImageKind::Star: batch_.star(square_in(r), c); break;
    case ImageKind::Lock: {
        const Rect sq = square_in(r, 0.9f);
        const Rect body{sq.x + sq.w * 0.12f, sq.y + sq.h * 0.45f, sq.w * 0.76f, sq.h * 0.55f};
        // The ring's middle is at 0.05 + 0.4 = 0.45 of the square, the same height as the body's
        // top, so the upper half ends exactly where the body begins. Move one and the other must
        // follow.
        const Rect shackle{sq.x + sq.w * 0.25f, sq.y + sq.h * 0.05f, sq.w * 0.5f, sq.h * 0.8f};
        batch_.ring(shackle, shade(c, 0.8f), sq.w * 0.1f, RingPart::UpperHalf);
        batch_.box(body, c, sq.w * 0.1f, 0.3f);
        batch_.ellipse(square_in({body.x, body.y + body.h * 0.2f, body.w, body.h * 0.4f}), {0.1f, 0.1f, 0.15f, c.a});
        break;
    }
    case ImageKind::Logo: {
        // A big wheel: rim, cabins in many colours, hub.
        const Rect sq = square_in(r, 0.95f);
        const float cx = sq.x + sq.w * 0.5f;
        const float cy = sq.y + sq.h * 0.5f;
        const float rad = sq.w * 0.38f;
        batch_.ring(sq, shade(c, 0.85f), sq.w * 0.05f);
        batch_.ring(square_in(sq, 0.55f), faded({1, 1, 1, 0.8f}, item.opacity), sq.w * 0.03f);
        const Color cabins[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.35f, 0.8f, 0.35f, 1},
                                {0.7f, 0.4f, 0.9f, 1}};
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees in radians. With four colours for eight cabins, those facing
            // each other match. A cabin reaches 0.38 + 0.07 = 0.45 of the side from the centre,
            // just touching the inside of the rim.
            const float a = static_cast<float>(i) * 0.785398f;
            const float size = sq.w * 0.14f;
            batch_.ellipse({cx + rad * std::cos(a) - size * 0.5f, cy + rad * std::sin(a) - size * 0.5f, size, size},
                           faded(cabins[i % 4], item.opacity));
        }
        batch_.ellipse(square_in(sq, 0.16f), c);
        break;
    }
    case ImageKind::Horse:
    case ImageKind::Swing:
    case ImageKind::Car:
    case ImageKind::Slide:
    case ImageKind::Swim:
    case ImageKind::Lift:
    case ImageKind::Flag:
    case ImageKind::Coin:
    case ImageKind::Tick: draw_picture(static_cast<int>(img.kind), r, c, item.opacity); break;
    case ImageKind::HandUp:
    case ImageKind::HandDown:
    case ImageKind::HandLeft:
    // The plain image colour goes in here, not the faded c, because draw_pointing_hand applies the
    // opacity to the sleeve itself. With c, a hand at half opacity would have its sleeve at a
    // quarter.
    case ImageKind::HandRight: draw_pointing_hand(batch_, img.kind, r, img.color, item.opacity); break;
    // A kind with no case of its own lands here. Character, further down, still reaches its own
    // case, as the order of labels does not matter to a switch.
    default:
        // The button pictures, alone on their badge.
        draw_picture(static_cast<int>(img.kind), r, c, item.opacity);
        break;
    case ImageKind::Character: {
        // A smiling child: shirt, head, hair, eyes and smile.
        const Rect sq = square_in(r, 0.95f);
        const Color skin{1.0f, 0.82f, 0.68f, c.a};
        batch_.box({sq.x + sq.w * 0.18f, sq.y + sq.h * 0.68f, sq.w * 0.64f, sq.h * 0.34f}, c, sq.w * 0.18f, 0.3f);
        const Rect head{sq.x + sq.w * 0.22f, sq.y + sq.h * 0.1f, sq.w * 0.56f, sq.h * 0.6f};
        // The hair goes over the head and the face over both, so keep this order.
        batch_.ellipse(head, skin);
        batch_.ring(inset(head, -sq.w * 0.02f, -sq.w * 0.02f), {0.35f, 0.22f, 0.12f, c.a}, sq.w * 0.12f,
                    RingPart::UpperHalf);
        const float eye = sq.w * 0.07f;
        for (float ex : {0.4f, 0.6f}) {
            batch_.ellipse({sq.x + sq.w * ex - eye * 0.5f, sq.y + sq.h * 0.36f, eye, eye * 1.2f}, {0.1f, 0.1f, 0.15f, c.a});
        }
        // The lower half of a ring makes the smile: it curves from 0.48 of the square's height
        // down to 0.58.
        batch_.ring({sq.x + sq.w * 0.38f, sq.y + sq.h * 0.38f, sq.w * 0.24f, sq.h * 0.2f}, {0.75f, 0.25f, 0.25f, c.a},
                    sq.w * 0.03f, RingPart::LowerHalf);
        break;
    }
    }
    (void)s;
}

// ---- joystick ----

void UiPass::draw_joystick(const UiItem& item, const Rect& r) {
    const auto& j = static_cast<const Joystick&>(*item.widget);
    const Rect base = square_in(r);
    const Color c = faded(j.color, item.opacity);
    // A soft dark rim outside the white one and round the knob, so the stick
    // still reads on snow as it does on grass and at night.
    const float rim = base.w * 0.025f;
    // Drawn first and thicker than it stands out, so its inner part runs under the white ring and
    // leaves no gap. On a base of 200 it stands out 5 pixels and is 8 thick.
    batch_.ring({base.x - rim, base.y - rim, base.w + 2 * rim, base.h + 2 * rim},
                faded({0.08f, 0.12f, 0.25f, 0.35f}, c.a), rim * 1.6f);
    batch_.ellipse(base, faded({1, 1, 1, 0.18f}, c.a));
    batch_.ring(base, faded({1, 1, 1, 0.7f}, c.a), base.w * 0.04f);
    const float knob = base.w * 0.42f;
    // Full tilt moves the knob by 0.3 of the base: 60 pixels on a base of 200. The vertical part
    // is subtracted because window y grows downwards while the stick's up is positive.
    const float cx = base.x + base.w * 0.5f + j.horizontal * base.w * 0.3f;
    const float cy = base.y + base.h * 0.5f - j.vertical * base.h * 0.3f;
    batch_.shadow({cx - knob * 0.5f, cy - knob * 0.5f + knob * 0.08f, knob, knob}, {0, 0, 0.1f, 0.3f * c.a},
                  knob * 0.5f, knob * 0.1f);
    batch_.box({cx - knob * 0.5f, cy - knob * 0.5f, knob, knob}, c, knob * 0.5f, 0.35f);
    batch_.ring({cx - knob * 0.5f, cy - knob * 0.5f, knob, knob}, faded({0.08f, 0.12f, 0.25f, 0.3f}, c.a),
                knob * 0.05f);
}

// ---- pedals and steering wheel ----

namespace {

// The symbol on a hold button: the arrow it declares.
const char* hold_symbol(HoldButton::Arrow arrow) {
    // No arrow gives an empty string and not null, so the caller can look at the first character
    // without a check.
    switch (arrow) {
        case HoldButton::Arrow::Left: return "\u25C0";
        case HoldButton::Arrow::Right: return "\u25B6";
        case HoldButton::Arrow::Down: return "\u25BC";
        case HoldButton::Arrow::Up: return "\u25B2";
        case HoldButton::Arrow::None: break;
    }
    return "";
}

}  // namespace

void UiPass::draw_hold_button(const UiItem& item, const Rect& r, float s) {
    const auto& b = static_cast<const HoldButton&>(*item.widget);
    // A locked button looks just like a held one.
    const bool down = b.held() || b.locked;
    Color c = faded(b.color, item.opacity);
    const float radius = std::min(r.w, r.h) * 0.3f;
    // At scale 1 a free button has its face at 0 and its edge at 8. Held, the face drops to 6 and
    // the edge rises to 2, leaving the edge the higher of the two. The shadow's offset follows,
    // from 12 down to 3.
    const float depth = down ? 2.0f * s : 8.0f * s;
    const float sunk = down ? 6.0f * s : 0.0f;
    // Must be given the same offsets as the two boxes below, or the shadow could be left out where
    // nothing covers it.
    const Rect hidden = under_faces(r, radius, sunk, depth);
    batch_.shadow({r.x, r.y + depth * 1.5f, r.w, r.h}, {0, 0, 0.1f, 0.3f * c.a}, radius, 10 * s,
                  c.a >= kWhole ? &hidden : nullptr);
    batch_.box({r.x, r.y + depth, r.w, r.h}, shade(c, 0.62f), radius);
    // Held, it sinks onto its edge and darkens, so the child sees the pedal is down.
    const Rect face{r.x, r.y + sunk, r.w, r.h};
    batch_.box(face, down ? shade(c, 0.8f) : c, radius, 0.35f);
    const char* symbol = hold_symbol(b.arrow);
    if (*symbol != 0) {
        // Placed inside the moved face, so the arrow sinks along with it.
        draw_text(symbol, inset(face, r.w * 0.15f, r.h * 0.15f), std::min(r.w, r.h) * 0.5f,
                  {1, 1, 1, item.opacity}, static_cast<int>(TextAlign::Center), true, 0.12f);
    }
}

void UiPass::draw_wheel(const UiItem& item, const Rect& r) {
    const auto& w = static_cast<const SteeringWheel&>(*item.widget);
    if (w.grip == SteeringWheel::Grip::Slide) {
        draw_slide(item, r, w.value());
        return;
    }
    const Rect sq = square_in(r);
    const Color c = faded(w.color, item.opacity);
    const float cx = sq.x + sq.w * 0.5f;
    const float cy = sq.y + sq.h * 0.5f;
    batch_.ring(sq, c, sq.w * 0.12f);
    batch_.ring(inset(sq, sq.w * 0.02f, sq.w * 0.02f), faded({1, 1, 1, 0.25f}, item.opacity), sq.w * 0.02f);
    batch_.ellipse(square_in(sq, 0.3f), c);
    // Three spokes of dots and a bright mark at the top, all turned with the wheel.
    const float turn = w.angle() * 3.14159265f / 180.0f;
    for (int spoke = 0; spoke < 3; ++spoke) {
        // Spokes stand 120 degrees apart, and the last term takes off 90 so the first points up.
        // As y grows downwards, a larger angle turns the wheel clockwise on screen.
        const float a = turn + static_cast<float>(spoke) * 2.0943951f - 1.5707963f;
        for (int k = 1; k <= 3; ++k) {
            // The dots sit at 0.22, 0.31 and 0.40 of the side from the centre. The hub ends at
            // 0.15 and the rim begins at 0.38, so the last dot joins the rim.
            const float d = sq.w * (0.13f + 0.09f * static_cast<float>(k));
            const float dot = sq.w * 0.08f;
            batch_.ellipse({cx + d * std::cos(a) - dot * 0.5f, cy + d * std::sin(a) - dot * 0.5f, dot, dot}, c);
        }
    }
    const float mark = sq.w * 0.1f;
    const float rad = sq.w * 0.44f;
    // Sine for x and minus cosine for y put the mark at the top when the turn is 0 and at the
    // right at 90 degrees, in line with the first spoke. Its distance of 0.44 is the middle of the
    // rim's band.
    batch_.ellipse({cx + rad * std::sin(turn) - mark * 0.5f, cy - rad * std::cos(turn) - mark * 0.5f, mark, mark},
                   faded({1.0f, 0.85f, 0.2f, 1}, item.opacity));
}

// A strip steered by dragging sideways: a track with an arrow at each end
// and a knob that follows the steering.
void UiPass::draw_slide(const UiItem& item, const Rect& r, float value) {
    const Color c = faded(item.widget->color, item.opacity);
    const float radius = r.h * 0.5f;
    batch_.box(r, faded({1, 1, 1, 0.22f}, c.a), radius);
    const float arrow = r.h * 0.55f;
    // Both arrows come before the knob, which slides over them near the ends.
    draw_text("\u25C0", {r.x + r.h * 0.15f, r.y, arrow, r.h}, arrow, {1, 1, 1, 0.8f * item.opacity},
              static_cast<int>(TextAlign::Center), true, 0.12f);
    draw_text("\u25B6", {r.x + r.w - r.h * 0.15f - arrow, r.y, arrow, r.h}, arrow, {1, 1, 1, 0.8f * item.opacity},
              static_cast<int>(TextAlign::Center), true, 0.12f);
    const float knob = r.h * 0.86f;
    // Half the room left beside the knob, so at -1 and 1 it just touches the strip's ends. A strip
    // of 300 by 50 has a knob of 43 and a travel of 128.5.
    const float travel = (r.w - knob) * 0.5f;
    const float cx = r.x + r.w * 0.5f + value * travel;
    const float cy = r.y + r.h * 0.5f;
    batch_.shadow({cx - knob * 0.5f, cy - knob * 0.5f + knob * 0.08f, knob, knob}, {0, 0, 0.1f, 0.3f * c.a},
                  knob * 0.5f, knob * 0.1f);
    batch_.box({cx - knob * 0.5f, cy - knob * 0.5f, knob, knob}, c, knob * 0.5f, 0.35f);
    batch_.ring({cx - knob * 0.5f, cy - knob * 0.5f, knob, knob}, faded({0.08f, 0.12f, 0.25f, 0.3f}, c.a),
                knob * 0.05f);
}

// ---- text ----

void UiPass::draw_text(const std::string& text, const Rect& r, float size, const Color& c, int align, bool bold,
                       float outline) {
    const FontAtlas& font = bold ? *bold_ : *regular_;
    // Glyph places come back relative to the box's corner, so r.x and r.y are added below.
    const TextBlock block =
        TextLayout::layout(font, text, r.w, r.h, size, static_cast<TextAlign>(align));
    // Light text gets a dark rim and dark text a light one, so labels read on any background.
    const Color rim = luminance(c) > 0.45f ? Color{0.08f, 0.08f, 0.2f, 0.8f * c.a} : Color{1, 1, 1, 0.7f * c.a};
    // Small text gets no rim: at a few pixels it would only blur the letters.
    const float rim_width = block.size < 20.0f ? 0.0f : outline;
    for (const PlacedGlyph& g : block.glyphs) {
        const Glyph& gl = *g.glyph;
        // The glyph's own corners are in atlas units and need the scale, while its place is
        // already in window pixels. At scale 0.5, corners 4 and 24 give a quad 2 pixels to the
        // right and 10 wide.
        const Rect q{r.x + g.x + gl.x0 * block.scale, r.y + g.y + gl.y0 * block.scale, (gl.x1 - gl.x0) * block.scale,
                     (gl.y1 - gl.y0) * block.scale};
        // With no rim the text's own colour is passed in its place, so no contrasting colour can
        // reach the letter's edge. The last argument picks the regular font's texture.
        batch_.glyph(q, gl.u0, gl.v0, gl.u1, gl.v1, c, rim_width > 0.0f ? rim : c, rim_width, !bold);
    }
}

}  // namespace platform
