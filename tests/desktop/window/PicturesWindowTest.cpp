// The pictures beside the buttons' words and the first run's pointing hand,
// as a real window draws them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "desktop/render/Screenshot.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"

using namespace platform;

namespace {

constexpr ImageKind kButtonPictures[] = {
    ImageKind::Play,    ImageKind::Levels,  ImageKind::FunCorner, ImageKind::Sound,    ImageKind::SoundOff,
    ImageKind::Quality, ImageKind::Back,    ImageKind::Next,      ImageKind::Up,       ImageKind::Down,
    ImageKind::Home,    ImageKind::Restart, ImageKind::GetOff,    ImageKind::Sun,      ImageKind::Snow,
    ImageKind::Moon,    ImageKind::Gift,    ImageKind::Wheel,     ImageKind::Map,      ImageKind::Cross,
    ImageKind::Steering, ImageKind::Apps,   ImageKind::Coin,      ImageKind::Tick,     ImageKind::Horse,
    ImageKind::Swing,   ImageKind::Car,     ImageKind::Star,      ImageKind::Lock,
};
constexpr ImageKind kHands[] = {ImageKind::HandUp, ImageKind::HandDown, ImageKind::HandLeft, ImageKind::HandRight};

constexpr float kW = 300.0f;
constexpr float kH = 130.0f;

// Button i of the grid; the last place holds one with no picture.
Rect cell(std::size_t i) {
    return {20.0f + static_cast<float>(i % 6) * 315.0f, 20.0f + static_cast<float>(i / 6) * 150.0f, kW, kH};
}
Rect hand_cell(std::size_t i) { return {40.0f + static_cast<float>(i) * 260.0f, 830.0f, 200.0f, 200.0f}; }

void build(Scene& s) {
    s.create("Main Camera").add_component<Camera>();
    GameObject& ui = s.create("Canvas");
    ui.add_component<Canvas>();
    s.create("Background", &ui).add_component<Panel>(Rect{0, 0, 1920, 1080}, Color{0.2f, 0.3f, 0.5f, 1});
    for (std::size_t i = 0; i <= std::size(kButtonPictures); ++i) {
        auto& b = s.create("B" + std::to_string(i), &ui).add_component<Button>(cell(i), Color{0.95f, 0.45f, 0.2f, 1});
        b.label = "Word";
        if (i < std::size(kButtonPictures)) b.picture = kButtonPictures[i];
    }
    for (std::size_t i = 0; i < std::size(kHands); ++i) {
        auto& hand = s.create("H" + std::to_string(i), &ui).add_component<Image>(hand_cell(i), Color{0.2f, 0.5f, 1, 1});
        hand.kind = kHands[i];
    }
}

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // The pixels of a canvas rectangle, row by row.
    std::vector<std::uint8_t> region(const Rect& r) const {
        const float s = static_cast<float>(w) / kCanvasWidth;
        std::vector<std::uint8_t> out;
        for (int y = static_cast<int>(r.y * s); y < static_cast<int>((r.y + r.h) * s); ++y) {
            for (int x = static_cast<int>(r.x * s); x < static_cast<int>((r.x + r.w) * s); ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
                out.insert(out.end(), rgba.begin() + static_cast<std::ptrdiff_t>(at),
                           rgba.begin() + static_cast<std::ptrdiff_t>(at + 3));
            }
        }
        return out;
    }
};

// Pixels (of three bytes each) that differ by more than a little.
std::size_t differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < std::min(a.size(), b.size()); i += 3) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(a[i + c]) - int(b[i + c]));
        if (d > 60) ++n;
    }
    return n;
}

// Near white: the ink of a word.
std::size_t light(const std::vector<std::uint8_t>& a) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) n += a[i] > 220 && a[i + 1] > 220 && a[i + 2] > 220;
    return n;
}

// The hand's skin.
std::size_t skin(const std::vector<std::uint8_t>& a) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) n += a[i] > 200 && a[i + 1] > 170 && a[i + 2] > 130 && a[i + 2] < 215;
    return n;
}

Picture draw() {
    CommandLine options;
    options.width = 1280;
    options.height = 720;
    WindowFixture f(options);
    f.load_test_scene(build);
    f.open_window();
    f.step(2);
    Picture p;
    p.rgba = f.session().capture(p.w, p.h);
    // To look at it: FUNPARK_TEST_PICTURES=/some/dir
    if (const char* dir = std::getenv("FUNPARK_TEST_PICTURES")) {
        (void)Screenshot::write_png(std::string(dir) + "/button_pictures.png", p.w, p.h, p.rgba);
    }
    return p;
}

// The left of the face, where a picture goes.
Rect picture_part(const Rect& b) { return {b.x + 10, b.y + 10, kH - 20, kH - 20}; }
// The right half, where the word stays.
Rect word_part(const Rect& b) { return {b.x + b.w * 0.5f, b.y + 15, b.w * 0.45f, b.h - 40}; }

}  // namespace

// Every kind draws a picture of its own on the left of the button, unlike any
// other and unlike the bare face, and the word still shows beside it.
TEST(ButtonPictures, EachKindDrawsItsOwnPictureBesideTheWord) {
    const Picture p = draw();
    ASSERT_GT(p.w, 0);
    const std::vector<std::uint8_t> bare = p.region(picture_part(cell(std::size(kButtonPictures))));
    std::vector<std::vector<std::uint8_t>> seen;
    const std::size_t area = bare.size() / 3;
    for (std::size_t i = 0; i < std::size(kButtonPictures); ++i) {
        SCOPED_TRACE("picture " + std::to_string(static_cast<int>(kButtonPictures[i])));
        const std::vector<std::uint8_t> here = p.region(picture_part(cell(i)));
        EXPECT_GT(differing(here, bare), area / 5) << "nothing drawn where the picture goes";
        for (std::size_t j = 0; j < seen.size(); ++j) {
            EXPECT_GT(differing(here, seen[j]), area / 50) << "looks like picture " << static_cast<int>(kButtonPictures[j]);
        }
        seen.push_back(here);
        EXPECT_GT(light(p.region(word_part(cell(i)))), 30u) << "the word is gone";
    }
}

// The hand is drawn in each of its four ways, its fingertip at the side it
// names.
TEST(ButtonPictures, TheHandPointsTheWayItsKindSays) {
    const Picture p = draw();
    struct Tip {
        float x, y;  // where the fingertip's part of the square lies, in shares
    };
    const Tip tips[] = {{0.5f, 0.08f}, {0.5f, 0.92f}, {0.08f, 0.5f}, {0.92f, 0.5f}};
    for (std::size_t i = 0; i < std::size(kHands); ++i) {
        SCOPED_TRACE("hand " + std::to_string(i));
        const Rect r = hand_cell(i);
        EXPECT_GT(skin(p.region(r)), 1000u) << "no hand drawn";
        for (std::size_t t = 0; t < std::size(tips); ++t) {
            const Rect spot{r.x + r.w * tips[t].x - 10, r.y + r.h * tips[t].y - 10, 20, 20};
            const std::size_t at_tip = skin(p.region(spot));
            if (t == i) {
                EXPECT_GT(at_tip, 10u) << "no finger at its own side";
            } else if ((t ^ i) == 1) {
                EXPECT_EQ(at_tip, 0u) << "a finger on the opposite side";
            }
        }
    }
}
