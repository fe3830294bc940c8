// The game in a browser page: the app wired as on the desktop, its store and
// analytics in the browser's storage (mounted and synced by the page's
// runtime, web/page/runtime.js), and one frame per call of the browser's
// main loop. main() returns at once; the game lives as long as the page.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "desktop/sound/OpenAlAudioDevice.h"
#include "desktop/render/Renderer.h"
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

struct Game {
    std::unique_ptr<GameApp> app;
    std::unique_ptr<platform::WebSession> session;
};
Game* game = nullptr;

void frame() {
    if (game->session->step(emscripten_get_now())) return;
    emscripten_cancel_main_loop();
    game->app->shut_down();
    web_page::game_over();
}

std::unique_ptr<GameApp> make_app(CommandLine options) {
    try {
        return std::make_unique<GameApp>(options, std::make_unique<platform::WebAddressOpener>());
    } catch (const GameAppError& e) {
        options.data_dir = kUnsavedDir;
        auto app = std::make_unique<GameApp>(options, std::make_unique<platform::WebAddressOpener>());
        app->engine().log().error("storage: " + e.message + "; playing on without saving");
        return app;
    }
}

}  // namespace

extern "C" {

// The page's reasons to pause: 1 hidden, 2 unfocused, 4 a phone held upright.
EMSCRIPTEN_KEEPALIVE void funpark_web_pause(int reason, int on) {
    if (game != nullptr && game->session) {
        game->session->canvas().set_pause_reason(static_cast<platform::WebCanvas::PauseReason>(reason), on != 0);
    }
}

// The phone's back button, as the page learns of it.
EMSCRIPTEN_KEEPALIVE void funpark_web_back() {
    if (game != nullptr && game->session) game->session->canvas().back_pressed();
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
    CommandLine options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = parse_command_line(args, options)) {
        web_page::show_problem("funpark: " + error->message);
        return 2;
    }
    options.headless = false;
    options.data_dir = kDataDir;
    options.width = platform::WebCanvas::kWidth;
    options.height = platform::WebCanvas::kHeight;

    std::string problem;
    std::unique_ptr<platform::WebCanvas> canvas = platform::WebCanvas::open(kCanvas, problem);
    if (!canvas) {
        web_page::show_problem("funpark needs WebGL 2: " + problem);
        return 1;
    }
    std::unique_ptr<platform::Renderer> renderer;
    try {
        renderer = std::make_unique<platform::Renderer>();
    } catch (const std::exception& e) {
        web_page::show_problem(std::string("funpark cannot draw here: ") + e.what());
        return 1;
    }

    game = new Game();
    game->app = make_app(options);
    platform::Engine& engine = game->app->engine();
    std::string no_sound;
    if (auto device = make_openal_audio_device(&no_sound)) {
        engine.audio().set_device(std::move(device));
    } else {
        engine.log().plain("No sound output: " + no_sound);
    }
    if (!game->app->load_first_scene()) {
        web_page::show_problem("funpark: no scene named '" + options.scene + "'");
        return 2;
    }
    game->session = std::make_unique<platform::WebSession>(*game->app, std::move(canvas), std::move(renderer));
    // Errors the storage met before the game was up go to its log now.
    EM_ASM({
        if (Module.funparkStorage) Module.funparkStorage.gameReady();
    });
    web_page::game_started();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
