/*
 * Drives the game end to end in an offscreen window and checks what a player would see and cause.
 * Apart from the test that runs the game binary through the shell, each test builds a
 * WindowFixture, loads a scene, opens the window and only then steps frames, because the GL calls
 * and captures need the open window. Input is pushed as SDL events and takes effect in the next
 * step. build_widgets supplies a UI scene whose listeners and Probe count what arrived. build_park
 * supplies a 3D scene whose captured pixels are judged by statistics or compared with a second
 * capture.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <stb_image.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "WindowFixture.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/ScenePass.h"
#include "desktop/render/Screenshot.h"
#include "desktop/render/ShaderProgram.h"
#include "desktop/render/TexturePixels.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenario/ScenarioParser.h"

using namespace platform;

namespace {

// Records what the app tells its components.
class Probe : public Component {
public:
    // One entry per notification in order of arrival, true for a pause and false for a resume, so
    // a repeated notification shows up as an extra entry.
    std::vector<bool> pauses;
    int quits = 0;
    void on_application_pause(bool paused) override { pauses.push_back(paused); }
    void on_application_quit() override { ++quits; }
};

// What the widget scene reports back to a test. The counters are raised by button listeners; probe
// and stick point at components in the loaded scene, so they are usable only while that scene
// lives.
struct Widgets {
    int target = 0;
    int covered = 0;
    int back = 0;
    Probe* probe = nullptr;
    Joystick* stick = nullptr;
};

// The listeners capture w by reference, so w must outlive every press made in the scene. Creation
// order matters here too, since overlapping widgets are stacked by it.
void build_widgets(Scene& s, Widgets& w) {
    s.create("Main Camera").add_component<Camera>();
    w.probe = &s.create("Probe").add_component<Probe>();
    GameObject& ui = s.create("Canvas");
    ui.add_component<Canvas>();
    // Fills the whole canvas and is created first, so it lies beneath the buttons. Created last,
    // it would take their taps the way Dialog takes those of Covered.
    s.create("Background", &ui).add_component<Panel>(Rect{0, 0, 1920, 1080}, Color{0.3f, 0.6f, 1, 1});
    auto& target = s.create("Target", &ui).add_component<Button>(Rect{760, 440, 400, 200}, Color{0, 0.8f, 0, 1});
    target.label = "Tap me";
    target.add_listener([&w] { ++w.target; });
    auto& back = s.create("Back_Pressed", &ui).add_component<Button>(Rect{40, 40, 200, 120}, Color{1, 0.5f, 0, 1});
    // The role, not the object's name, is what the Escape test relies on to reach this button
    // without a tap.
    back.role = ButtonRole::Back;
    back.add_listener([&w] { ++w.back; });
    s.create("Covered", &ui).add_component<Button>(Rect{1300, 100, 300, 200}, Color{1, 0, 0, 1})
        .add_listener([&w] { ++w.covered; });
    // Created after Covered and spanning 1250 to 1750 by 50 to 450, it encloses the button's 1300
    // to 1600 by 100 to 300. A tap anywhere on Covered must therefore stop at the panel.
    s.create("Dialog", &ui).add_component<Panel>(Rect{1250, 50, 500, 400}, Color{1, 1, 1, 0.95f});
    // The stick's centre is at canvas point 250,850 and its right edge at x 400, the two points
    // the drag test uses.
    w.stick = &s.create("Joystick", &ui).add_component<Joystick>(Rect{100, 700, 300, 300});
}

TEST(Window, TheGameReachesTheMainMenuAndItsPictureIsNotBlank) {
    WindowFixture f(WindowFixture::small_window());
    f.load_first_scene();
    f.open_window();
    // At 1/60 s a step, 600 steps give the game ten simulated seconds to pass its opening scenes.
    // The loop ends early on arrival, and the assertion after it tells arrival from running out of
    // frames.
    for (int i = 0; i < 600 && f.app().engine().scenes().current_name() != "Main_Menu_Scene"; ++i) f.step();
    ASSERT_EQ(f.app().engine().scenes().current_name(), "Main_Menu_Scene");
    f.step(5);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> pixels = f.session().capture(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    const PictureStats stats = picture_stats(pixels);
    EXPECT_GT(stats.distinct_colours, 100u) << "a flat or nearly flat picture";
    EXPECT_GT(stats.luma_spread, 10.0);

    // The PNG reads back as the very same picture.
    const std::string file = (f.dir() / "menu.png").string();
    // An empty error string means the file was written. Nothing below makes sense without the
    // file, so this is an assertion rather than an expectation.
    ASSERT_EQ(Screenshot::write_png(file, w, h, pixels).error(), "");
    int rw = 0, rh = 0, channels = 0;
    stbi_uc* back = stbi_load(file.c_str(), &rw, &rh, &channels, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    // PNG is lossless and the loader is asked for four channels, so every byte, alpha included,
    // has to match without any tolerance.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), back));
    stbi_image_free(back);
}

// A start builds only the programs its first picture draws with; the rest
// wait for their first use, and every one of them compiles and links.
TEST(Window, ShaderProgramsAreBuiltWhenFirstDrawnWithAndAllCompile) {
    WindowFixture f(WindowFixture::small_window());
    f.load_first_scene();
    f.open_window();
    f.step();
    // Counts the programs not yet built. It is read after one drawn frame, so whatever the splash
    // needs has already left the count.
    const std::size_t waiting = platform::ShaderProgram::waiting();
    EXPECT_GT(waiting, 4u) << "the splash needs none of the park's lit programs";
    // Building needs the GL context of the open window, so this cannot move above open_window. A
    // program that fails to compile or link is expected to surface as an exception.
    ASSERT_NO_THROW(platform::ShaderProgram::build_all());
    EXPECT_EQ(platform::ShaderProgram::waiting(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The mipmaps made on the CPU are the very ones Mesa's software rasteriser
// would make, so textures look as they did when the driver made them.
TEST(Window, MipmapsMadeHereAreTheRasterisersOwn) {
    WindowFixture f(WindowFixture::small_window());
    f.load_first_scene();
    f.open_window();
    // OpenGL leaves the exact mipmap filter to the driver, so a comparison byte for byte holds
    // only against the one rasteriser whose rounding is reproduced.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr || std::string(renderer).find("llvmpipe") == std::string::npos) {
        GTEST_SKIP() << "another rasteriser filters its own way";
    }
    const int size = 64;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
    std::uint32_t seed = 7;
    // A small generator with a fixed seed gives the same noise on every run. The top byte is taken
    // because the low bits of such a generator repeat after short periods; unsigned overflow
    // simply wraps.
    for (std::uint8_t& p : pixels) p = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // OpenGL ES cannot read a texture back directly, so each level is attached to a framebuffer
    // and read from there.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::vector<std::uint8_t> ours = pixels;
    // Walks levels 1 to 6 with sides 32, 16, 8, 4, 2 and 1. Each level is made from our own
    // previous one, so a rounding difference at one level would carry on into the smaller ones.
    for (int level = 1, s = size / 2; s >= 1; ++level, s /= 2) {
        ours = platform::TexturePixels::half_size(ours, s * 2, 4);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        std::vector<std::uint8_t> theirs(ours.size());
        // Rows are packed without padding, so the read fills exactly s * s * 4 bytes, the size of
        // the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, s, s, GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
        EXPECT_EQ(ours, theirs) << "level " << level;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

// The picture is due at frame 4, while the loop allows 20. Ending with exactly four frames drawn
// shows that the screenshot stopped the run, not the loop's limit.
TEST(Window, ScreenshotOptionWritesThatFrameAndQuits) {
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    const auto file = std::filesystem::temp_directory_path() / ("funpark-shot-" + std::to_string(getpid()) + ".png");
    CommandLine o = WindowFixture::small_window();
    o.scene = "Main_Menu_Scene";
    o.screenshot = file.string();
    o.at_frame = 4;
    {
        // The fixture lives in its own block, so the window and the app are gone before the file
        // is read back.
        WindowFixture f(o);
        f.load_first_scene();
        f.open_window();
        for (int i = 0; i < 20 && f.session().running(); ++i) f.step();
        EXPECT_FALSE(f.session().running());
        EXPECT_EQ(f.session().frames_drawn(), 4);
        EXPECT_EQ(f.session().exit_code(), 0);
        EXPECT_TRUE(f.app().engine().has_quit());
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    std::vector<std::uint8_t> pixels(png, png + static_cast<std::size_t>(w * h * 4));
    stbi_image_free(png);
    EXPECT_GT(picture_stats(pixels).distinct_colours, 20u);
    std::filesystem::remove(file);
}

// Reads a picture as RGBA whatever channels the file holds, and copies it so that the loader's
// buffer can be freed here. A file that cannot be read gives an empty vector, leaving it to the
// caller's checks to fail.
std::vector<std::uint8_t> load_png(const std::string& file, int& w, int& h) {
    int channels = 0;
    stbi_uc* png = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (png == nullptr) return {};
    // The factors are widened before they are multiplied, so the byte count is not computed in
    // int.
    std::vector<std::uint8_t> pixels(png, png + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(png);
    return pixels;
}

// The command line a person types: a script brings the game to a state, and
// the picture of that frame is written.
TEST(Window, TheGameBinaryTakesAScreenshotAfterAScript) {
    const auto dir = std::filesystem::temp_directory_path() / ("funpark-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "data");
    const auto script = dir / "menu.scn";
    {
        std::FILE* out = std::fopen(script.string().c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs("run 3\nexpect-scene Main_Menu_Scene\nrun 100\n", out);
        std::fclose(out);
    }
    const auto shot = dir / "menu.png";
    // Leak detection is turned off because a leak report at exit would change the exit status
    // checked below. Data, script, picture and output all go under the temporary directory, so
    // removing it clears up the whole run.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(FUNPARK_BINARY) + " --scene Main_Menu_Scene --size 800x450 --data-dir " +
                                (dir / "data").string() + " --script " + script.string() + " --screenshot " +
                                shot.string() + " --at-frame 6 > " + (dir / "out.txt").string() + " 2>&1";
    // The result is 0 only when the shell's command itself exits with 0, so a crash or a reported
    // failure shows here before the picture is looked at.
    EXPECT_EQ(std::system(command.c_str()), 0);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> pixels = load_png(shot.string(), w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 450);
    EXPECT_GT(picture_stats(pixels).distinct_colours, 100u);
    std::filesystem::remove_all(dir);
}

// A failed write still ends the run at the requested frame, but with code 2, which sets it apart
// from the code 1 of a failed scenario check.
TEST(Window, AnUnwritableScreenshotEndsWithExitCode2) {
    CommandLine o = WindowFixture::small_window();
    o.scene = "Main_Menu_Scene";
    o.screenshot = "/nonexistent-dir/shot.png";
    o.at_frame = 1;
    WindowFixture f(o);
    f.load_first_scene();
    f.open_window();
    f.step();
    EXPECT_FALSE(f.session().running());
    EXPECT_EQ(f.session().exit_code(), 2);
}

TEST(Window, MouseAndFingerTapsClickTheButtonAtTheirScreenPosition) {
    WindowFixture f(WindowFixture::small_window());
    Widgets w;
    f.load_test_scene([&w](Scene& s) { build_widgets(s, w); });
    f.open_window();
    f.step();
    // The middle of Target, which spans 760 to 1160 by 440 to 640.
    f.mouse_tap_canvas(960, 540);
    f.step();
    EXPECT_EQ(w.target, 1);
    // Close to the button's top left corner rather than its middle, so a wrong scale or offset in
    // the touch mapping would be likely to miss it.
    f.finger_tap_canvas(800, 460);
    f.step();
    EXPECT_EQ(w.target, 2);
    // Both taps are queued before a single step, and neither may change a counter: the first lands
    // on Dialog, and the second is 60 units left of Target's edge.
    f.mouse_tap_canvas(1400, 200);  // under the dialogue
    f.mouse_tap_canvas(700, 540);   // beside the button
    f.step();
    EXPECT_EQ(w.covered, 0);
    EXPECT_EQ(w.target, 2);
}

// Presses the middle of the stick, drags to its right edge and releases there. The value is
// checked both on the widget and on the engine's axis, since game code can read either.
TEST(Window, DraggingTheJoystickDrivesTheAxes) {
    WindowFixture f(WindowFixture::small_window());
    Widgets w;
    f.load_test_scene([&w](Scene& s) { build_widgets(s, w); });
    f.open_window();
    int x = 0, y = 0;
    f.session().canvas_to_window(250, 850, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    f.push(e);
    f.session().canvas_to_window(400, 850, x, y);
    // SDL_Event is a union, so it is cleared before its type changes; otherwise leftover button
    // fields would be read as motion fields.
    e = SDL_Event{};
    // The motion's button mask stays zero, so the drag has to be recognised from the earlier
    // button press.
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    f.push(e);
    f.step(2);
    // Window positions are whole pixels. With 1920 canvas units across 640 pixels, one pixel is 3
    // units, or 0.02 of the stick's 150 unit half width, so the tolerance covers about one pixel
    // of rounding.
    EXPECT_NEAR(w.stick->horizontal, 1.0f, 0.02f);
    EXPECT_NEAR(f.app().engine().input().get_axis("Horizontal"), 1.0f, 0.02f);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    // The release happens at the edge, not back at the middle, so the axis has to return to zero
    // because of the release itself.
    e.button.x = x;
    e.button.y = y;
    f.push(e);
    f.step(2);
    EXPECT_FLOAT_EQ(f.app().engine().input().get_axis("Horizontal"), 0.0f);
}

// Uses a letter for one axis and an arrow for the other, so both sets of keys are covered in one
// frame. Releases are checked as well, as a key left held would keep the axis at its limit.
TEST(Window, KeysReachTheEngineAndEscapeGoesBack) {
    WindowFixture f(WindowFixture::small_window());
    Widgets w;
    f.load_test_scene([&w](Scene& s) { build_widgets(s, w); });
    f.open_window();
    Input& input = f.app().engine().input();
    f.key(SDLK_w, true);
    f.key(SDLK_LEFT, true);
    f.key(SDLK_SPACE, true);
    f.step();
    EXPECT_FLOAT_EQ(input.get_axis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.get_axis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.get_key_down(Key::Space));
    f.key(SDLK_w, false);
    f.key(SDLK_LEFT, false);
    f.key(SDLK_SPACE, false);
    f.step();
    EXPECT_FLOAT_EQ(input.get_axis("Vertical"), 0.0f);
    EXPECT_FALSE(input.get_key(Key::Space));
    f.key(SDLK_ESCAPE, true);
    f.step();
    // Escape clicks the button with the Back role exactly once and is still visible to the engine
    // as a held key in the same frame.
    EXPECT_EQ(w.back, 1);
    EXPECT_TRUE(input.get_key(Key::Escape));
}

TEST(Window, FocusAndVisibilityChangesPauseAndResumeOncePerChange) {
    WindowFixture f(WindowFixture::small_window());
    Widgets w;
    f.load_test_scene([&w](Scene& s) { build_widgets(s, w); });
    f.open_window();
    f.step();
    // Drops whatever notifications opening the window may have caused, so the lists below hold
    // only the changes made here.
    w.probe->pauses.clear();
    // Losing focus and being hidden arrive together, as when a window is minimised, and must merge
    // into one pause. Likewise, the two events that bring it back must yield one resume.
    f.window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    f.window_event(SDL_WINDOWEVENT_HIDDEN);
    f.step();
    EXPECT_EQ(w.probe->pauses, (std::vector<bool>{true}));
    f.window_event(SDL_WINDOWEVENT_SHOWN);
    f.window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    f.step();
    EXPECT_EQ(w.probe->pauses, (std::vector<bool>{true, false}));
}

TEST(Window, TheScreenStaysOnOnlyWhileTheGameAsksForIt) {
    WindowFixture f(WindowFixture::small_window());
    Widgets w;
    f.load_test_scene([&w](Scene& s) { build_widgets(s, w); });
    f.open_window();
    f.step();
    // SDL turns the screen saver off by default, so this checks that the game has turned it on
    // again, not merely left it alone.
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    f.app().engine().set_keep_awake(true);
    // A frame has to pass after each change, because the request is made to the engine while the
    // state is read from SDL.
    f.step();
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    f.app().engine().set_keep_awake(false);
    f.step();
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

// The quit event must run the app's normal ending: the engine reports it, the component hears of
// it exactly once, and the session stops running.
TEST(Window, ClosingTheWindowQuitsTheAppWithItsNotifications) {
    WindowFixture f(WindowFixture::small_window());
    Widgets w;
    f.load_test_scene([&w](Scene& s) { build_widgets(s, w); });
    f.open_window();
    f.step();
    SDL_Event e{};
    e.type = SDL_QUIT;
    f.push(e);
    f.step();
    EXPECT_TRUE(f.app().engine().has_quit());
    EXPECT_EQ(w.probe->quits, 1);
    EXPECT_FALSE(f.session().running());
}

TEST(Window, AScenarioRunsInTheWindowAndItsChecksDecideTheExitCode) {
    // The first script presses Target and passes all its checks, giving code 0. The second expects
    // the active Target to be inactive, so its check fails and gives code 1.
    for (const auto& [text, code] : std::vector<std::pair<std::string, int>>{
             {"run 2\npress Target\nrun 1\nexpect-active Target\nquit\nexpect-quit\n", 0},
             {"run 2\nexpect-inactive Target\n", 1}}) {
        WindowFixture f(WindowFixture::small_window());
        Widgets w;
        f.load_test_scene([&w](Scene& s) { build_widgets(s, w); });
        const ScenarioParseResult parsed = parse_scenario_text("window.scn", text);
        ASSERT_EQ(parsed.error(), "");
        // open_window receives only a pointer, and the script runs over the steps that follow, so
        // the parse result must stay alive through the loop.
        f.open_window(&*parsed);
        for (int i = 0; i < 100 && f.session().running(); ++i) f.step();
        EXPECT_FALSE(f.session().running()) << text;
        EXPECT_EQ(f.session().exit_code(), code) << text;
        if (code == 0) {
            EXPECT_EQ(w.target, 1);
        }
    }
}

// A small park: ground, a box, a child, a lamp and snow, under a given sky.
void build_park(Scene& s, int mode) {
    Material& ground = s.create_material("Ground");
    ground.properties().color = Color::rgb(110, 200, 90);
    ground.properties().texture = TextureKind::Grass;
    Material& red = s.create_material("Red");
    red.properties().color = Color::rgb(235, 70, 60);
    Material& shirt = s.create_material("Shirt");
    shirt.properties().color = Color::rgb(60, 130, 240);
    Material& sky = s.create_material("Sky");
    ShadingProperties& p = sky.properties();
    // Mode 2 is snow and mode 3 is night. Any other value, such as the 1 the tests pass, keeps the
    // sky material's defaults and the green ground.
    if (mode == 2) {
        p.sky_horizon = {0.85f, 0.87f, 0.9f, 1};
        p.sky_zenith = {0.7f, 0.74f, 0.8f, 1};
        p.texture = TextureKind::Snow;
        ground.properties().color = {0.95f, 0.96f, 1.0f, 1};
    } else if (mode == 3) {
        p.sky_horizon = {0.08f, 0.1f, 0.25f, 1};
        p.sky_zenith = {0.01f, 0.01f, 0.06f, 1};
        p.texture = TextureKind::Stars;
        p.sun_strength = 0.0f;
    }
    s.render_settings().skybox = &sky;
    GameObject& cam = s.create("Camera");
    cam.add_component<Camera>(1.0f);
    cam.transform().set_local_position({0, 3, -8});
    cam.transform().set_local_euler({15, 0, 0});
    s.create("Ground").add_component<MeshRenderer>(MeshShape::Plane, &ground, Vec3{60, 1, 60});
    GameObject& box = s.create("Box");
    box.add_component<MeshRenderer>(MeshShape::Box, &red, Vec3{2, 2, 2});
    box.transform().set_local_position({-3, 1, 2});
    GameObject& child = s.create("Dummy1");
    child.add_component<MeshRenderer>(MeshShape::Character, &shirt, Vec3{0.6f, 1.3f, 0.6f});
    child.add_component<Animator>().set_bool("Swim_Area", false);
    child.transform().set_local_position({1, 0.65f, 0});
    GameObject& lamp = s.create("Lamp");
    // The merging tests put their pieces at z 12 or beyond to keep clear of this lamp. Moving it
    // towards them or extending its reach would get them drawn alone, and those tests would no
    // longer compare merged drawing.
    lamp.add_component<Light>(Color{1, 0.9f, 0.6f, 1}, 8.0f, 1.5f);
    lamp.transform().set_local_position({0, 3, 0});
    GameObject& snow = s.create("Snowfall");
    snow.add_component<ParticleEmitter>(ParticleKind::Snow, Vec3{30, 15, 30}, 2000);
    // The emitter exists in every mode, so the scene's objects stay the same, but it is active
    // only for snow.
    snow.set_active(mode == 2);
    GameObject& ui = s.create("Canvas");
    ui.add_component<Canvas>();
    s.create("Bar", &ui).add_component<Image>(Rect{600, 950, 720, 60}, Color{1, 0.8f, 0.2f, 1}).filled = true;
}

TEST(Window, EveryQualityLevelDrawsThePark) {
    WindowFixture f(WindowFixture::small_window());
    f.load_test_scene([](Scene& s) { build_park(s, 1); });
    f.open_window();
    for (int level = 0; level < Engine::kQualityLevels; ++level) {
        f.app().engine().set_quality_level(level);
        f.step(2);
        // Reading the error also clears it, so from the second level on a failure belongs to the
        // level named in the message.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "level " << level;
        int w = 0, h = 0;
        const PictureStats stats = picture_stats(f.session().capture(w, h));
        EXPECT_GT(stats.distinct_colours, 200u) << "level " << level;
        EXPECT_GT(stats.luma_spread, 8.0) << "level " << level;
    }
}

// Small meshes merged into one draw per material look exactly as they do
// drawn one by one: turned, stretched, textured or plain.
TEST(Window, MergedSmallMeshesLookAsTheyDoAlone) {
    WindowFixture f(WindowFixture::small_window());
    f.load_test_scene([](Scene& s) {
        build_park(s, 1);
        Material& planks = s.create_material("Planks");
        planks.properties().texture = TextureKind::Wood;
        Material& blue = s.create_material("Blue");
        blue.properties().color = Color::rgb(40, 90, 230);
        const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Cone};
        // Even pieces are wooden boxes and cylinders, odd ones blue spheres and cones, so each
        // material has four pieces of two shapes to merge. Widths grow from 0.6 to 2.0 and the
        // turns differ, which exercises normals and texture coordinates under uneven stretching.
        for (int i = 0; i < 8; ++i) {
            GameObject& o = s.create("Piece" + std::to_string(i));
            o.add_component<MeshRenderer>(shapes[i % 4], i % 2 == 0 ? &planks : &blue,
                                          Vec3{0.6f + 0.2f * i, 1.0f, 0.8f});
            // Beyond the lamp's reach: lit meshes are drawn alone anyway.
            o.transform().set_local_position({-4.0f + 1.2f * i, 0.8f, 12.0f + 0.5f * (i % 3)});
            o.transform().set_local_euler({10.0f * i, 25.0f * i, 5.0f * i});
        }
    });
    f.open_window();
    f.app().engine().set_quality_level(3);
    f.step(2);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> merged = f.session().capture(w, h);
    // Only the way of drawing changes between the two captures; the pieces themselves stay where
    // they are.
    f.session().renderer().scene_pass().set_batching(false);
    f.step(1);
    const std::vector<std::uint8_t> alone = f.session().capture(w, h);
    ASSERT_EQ(merged.size(), alone.size());
    // Vertices moved on the CPU may round differently at an edge pixel or two.
    std::size_t differ = 0;
    for (std::size_t i = 0; i < merged.size(); i += 4) {
        int d = 0;
        // The bytes are promoted to int before subtracting, so a negative difference does not
        // wrap. Alpha is left out, and the largest colour difference decides for the pixel.
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(merged[i + c] - alone[i + c]));
        if (d > 8) ++differ;
    }
    // A 640x360 picture has 230400 pixels, so fewer than 460 of them, about 0.2 percent, may
    // differ visibly.
    EXPECT_LT(differ, merged.size() / 4 / 500) << differ << " pixels differ";
}

// Merged meshes are uploaded again only where something changed: a piece
// moved, turned, repainted or hidden since the last frame is drawn as it
// is now, just as drawn alone, and so are the pieces that stayed.
TEST(Window, MergedMeshesThatChangeAreDrawnAsTheyAreNow) {
    WindowFixture f(WindowFixture::small_window());
    f.load_test_scene([](Scene& s) {
        build_park(s, 1);
        Material& blue = s.create_material("Blue");
        blue.properties().color = Color::rgb(40, 90, 230);
        Material& red = s.create_material("Red");
        red.properties().color = Color::rgb(230, 60, 40);
        for (int i = 0; i < 6; ++i) {
            GameObject& o = s.create("Piece" + std::to_string(i));
            // Big on the screen, and beyond the lamp's reach (a lit mesh is drawn alone).
            o.add_component<MeshRenderer>(i % 2 == 0 ? MeshShape::Box : MeshShape::Sphere, i < 3 ? &blue : &red,
                                          Vec3{2.4f, 2.4f, 2.4f});
            o.transform().set_local_position({-7.5f + 3.0f * i, 1.4f, 12.0f});
        }
    });
    f.open_window();
    f.app().engine().set_quality_level(3);
    f.step(2);
    Scene& scene = *f.app().engine().scenes().current();
    // Piece1 is a blue sphere at x -4.5 and Piece4 a red box at x 4.5. The turned piece has to be
    // a box, since a turned plain sphere would look the same.
    GameObject& moved = *scene.find("Piece1");
    GameObject& turned = *scene.find("Piece4");
    // The changes are applied in order and never undone, so each comparison also covers the
    // earlier ones. Hiding comes last because it removes the piece that the turning step needs.
    const struct {
        const char* change;
        std::function<void()> apply;
    } kChanges[] = {
        {"moved", [&] { moved.transform().set_local_position({-3.0f, 4.5f, 11.0f}); }},
        {"turned", [&] { turned.transform().set_local_euler({0.0f, 40.0f, 30.0f}); }},
        {"repainted", [&] { moved.get_component<MeshRenderer>()->set_material(scene.materials().back().get()); }},
        {"hidden", [&] { turned.set_active(false); }},
    };
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.change);
        c.apply();
        f.step(1);
        int w = 0, h = 0;
        const std::vector<std::uint8_t> merged = f.session().capture(w, h);
        f.session().renderer().scene_pass().set_batching(false);
        f.step(1);
        const std::vector<std::uint8_t> alone = f.session().capture(w, h);
        // Merging is switched on again and one frame drawn before the next change. The merged
        // meshes then hold the current scene, and the next step tests an update of them, not a
        // first build.
        f.session().renderer().scene_pass().set_batching(true);
        f.step(1);
        ASSERT_EQ(merged.size(), alone.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < merged.size(); i += 4) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(merged[i + k] - alone[i + k]));
            if (d > 8) ++differ;
        }
        EXPECT_LT(differ, merged.size() / 4 / 500) << differ << " pixels differ";
    }
}

// The low levels' smaller picture, stretched into the window, shows the
// same park as the full-size one (a software rasteriser skips the stretch
// unless asked, so the test asks).
TEST(Window, AStretchedSmallerViewShowsTheSamePark) {
    WindowFixture f(WindowFixture::small_window());
    f.load_test_scene([](Scene& s) { build_park(s, 1); });
    f.open_window();
    f.app().engine().set_quality_level(0);
    f.step(2);
    int w = 0, h = 0;
    // Taken at the same quality level as the second capture, so the stretch is the only setting
    // that differs.
    const PictureStats full = picture_stats(f.session().capture(w, h));
    f.session().renderer().scale_in_software(true);
    f.step(2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const PictureStats scaled = picture_stats(f.session().capture(w, h));
    EXPECT_GT(scaled.distinct_colours, 200u);
    // Stretching softens edges and moves single pixels, so averages are compared instead. With a
    // mean brightness of 120, for example, the limit would be 6 either way.
    EXPECT_NEAR(scaled.mean_luma, full.mean_luma, full.mean_luma * 0.05);
    EXPECT_NEAR(scaled.mean_saturation, full.mean_saturation, full.mean_saturation * 0.1);
}

TEST(Window, SunnySnowAndNightSkiesLookPlainlyDifferent) {
    // Indexed directly by mode, 1 to 3, so slot 0 keeps its default values and is not compared.
    PictureStats looks[4];
    for (int mode = 1; mode <= 3; ++mode) {
        // A new fixture for each mode, so no sky, material or buffer carries over from the
        // previous one.
        WindowFixture f(WindowFixture::small_window());
        f.load_test_scene([mode](Scene& s) { build_park(s, mode); });
        f.open_window();
        f.app().engine().set_quality_level(3);
        f.step(3);
        int w = 0, h = 0;
        const std::vector<std::uint8_t> pixels = f.session().capture(w, h);
        looks[mode] = picture_stats(pixels);
        // To look at them: FUNPARK_TEST_PICTURES=/some/dir
        if (const char* dir = std::getenv("FUNPARK_TEST_PICTURES")) {
            (void)Screenshot::write_png(std::string(dir) + "/park_mode" + std::to_string(mode) + ".png", w, h, pixels);
        }
    }
    // The limits are ratios, so they hold however bright the sunny picture turns out: at a mean of
    // 140, night would have to stay below 70.
    EXPECT_LT(looks[3].mean_luma, looks[1].mean_luma * 0.5) << "night is not darker than the sunny day";
    EXPECT_LT(looks[2].mean_saturation, looks[1].mean_saturation * 0.6) << "snow is not greyer than the sunny day";
    EXPECT_GT(looks[2].mean_luma, looks[3].mean_luma * 2.0);
}

// Looking down where there is no ground, the view shows the sky's colour
// below the horizon, not what an earlier frame left in the buffer.
TEST(Window, AViewWithNothingBelowShowsTheSkyNotAnOldFrame) {
    WindowFixture f(WindowFixture::small_window());
    GameObject* camera = nullptr;
    f.load_test_scene([&camera](Scene& s) {
        Material& sky = s.create_material("Sky");
        sky.properties().sky_horizon = {0.9f, 0.5f, 0.2f, 1};
        sky.properties().sky_zenith = {0.1f, 0.2f, 0.9f, 1};
        // Without a texture or sun only the gradient is left, so the colour below the horizon can
        // be computed exactly.
        sky.properties().texture = TextureKind::None;
        sky.properties().sun_strength = 0.0f;
        s.render_settings().skybox = &sky;
        camera = &s.create("Camera");
        camera->add_component<Camera>(1.0f);
        camera->transform().set_local_position({0, 3, 0});
        camera->transform().set_local_euler({-30, 0, 0});  // up at the sky's gradient
    });
    f.open_window();
    // These frames fill the buffer with the gradient, giving a stale picture that would be noticed
    // if the next view failed to cover it.
    f.step(3);
    camera->transform().set_local_euler({89, 0, 0});  // straight down at nothing
    f.step(3);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> pixels = f.session().capture(w, h);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w * h * 4));
    // Below the horizon the view is expected to show the horizon colour at 0.8 of its strength,
    // here about 183, 102 and 40. The tolerance of 3 absorbs rounding in the conversion to bytes.
    const int expected[3] = {static_cast<int>(0.9f * 0.8f * 255), static_cast<int>(0.5f * 0.8f * 255),
                             static_cast<int>(0.2f * 0.8f * 255)};
    int off = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(pixels[i + static_cast<std::size_t>(c)] - expected[c]) > 3) {
                ++off;
                // One wrong channel is enough, and stopping there counts each pixel once, so the
                // total can be read against the number of pixels.
                break;
            }
        }
    }
    EXPECT_EQ(off, 0) << "of " << w * h << " pixels";
}

}  // namespace
