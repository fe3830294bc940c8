// Draws the play scene for 600 frames at 1280×720 at every quality level and
// prints the median and 99th-percentile frame time of each. Run by hand:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bin/frame_time [frames [level]]
// With a level, only that one is measured.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "desktop/QualityProfile.h"
#include "desktop/Renderer.h"
#include "desktop/ScenePass.h"
#include "desktop/WindowSession.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    const int only_level = argc > 2 ? std::atoi(argv[2]) : -1;
    const auto dir = std::filesystem::temp_directory_path() / "funpark-frame-time";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    CommandLine options;
    options.width = 1280;
    options.height = 720;
    options.scene = "Game_Play_IM";
    options.data_dir = dir.string();
    try {
        GameApp app(options);
        app.engine().store().set_int("MyMode", 1);
        app.engine().store().set_int("Selected_Gun", 1);
        if (!app.load_first_scene()) {
            std::fprintf(stderr, "frame_time: no play scene\n");
            return 2;
        }
        platform::WindowSession session(app, nullptr);
        if (!session.error().empty()) {
            std::fprintf(stderr, "frame_time: %s\n", session.error().c_str());
            return 2;
        }
        std::printf("%-10s %12s %12s %8s %10s   (%d frames at 1280x720)\n", "quality", "median ms", "p99 ms",
                    "meshes", "triangles", frames);
        for (int level = 0; level < platform::Engine::kQualityLevels; ++level) {
            if (only_level >= 0 && level != only_level) continue;
            app.engine().set_quality_level(level);
            for (int i = 0; i < 30; ++i) session.step(1.0f / 60.0f);  // warm up: meshes, textures, targets
            std::vector<double> ms;
            ms.reserve(static_cast<std::size_t>(frames));
            for (int i = 0; i < frames && session.running(); ++i) {
                const auto start = std::chrono::steady_clock::now();
                session.step(1.0f / 60.0f);
                glFinish();  // count the drawing itself, not just handing it over
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            if (ms.empty()) break;
            std::sort(ms.begin(), ms.end());
            const double median = ms[ms.size() / 2];
            const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
            const auto& stats = session.renderer().scene_pass().last_stats();
            std::printf("%d %-8s %12.2f %12.2f %8d %10ld\n", level, platform::QualityProfile::for_level(level).name,
                        median, p99, stats.meshes, stats.triangles);
        }
        app.shut_down();
    } catch (const GameAppError& e) {
        std::fprintf(stderr, "frame_time: %s\n", e.message.c_str());
        return 2;
    }
    std::filesystem::remove_all(dir);
    return 0;
}
