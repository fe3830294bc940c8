// A picture of frame N of a scene in a window, drawn on a fixed 1/60 s step
// (a window run follows the real clock, so two of its pictures never match):
// for comparing what the renderer draws before and after a change, pixel by
// pixel (picture_diff).
//   still [--size WxH] [--quality L] [--walk H V] SCENE FRAMES OUT.png [KEY=VALUE ...]
// KEY=VALUE pairs are written to the store before the scene loads
// (MyMode=3: the park at night); --walk holds the movement axes from the
// first frame; --quality sets the engine's quality level after the scene
// has applied the stored one.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/store/KeyValueStore.h"

namespace {

const char* const kUsage =
    "usage: still [--size WxH] [--quality L] [--walk H V] SCENE FRAMES OUT.png [KEY=VALUE ...]\n"
    "Draws SCENE in a window on a fixed 1/60 s step and writes frame FRAMES as a PNG.\n";

int fail(const std::string& why) {
    std::fprintf(stderr, "still: %s\n%s", why.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    options.width = 1280;
    options.height = 720;
    int quality = -1;
    float walk_h = 0.0f, walk_v = 0.0f;
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return fail("bad --size");
        } else if (a == "--quality" && i + 1 < argc) {
            quality = std::atoi(argv[++i]);
        } else if (a == "--walk" && i + 2 < argc) {
            walk_h = std::strtof(argv[++i], nullptr);
            walk_v = std::strtof(argv[++i], nullptr);
        } else if (!a.empty() && a[0] == '-') {
            return fail("no option " + a);
        } else {
            plain.push_back(a);
        }
    }
    if (plain.size() < 3) return fail("SCENE, FRAMES and OUT.png are needed");
    const int frames = std::atoi(plain[1].c_str());
    if (frames < 1) return fail("FRAMES must be at least 1");
    const auto dir = std::filesystem::temp_directory_path() / ("funpark-still-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    options.scene = plain[0];
    options.data_dir = dir.string();
    // The picture is taken as --screenshot takes it, before the frame is shown.
    options.screenshot = plain[2];
    options.at_frame = frames;
    int code = 0;
    {
        const auto started = GameApp::start(options);
        if (!started) return fail(started.error());
        GameApp& app = **started;
        for (std::size_t i = 3; i < plain.size(); ++i) {
            const auto eq = plain[i].find('=');
            if (eq == std::string::npos) return fail("not KEY=VALUE: " + plain[i]);
            app.engine().store().set_int(plain[i].substr(0, eq), std::atoi(plain[i].c_str() + eq + 1));
        }
        if (!app.load_first_scene()) return fail("no scene named " + options.scene);
        const auto opened = GameWindow::open(app, nullptr);
        if (!opened) return fail(opened.error());
        GameWindow& window = **opened;
        app.engine().input().set_axis("Horizontal", walk_h);
        app.engine().input().set_axis("Vertical", walk_v);
        for (bool more = true; more;) {
            if (quality >= 0) app.engine().set_quality_level(quality);
            more = window.step(1.0f / 60.0f);
        }
        if (window.frames_drawn() < frames) {
            std::fprintf(stderr, "still: the game ended after %lld frames\n", window.frames_drawn());
            code = 2;
        } else {
            code = window.exit_code();
        }
        app.shut_down();
    }
    std::filesystem::remove_all(dir);
    return code;
}
