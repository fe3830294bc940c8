// The game in a browser page: the app's frame driver on the page's host
// (the canvas, the renderer and the sound output, wired as the desktop's
// GameWindow wires its window), its store and analytics in the browser's
// storage (mounted and synced by the page's runtime, web/page/runtime.js),
// and one frame per call of the browser's main loop. main() returns at
// once; the game lives as long as the page.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameDriver.h"
#include "app/FrameHost.h"
#include "app/GameApp.h"
#include "desktop/render/Renderer.h"
#include "desktop/sound/OpenAlAudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Scene.h"
#include "platform/ui/TapTarget.h"
#include "platform/ui/UiTraversal.h"
#include "web/WebAddressOpener.h"
#include "web/WebCanvas.h"
#include "web/WebPage.h"
#include "web/WebSession.h"

namespace {

// Where the page's runtime mounts the browser's storage, and where the game
// plays on unsaved when even that folder cannot be used.
constexpr const char* kDataDir = "/funpark";
constexpr const char* kUnsavedDir = "/tmp/funpark-unsaved";
constexpr const char* kCanvas = "#canvas";

// The page's part of each frame: its events, the picture drawn into the
// canvas on the page's clock (the browser paces the frames).
class WebHost : public FrameHost {
public:
    WebHost(GameApp& app, std::unique_ptr<platform::WebCanvas> canvas, std::unique_ptr<platform::Renderer> renderer)
        : app_(app),
          session_(app.engine(), app.ui_input(), app.input_listener(), std::move(canvas)),
          renderer_(std::move(renderer)) {}

    platform::WebSession& session() { return session_; }

    void take_events() override { session_.take_events(); }
    double now() override { return emscripten_get_now() / 1000.0; }
    bool real_time() const override { return true; }
    // The browser does not say; its main loop follows the display, most often at 60 Hz.
    double display_interval() const override { return 1.0 / 60.0; }
    platform::Expected<void> show(const FrameTiming&) override {
        platform::Engine& engine = app_.engine();
        int w = 1, h = 1;
        session_.drawable_size(w, h);
        // A program the browser's WebGL refuses fails here (they are built when first drawn with).
        const platform::Expected<void> drawn =
            renderer_->render(engine.scenes().current(), w, h, engine.quality_level(), engine.time().time());
        if (!drawn) return platform::Failure{"cannot draw here: " + drawn.error()};
        if (++frames_drawn_ == 1) web_page::first_picture();
        return {};
    }

private:
    GameApp& app_;
    platform::WebSession session_;
    // Its GL objects go before the canvas's context.
    std::unique_ptr<platform::Renderer> renderer_;
    long long frames_drawn_ = 0;
};

struct Game {
    std::unique_ptr<GameApp> app;
    std::unique_ptr<WebHost> host;
    std::unique_ptr<FrameDriver> driver;
};
Game* game = nullptr;

void frame() {
    if (game->driver->step()) return;
    emscripten_cancel_main_loop();
    const bool drawn = game->driver->failure().empty();
    const std::string problem = game->driver->failure();
    game->driver->finish();
    if (drawn) {
        web_page::game_over();
    } else {
        web_page::show_problem("funpark " + problem);
    }
}

// The game on the browser's storage; when even that cannot be used, on an
// unsaved folder in memory, saying why.
platform::Expected<std::unique_ptr<GameApp>> start_app(CommandLine options) {
    auto app = GameApp::start(options, std::make_unique<platform::WebAddressOpener>());
    if (app) return app;
    const std::string why = app.error();
    options.data_dir = kUnsavedDir;
    app = GameApp::start(options, std::make_unique<platform::WebAddressOpener>());
    if (app) (*app)->engine().log().error("storage: " + why + "; playing on without saving");
    return app;
}

}  // namespace

extern "C" {

// The page's reasons to pause: 1 hidden, 2 unfocused, 4 a phone held upright.
EMSCRIPTEN_KEEPALIVE void funpark_web_pause(int reason, int on) {
    if (game != nullptr && game->host) {
        game->host->session().canvas().set_pause_reason(static_cast<platform::WebCanvas::PauseReason>(reason),
                                                        on != 0);
    }
}

// The page is being hidden or left: the game pauses now, not at a next
// frame that may never come, so that what it saves on a pause is written
// before the page's storage takes its last copy.
EMSCRIPTEN_KEEPALIVE void funpark_web_hidden_now() {
    if (game == nullptr || !game->host || game->app->engine().has_quit()) return;
    platform::WebSession& session = game->host->session();
    session.canvas().set_pause_reason(platform::WebCanvas::Hidden, true);
    // The events without a frame: the pause reaches the game, and it saves.
    session.take_events();
}

// The phone's back button, as the page learns of it.
EMSCRIPTEN_KEEPALIVE void funpark_web_back() {
    if (game != nullptr && game->host) game->host->session().canvas().back_pressed();
}

// A failure of the browser's storage: the game plays on, and says so.
EMSCRIPTEN_KEEPALIVE void funpark_web_storage_error(const char* text) {
    if (game != nullptr && game->app) game->app->engine().log().error(std::string("storage: ") + text);
}

// The page's own tests find their way by these two: where a widget is drawn
// on the 1920×1080 canvas, "x y w h" (empty when no such widget is showing)...
EMSCRIPTEN_KEEPALIVE const char* funpark_web_find_widget(const char* path) {
    static std::string answer;
    answer.clear();
    if (game == nullptr || !game->app) return answer.c_str();
    platform::Scene* scene = game->app->engine().scenes().current();
    const platform::ObjectPath::Match match = platform::ObjectPath::find(scene, path);
    if (match.object == nullptr) return answer.c_str();
    for (const platform::UiItem& item : platform::UiTraversal::collect(*scene)) {
        if (item.object != match.object) continue;
        answer = std::to_string(item.rect.x) + " " + std::to_string(item.rect.y) + " " +
                 std::to_string(item.rect.w) + " " + std::to_string(item.rect.h);
    }
    return answer.c_str();
}

// ...where a finger reaches a widget as a child's would, "x y" on the canvas
// (its centre as drawn), or why none can: covered, greyed out while it
// slides, inactive ("Exit_Panel covers LoadScene3 at 960,575")...
EMSCRIPTEN_KEEPALIVE const char* funpark_web_reach(const char* path) {
    static std::string answer;
    answer.clear();
    if (game == nullptr || !game->app) return answer.c_str();
    platform::Scene* scene = game->app->engine().scenes().current();
    const platform::ObjectPath::Match match = platform::ObjectPath::find(scene, path);
    if (match.object == nullptr) {
        answer = match.error;
        return answer.c_str();
    }
    const platform::TapTarget target = platform::TapTarget::of(*scene, *match.object);
    answer = target.problem.empty() ? std::to_string(target.x) + " " + std::to_string(target.y) : target.problem;
    return answer.c_str();
}

// ...and an object of the running scene: "1 x y z" when it is active, "0 x y z"
// when not (world position), empty when there is no such object.
EMSCRIPTEN_KEEPALIVE const char* funpark_web_find_object(const char* path) {
    static std::string answer;
    answer.clear();
    if (game == nullptr || !game->app) return answer.c_str();
    const platform::ObjectPath::Match match =
        platform::ObjectPath::find(game->app->engine().scenes().current(), path);
    if (match.object == nullptr) return answer.c_str();
    const platform::Vec3 p = match.object->transform().position();
    answer = std::string(match.object->active_in_hierarchy() ? "1 " : "0 ") + std::to_string(p.x) + " " +
             std::to_string(p.y) + " " + std::to_string(p.z);
    return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    // The page hands its address's query on as options (?scene=...).
    const std::vector<std::string> args(argv + 1, argv + argc);
    platform::Expected<CommandLine> parsed = parse_command_line(args);
    if (!parsed) {
        web_page::show_problem("funpark: " + parsed.error());
        return 2;
    }
    CommandLine options = *parsed;
    options.headless = false;
    options.data_dir = kDataDir;
    options.width = platform::WebCanvas::kWidth;
    options.height = platform::WebCanvas::kHeight;

    platform::Expected<std::unique_ptr<platform::WebCanvas>> canvas = platform::WebCanvas::open(kCanvas);
    if (!canvas) {
        web_page::show_problem("funpark needs WebGL 2: " + canvas.error());
        return 1;
    }
    platform::Expected<std::unique_ptr<platform::Renderer>> renderer = platform::Renderer::open();
    if (!renderer) {
        web_page::show_problem("funpark cannot draw here: " + renderer.error());
        return 1;
    }

    platform::Expected<std::unique_ptr<GameApp>> app = start_app(options);
    if (!app) {
        web_page::show_problem("funpark: " + app.error());
        return 2;
    }
    game = new Game();
    game->app = std::move(*app);
    platform::Engine& engine = game->app->engine();
    if (auto device = make_openal_audio_device()) {
        engine.audio().set_device(std::move(*device));
    } else {
        engine.log().plain("No sound output: " + device.error());
    }
    if (!game->app->load_first_scene()) {
        web_page::show_problem("funpark: no scene named '" + options.scene + "'");
        return 2;
    }
    game->host = std::make_unique<WebHost>(*game->app, std::move(*canvas), std::move(*renderer));
    game->driver = std::make_unique<FrameDriver>(*game->app, *game->host, nullptr);
    // Errors the storage met before the game was up go to its log now.
    EM_ASM({
        if (Module.funparkStorage) Module.funparkStorage.gameReady();
    });
    web_page::game_started();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
