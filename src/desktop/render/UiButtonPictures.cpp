// The pictures beside the buttons' words and the first run's pointing hand.
// Each picture is one small drawing on the badge's square, in shares of its
// side (0..1, y down), from boxes, circles, rings and a few glyphs.
#include <array>
#include <utility>

#include "desktop/render/UiPictureKit.h"

namespace platform {

namespace {

constexpr Color kSkin{1.0f, 0.84f, 0.7f, 1};
constexpr Color kYellow{1.0f, 0.88f, 0.3f, 1};
constexpr Color kRed{0.95f, 0.32f, 0.3f, 1};
constexpr Color kLeaf{0.35f, 0.78f, 0.35f, 1};
constexpr Color kSky{0.6f, 0.85f, 1.0f, 1};

void play(const PicturePen& p) { p.glyph("\u25B6", p.at(0.2f, 0.12f, 0.68f, 0.76f), p.of(0.64f), p.ink); }

// An arrow's shaft and head, pointing left or right.
void arrow(const PicturePen& p, bool right) {
    const float head_x = right ? 0.5f : 0.16f;
    const float shaft_x = right ? 0.2f : 0.44f;
    p.batch.box(p.at(shaft_x, 0.44f, 0.36f, 0.12f), p.ink, p.of(0.03f));
    p.glyph(right ? "\u25B6" : "\u25C0", p.at(head_x, 0.24f, 0.34f, 0.52f), p.of(0.42f), p.ink);
}
void back(const PicturePen& p) { arrow(p, false); }
void next(const PicturePen& p) { arrow(p, true); }
void up(const PicturePen& p) { p.glyph("\u25B2", p.at(0.14f, 0.1f, 0.72f, 0.74f), p.of(0.62f), p.ink); }
void down(const PicturePen& p) { p.glyph("\u25BC", p.at(0.14f, 0.18f, 0.72f, 0.74f), p.of(0.62f), p.ink); }

// Steps rising to a star: the road of levels.
void levels(const PicturePen& p) {
    p.batch.box(p.at(0.18f, 0.6f, 0.19f, 0.2f), p.ink, p.of(0.03f));
    p.batch.box(p.at(0.4f, 0.48f, 0.19f, 0.32f), p.ink, p.of(0.03f));
    p.batch.box(p.at(0.62f, 0.36f, 0.19f, 0.44f), p.ink, p.of(0.03f));
    p.batch.star(p.at(0.58f, 0.1f, 0.27f, 0.27f), p.with(kYellow));
}

// Two balloons on their strings.
void fun_corner(const PicturePen& p) {
    p.batch.box(p.at(0.36f, 0.5f, 0.025f, 0.32f), p.ink, 0.0f);
    p.batch.box(p.at(0.6f, 0.44f, 0.025f, 0.38f), p.ink, 0.0f);
    p.batch.ellipse(p.at(0.2f, 0.2f, 0.33f, 0.38f), p.with(kYellow));
    p.batch.ellipse(p.at(0.46f, 0.12f, 0.33f, 0.38f), p.ink);
}

void speaker(const PicturePen& p) {
    p.batch.box(p.at(0.16f, 0.4f, 0.14f, 0.2f), p.ink, p.of(0.02f));
    p.glyph("\u25C0", p.at(0.14f, 0.26f, 0.34f, 0.48f), p.of(0.44f), p.ink);
}
void sound(const PicturePen& p) {
    speaker(p);
    p.glyph(")", p.at(0.48f, 0.3f, 0.16f, 0.4f), p.of(0.34f), p.ink);
    p.glyph(")", p.at(0.58f, 0.2f, 0.22f, 0.6f), p.of(0.52f), p.ink);
}
void sound_off(const PicturePen& p) {
    speaker(p);
    p.glyph("\u2715", p.at(0.5f, 0.28f, 0.34f, 0.44f), p.of(0.36f), p.ink);
}

// A framed picture of a hill under the sun: how the park is drawn.
void quality(const PicturePen& p) {
    p.batch.box(p.at(0.16f, 0.24f, 0.68f, 0.52f), p.ink, p.of(0.04f));
    p.batch.box(p.at(0.21f, 0.29f, 0.58f, 0.42f), p.with(kSky), p.of(0.02f));
    p.batch.ellipse(p.at(0.57f, 0.33f, 0.13f, 0.13f), p.with(kYellow));
    // A filled half disc: a ring as thick as its radius.
    const Rect hill = p.at(0.21f, 0.49f, 0.44f, 0.44f);
    p.batch.ring(hill, p.with(kLeaf), hill.w * 0.5f, RingPart::UpperHalf);
    p.batch.box(p.at(0.21f, 0.69f, 0.58f, 0.02f), p.with(kLeaf), 0.0f);
}

void home(const PicturePen& p) {
    p.glyph("\u25B2", p.at(0.14f, 0.1f, 0.72f, 0.42f), p.of(0.5f), p.ink);
    p.batch.box(p.at(0.27f, 0.44f, 0.46f, 0.36f), p.ink, p.of(0.02f));
    p.batch.box(p.at(0.44f, 0.58f, 0.13f, 0.22f), p.tint, p.of(0.02f));
}

void restart(const PicturePen& p) { p.glyph("\u21BB", p.at(0.06f, 0.04f, 0.88f, 0.9f), p.of(0.8f), p.ink); }

// A door with an arrow going out of it: off the ride, out of the car.
void get_off(const PicturePen& p) {
    p.batch.box(p.at(0.18f, 0.18f, 0.36f, 0.64f), p.ink, p.of(0.03f));
    p.batch.box(p.at(0.24f, 0.25f, 0.24f, 0.57f), p.tint, p.of(0.02f));
    p.batch.box(p.at(0.38f, 0.45f, 0.24f, 0.1f), p.ink, p.of(0.02f));
    p.glyph("\u25B6", p.at(0.56f, 0.32f, 0.28f, 0.36f), p.of(0.32f), p.ink);
}

void sun(const PicturePen& p) {
    constexpr std::array<std::pair<float, float>, 8> kRays = {{
        {0.5f, 0.17f}, {0.5f, 0.83f}, {0.17f, 0.5f}, {0.83f, 0.5f},
        {0.27f, 0.27f}, {0.73f, 0.27f}, {0.27f, 0.73f}, {0.73f, 0.73f},
    }};
    for (const auto& [x, y] : kRays) p.batch.ellipse(p.at(x - 0.06f, y - 0.06f, 0.12f, 0.12f), p.with(kYellow));
    p.batch.ellipse(p.at(0.3f, 0.3f, 0.4f, 0.4f), p.with(kYellow));
}

void snow(const PicturePen& p) {
    p.batch.box(p.at(0.465f, 0.16f, 0.07f, 0.68f), p.ink, p.of(0.03f));
    p.batch.box(p.at(0.16f, 0.465f, 0.68f, 0.07f), p.ink, p.of(0.03f));
    p.glyph("\u2715", p.at(0.14f, 0.14f, 0.72f, 0.72f), p.of(0.64f), p.ink);
    p.batch.ellipse(p.at(0.42f, 0.42f, 0.16f, 0.16f), p.ink);
}

// A crescent cut from a full moon by the badge's colour, and a star.
void moon(const PicturePen& p) {
    p.batch.ellipse(p.at(0.18f, 0.2f, 0.54f, 0.54f), p.with(kYellow));
    p.batch.ellipse(p.at(0.36f, 0.13f, 0.46f, 0.46f), p.tint);
    p.batch.star(p.at(0.58f, 0.56f, 0.2f, 0.2f), p.ink);
}

void gift(const PicturePen& p) {
    p.batch.box(p.at(0.22f, 0.44f, 0.56f, 0.36f), p.ink, p.of(0.03f));
    p.batch.box(p.at(0.17f, 0.33f, 0.66f, 0.13f), p.ink, p.of(0.03f));
    p.batch.box(p.at(0.45f, 0.33f, 0.1f, 0.47f), p.with(kRed), 0.0f);
    p.batch.ring(p.at(0.3f, 0.16f, 0.2f, 0.18f), p.with(kRed), p.of(0.05f));
    p.batch.ring(p.at(0.5f, 0.16f, 0.2f, 0.18f), p.with(kRed), p.of(0.05f));
}

// The prize wheel: a rim of seats round a hub, the pointer on top.
void wheel(const PicturePen& p) {
    p.batch.ring(p.at(0.2f, 0.24f, 0.6f, 0.6f), p.ink, p.of(0.06f));
    constexpr std::array<std::pair<float, float>, 8> kSeats = {{
        {0.5f, 0.3f}, {0.5f, 0.78f}, {0.26f, 0.54f}, {0.74f, 0.54f},
        {0.33f, 0.37f}, {0.67f, 0.37f}, {0.33f, 0.71f}, {0.67f, 0.71f},
    }};
    for (const auto& [x, y] : kSeats) p.batch.ellipse(p.at(x - 0.05f, y - 0.05f, 0.1f, 0.1f), p.ink);
    p.batch.ellipse(p.at(0.42f, 0.46f, 0.16f, 0.16f), p.with(kYellow));
    p.glyph("\u25BC", p.at(0.38f, 0.06f, 0.24f, 0.22f), p.of(0.2f), p.with(kRed));
}

// Stepping stones to a flag: the level map's road.
void map(const PicturePen& p) {
    p.batch.ellipse(p.at(0.16f, 0.66f, 0.14f, 0.1f), p.ink);
    p.batch.ellipse(p.at(0.34f, 0.56f, 0.14f, 0.1f), p.ink);
    p.batch.ellipse(p.at(0.5f, 0.68f, 0.14f, 0.1f), p.ink);
    p.batch.box(p.at(0.66f, 0.2f, 0.05f, 0.56f), p.ink, p.of(0.02f));
    p.batch.box(p.at(0.7f, 0.22f, 0.16f, 0.14f), p.with(kRed), p.of(0.02f));
}

void cross(const PicturePen& p) { p.glyph("\u2715", p.at(0.1f, 0.08f, 0.8f, 0.84f), p.of(0.68f), p.ink); }

void steering(const PicturePen& p) {
    p.batch.ring(p.at(0.18f, 0.18f, 0.64f, 0.64f), p.ink, p.of(0.08f));
    p.batch.ellipse(p.at(0.4f, 0.4f, 0.2f, 0.2f), p.ink);
    p.batch.box(p.at(0.22f, 0.46f, 0.56f, 0.08f), p.ink, 0.0f);
    p.batch.box(p.at(0.46f, 0.5f, 0.08f, 0.3f), p.ink, 0.0f);
}

// Four little tiles: more games.
void apps(const PicturePen& p) {
    for (float y : {0.22f, 0.52f}) {
        for (float x : {0.22f, 0.52f}) p.batch.box(p.at(x, y, 0.26f, 0.26f), p.ink, p.of(0.06f));
    }
}

constexpr std::array<std::pair<ImageKind, PictureDrawing>, 22> kPictures = {{
    {ImageKind::Play, play},         {ImageKind::Levels, levels},     {ImageKind::FunCorner, fun_corner},
    {ImageKind::Sound, sound},       {ImageKind::SoundOff, sound_off}, {ImageKind::Quality, quality},
    {ImageKind::Back, back},         {ImageKind::Next, next},         {ImageKind::Up, up},
    {ImageKind::Down, down},         {ImageKind::Home, home},         {ImageKind::Restart, restart},
    {ImageKind::GetOff, get_off},    {ImageKind::Sun, sun},           {ImageKind::Snow, snow},
    {ImageKind::Moon, moon},         {ImageKind::Gift, gift},         {ImageKind::Wheel, wheel},
    {ImageKind::Map, map},           {ImageKind::Cross, cross},       {ImageKind::Steering, steering},
    {ImageKind::Apps, apps},
}};

// The hand pointing up in a unit square; other ways are this turned by
// quarter turns, which keep boxes boxes.
struct Part {
    Rect r;
    float radius;  // share of the square's side
    bool sleeve;
};
constexpr std::array<Part, 7> kHandUp = {{
    {{0.4f, 0.02f, 0.19f, 0.52f}, 0.095f, false},   // the pointing finger
    {{0.24f, 0.4f, 0.54f, 0.42f}, 0.16f, false},    // the fist
    {{0.12f, 0.46f, 0.22f, 0.16f}, 0.08f, false},   // the thumb
    {{0.56f, 0.42f, 0.2f, 0.14f}, 0.07f, false},    // folded fingers
    {{0.56f, 0.54f, 0.2f, 0.14f}, 0.07f, false},
    {{0.56f, 0.66f, 0.2f, 0.13f}, 0.065f, false},
    {{0.28f, 0.8f, 0.46f, 0.18f}, 0.05f, true},     // the cuff
}};

Rect turned(const Rect& r, ImageKind direction) {
    switch (direction) {
        case ImageKind::HandDown: return {r.x, 1.0f - r.y - r.h, r.w, r.h};
        case ImageKind::HandLeft: return {r.y, r.x, r.h, r.w};
        case ImageKind::HandRight: return {1.0f - r.y - r.h, r.x, r.h, r.w};
        default: return r;
    }
}

}  // namespace

PictureDrawing button_picture(ImageKind kind) {
    for (const auto& [k, drawing] : kPictures) {
        if (k == kind) return drawing;
    }
    return nullptr;
}

void draw_pointing_hand(UiBatch& batch, ImageKind direction, const Rect& r, const Color& sleeve, float opacity) {
    const float side = r.w < r.h ? r.w : r.h;
    const Rect sq{r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
    const auto place = [&](const Rect& unit, float grow) {
        const Rect t = turned(unit, direction);
        return Rect{sq.x + sq.w * t.x - grow, sq.y + sq.h * t.y - grow, sq.w * t.w + 2 * grow, sq.h * t.h + 2 * grow};
    };
    const float outline = side * 0.025f;
    Color rim{0.25f, 0.15f, 0.1f, opacity};
    Color skin = kSkin;
    skin.a = opacity;
    Color cuff = sleeve;
    cuff.a *= opacity;
    // The outline first, all round, then the parts over it.
    for (const Part& part : kHandUp) batch.box(place(part.r, outline), rim, side * part.radius + outline);
    for (const Part& part : kHandUp) batch.box(place(part.r, 0.0f), part.sleeve ? cuff : skin, side * part.radius, 0.2f);
}

}  // namespace platform
