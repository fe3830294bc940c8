// Draws the play scene at 1280×720 at every quality level and prints the
// median and 99th-percentile frame time of each, beside the floors of the
// rasteriser measured in the same window in the same run:
//   clear        a clear of colour and depth, shown;
//   quad         one screen-filling textured quad, nearest texel of the nearest mipmap;
//   quad tri     the same quad, trilinear;
//   5k tris      5,000 textured triangles (a 50×50 grid of quads) covering the screen, nearest.
// Every floor frame is shown (swapped) like a game frame and waited for with
// glFinish. Floors and game frames alternate in rounds, so a machine that
// speeds up or slows down during the run moves both alike and the ratio
// holds. "main ms" is the main thread's own processor time in a game frame
// and "5k main" in a floor frame: the game's update and the driver's work
// before the rasteriser's threads start, which on a software rasteriser
// the frame waits for. Run by hand:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bin/frame_time [frames [level]]
// With a level, only that one is measured.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameWindow.h"
#include "desktop/render/QualityProfile.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/ScenePass.h"
#include "desktop/render/ShaderProgram.h"
#include "desktop/render/TexturePixels.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace {

constexpr int kRounds = 10;

const char* const kFloorVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_pos, 0.5, 1.0);
}
)";

const char* const kFloorFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_tex;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = texture(u_tex, v_uv); }
)";

// The rasteriser's floors: the least a frame of each kind can cost here.
class Floors {
public:
    enum Kind { kClear, kQuad, kQuadTrilinear, kTriangles, kCount };
    static constexpr const char* kNames[kCount] = {"clear", "quad", "quad tri", "5k tris"};

    Floors() : program_("floor", kFloorVertex, kFloorFragment) {
        const std::vector<std::uint8_t> pixels = platform::TexturePixels::make(platform::TextureKind::Grass);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, platform::TexturePixels::kSize, platform::TexturePixels::kSize, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
        for (int i = 0; i < 2; ++i) {
            glGenSamplers(1, &samplers_[i]);
            glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER,
                                i == 0 ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
            glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, i == 0 ? GL_NEAREST : GL_LINEAR);
        }
        // The texture repeats eight times across the screen: about a texel a pixel.
        const float quad[] = {-1, -1, 0, 0, 1, -1, 8, 0, 1, 1, 8, 4.5f, -1, -1, 0, 0, 1, 1, 8, 4.5f, -1, 1, 0, 4.5f};
        quad_ = make_mesh(quad, sizeof quad);
        std::vector<float> grid;
        constexpr int n = 50;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const auto corner = [&](int cx, int cy) {
                    grid.insert(grid.end(), {-1.0f + 2.0f * static_cast<float>(cx) / n,
                                             -1.0f + 2.0f * static_cast<float>(cy) / n,
                                             8.0f * static_cast<float>(cx) / n, 4.5f * static_cast<float>(cy) / n});
                };
                corner(x, y);
                corner(x + 1, y);
                corner(x + 1, y + 1);
                corner(x, y);
                corner(x + 1, y + 1);
                corner(x, y + 1);
            }
        }
        grid_ = make_mesh(grid.data(), grid.size() * sizeof(float));
        grid_vertices_ = static_cast<int>(grid.size() / 4);
    }

    ~Floors() {
        glDeleteSamplers(2, samplers_);
        glDeleteTextures(1, &texture_);
        for (const Mesh& m : {quad_, grid_}) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteVertexArrays(1, &m.vao);
        }
    }

    void draw(Kind kind, int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0.3f, 0.5f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (kind == kClear) return;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        program_.use();
        program_.set("u_tex", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindSampler(0, samplers_[kind == kQuadTrilinear ? 1 : 0]);
        const Mesh& mesh = kind == kTriangles ? grid_ : quad_;
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, kind == kTriangles ? grid_vertices_ : 6);
        glBindVertexArray(0);
        glBindSampler(0, 0);
        glDisable(GL_DEPTH_TEST);
    }

private:
    struct Mesh {
        GLuint vao = 0;
        GLuint vbo = 0;
    };
    static Mesh make_mesh(const float* data, std::size_t bytes) {
        Mesh m;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
        glBindVertexArray(0);
        return m;
    }

    platform::ShaderProgram program_;
    GLuint texture_ = 0;
    GLuint samplers_[2] = {};
    Mesh quad_;
    Mesh grid_;
    int grid_vertices_ = 0;
};

using Clock = std::chrono::steady_clock;

// Times `frames` frames of `frame`, each finished before the next starts.
// The calling thread's processor time, in milliseconds.
double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Each frame's time, and in `cpu` the main thread's own processor time in
// it: the game's update and the driver's work before the rasteriser's
// threads take over (on a software rasteriser the two run one after the other).
void time_frames(int frames, const std::function<void()>& frame, std::vector<double>& out,
                 std::vector<double>* cpu = nullptr) {
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        const double cpu_start = thread_ms();
        frame();
        glFinish();  // count the drawing itself, not just handing it over
        out.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (cpu != nullptr) cpu->push_back(thread_ms() - cpu_start);
    }
}

double percentile(std::vector<double> v, int percent) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(percent) / 100)];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(kRounds, std::atoi(argv[1])) : 600;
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
        const auto started = GameApp::start(options);
        if (!started) {
            std::fprintf(stderr, "frame_time: %s\n", started.error().c_str());
            return 2;
        }
        GameApp& app = **started;
        app.engine().store().set_int("MyMode", 1);
        app.engine().store().set_int("Selected_Gun", 1);
        if (!app.load_first_scene()) {
            std::fprintf(stderr, "frame_time: no play scene\n");
            return 2;
        }
        const auto opened = GameWindow::open(app, nullptr);
        if (!opened) {
            std::fprintf(stderr, "frame_time: %s\n", opened.error().c_str());
            return 2;
        }
        GameWindow& session = **opened;
        int width = 0, height = 0;
        session.drawable_size(width, height);
        Floors floors;
        std::vector<double> all_floors[Floors::kCount];
        const auto floor_frame = [&](Floors::Kind kind) {
            return [&, kind] {
                floors.draw(kind, width, height);
                session.present();
            };
        };
        for (int k = 0; k < Floors::kCount; ++k) {
            std::vector<double> warm;
            time_frames(10, floor_frame(static_cast<Floors::Kind>(k)), warm);
        }
        std::printf("%-12s %9s %9s %9s %8s %8s %10s %9s %9s   (%d frames at %dx%d, %d rounds)\n", "quality",
                    "median ms", "p99 ms", "5k tris", "ratio", "meshes", "triangles", "main ms", "5k main",
                    frames, width, height, kRounds);
        const int per_round = frames / kRounds;
        for (int level = 0; level < platform::Engine::kQualityLevels; ++level) {
            if (only_level >= 0 && level != only_level) continue;
            app.engine().set_quality_level(level);
            for (int i = 0; i < 30; ++i) session.step(1.0f / 60.0f);  // warm up: meshes, textures, targets
            std::vector<double> ms, cpu;
            std::vector<double> floor_here, floor_cpu;
            for (int round = 0; round < kRounds && session.running(); ++round) {
                for (int k = 0; k < Floors::kCount; ++k) {
                    const bool triangles = k == Floors::kTriangles;
                    std::vector<double>& into = triangles ? floor_here : all_floors[k];
                    time_frames(std::max(1, per_round / 2), floor_frame(static_cast<Floors::Kind>(k)), into,
                                triangles ? &floor_cpu : nullptr);
                }
                time_frames(per_round, [&] { session.step(1.0f / 60.0f); }, ms, &cpu);
            }
            if (ms.empty()) break;
            all_floors[Floors::kTriangles].insert(all_floors[Floors::kTriangles].end(), floor_here.begin(),
                                                  floor_here.end());
            const double median = percentile(ms, 50);
            const double floor_median = percentile(floor_here, 50);
            const auto& stats = session.renderer().scene_pass().last_stats();
            std::printf("%d %-10s %9.2f %9.2f %9.2f %8.2f %8d %10ld %9.2f %9.2f\n", level,
                        platform::QualityProfile::for_level(level).name, median, percentile(ms, 99), floor_median,
                        median / floor_median, stats.meshes, stats.triangles, percentile(cpu, 50),
                        percentile(floor_cpu, 50));
        }
        std::printf("floors, over the whole run:\n");
        for (int k = 0; k < Floors::kCount; ++k) {
            std::printf("  %-10s %9.2f %9.2f\n", Floors::kNames[k], percentile(all_floors[k], 50),
                        percentile(all_floors[k], 99));
        }
        app.shut_down();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "frame_time: %s\n", e.what());
        return 2;
    }
    std::filesystem::remove_all(dir);
    return 0;
}
