// Draws the play scene at every quality level and prints the median and
// 99th-percentile frame time of each, beside the floors of the rasteriser
// measured in the same window in the same run:
//   clear        a clear of colour and depth, shown;
//   quad         one screen-filling textured quad, nearest texel of the nearest mipmap;
//   quad tri     the same quad, trilinear;
//   5k tris      5,000 textured triangles (a 50×50 grid of quads) covering the screen, nearest;
//   5k+UI        the same, and over it, blended, the very triangles the park's
//                UI covered in its last frame: the least a frame with that UI costs.
// Every floor frame is shown (swapped) like a game frame and waited for with
// glFinish. Floors and game frames alternate in rounds, so a machine that
// speeds up or slows down during the run moves both alike and the ratios
// hold. "main ms" is the main thread's own processor time in a game frame
// and "5k main" in a 5k-triangle frame: the game's update and the driver's
// work before the rasteriser's threads start, which on a software
// rasteriser the frame waits for. "allocs" is how many times a game frame
// asked the C++ heap for memory (the driver's own are not counted).
#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <strings.h>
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
#include "desktop/render/UiPass.h"
#include "platform/store/KeyValueStore.h"

// Every allocation is counted, to show what a steady frame asks of the heap.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kRounds = 10;
constexpr int kDefaultFrames = 600;

const char* const kUsage =
    "usage: frame_time [--help] [--size WIDTHxHEIGHT] [FRAMES [LEVEL]]\n"
    "Draws the play scene in a window at every quality level and, in the same window and the\n"
    "same run, the rasteriser's floors; prints each level's median and 99th-percentile frame\n"
    "time beside the floors, the ratios, the main thread's own time in a game frame and in a\n"
    "floor frame, and the heap allocations a game frame makes.\n"
    "  --size   the window's size (default 1280x720; the screen must hold it)\n"
    "  FRAMES   game frames measured at each level, at least 10 (default 600)\n"
    "  LEVEL    only this quality level: 0 to 5, or its name (Worst, Low, Average, Good,\n"
    "           Beautiful, Fantastic)\n"
    "Needs a display, e.g. xvfb-run -a -s \"-screen 0 1280x720x24\" frame_time 600 Good\n";

struct Arguments {
    int frames = kDefaultFrames;
    int level = -1;  // every level
    int width = 1280;
    int height = 720;
};

// A whole number written in digits alone, or nothing.
std::optional<long> whole_number(const char* text) {
    if (*text == '\0' || std::strlen(text) > 9) return std::nullopt;
    for (const char* c = text; *c != '\0'; ++c) {
        if (!std::isdigit(static_cast<unsigned char>(*c))) return std::nullopt;
    }
    return std::atol(text);
}

std::optional<int> level_named(const char* text) {
    if (const auto n = whole_number(text)) {
        if (*n < platform::Engine::kQualityLevels) return static_cast<int>(*n);
        return std::nullopt;
    }
    for (int level = 0; level < platform::Engine::kQualityLevels; ++level) {
        const char* name = platform::QualityProfile::for_level(level).name;
        if (strcasecmp(name, text) == 0) return level;
    }
    return std::nullopt;
}

// "1920x1080", each side from 64 to 8192 pixels.
bool read_size(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = whole_number(text.substr(0, x).c_str());
    const auto h = whole_number(text.substr(x + 1).c_str());
    if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// The arguments, or a message saying what is wrong with them.
std::optional<Arguments> read_arguments(int argc, char** argv, std::string& error) {
    Arguments a;
    std::vector<const char*> plain;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0) {
            if (i + 1 >= argc || !read_size(argv[i + 1], a.width, a.height)) {
                error = "--size takes WIDTHxHEIGHT, each side 64 to 8192 pixels";
                return std::nullopt;
            }
            ++i;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            error = std::string("no option ") + argv[i];
            return std::nullopt;
        } else {
            plain.push_back(argv[i]);
        }
    }
    if (plain.size() > 2) {
        error = "too many arguments";
        return std::nullopt;
    }
    if (!plain.empty()) {
        const auto frames = whole_number(plain[0]);
        if (!frames || *frames < kRounds) {
            error = std::string("FRAMES must be a whole number of at least ") + std::to_string(kRounds) + ", not '" +
                    plain[0] + "'";
            return std::nullopt;
        }
        a.frames = static_cast<int>(*frames);
    }
    if (plain.size() > 1) {
        const auto level = level_named(plain[1]);
        if (!level) {
            error = std::string("LEVEL must be 0 to 5 or a level's name, not '") + plain[1] + "'";
            return std::nullopt;
        }
        a.level = *level;
    }
    return a;
}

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

// The UI's area, blended as the UI is.
const char* const kFloorUiFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_tex;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = vec4(texture(u_tex, v_uv).rgb, 0.6); }
)";

// The rasteriser's floors: the least a frame of each kind can cost here.
class Floors {
public:
    enum Kind { kClear, kQuad, kQuadTrilinear, kTriangles, kTrianglesUi, kCount };
    static constexpr const char* kNames[kCount] = {"clear", "quad", "quad tri", "5k tris", "5k+UI"};

    Floors() : program_("floor", kFloorVertex, kFloorFragment), ui_program_("floor ui", kFloorVertex, kFloorUiFragment) {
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
        ui_ = make_mesh(nullptr, 0);
    }

    // The UI's triangles to draw over the 5,000 (x, y window pixels of each corner).
    void set_ui(const std::vector<float>& corners, int width, int height) {
        ui_corners_.clear();
        for (std::size_t i = 0; i + 1 < corners.size(); i += 2) {
            const float x = corners[i] / static_cast<float>(width) * 2.0f - 1.0f;
            const float y = 1.0f - corners[i + 1] / static_cast<float>(height) * 2.0f;
            ui_corners_.insert(ui_corners_.end(), {x, y, 4.0f * (x + 1.0f), 2.25f * (y + 1.0f)});
        }
        glBindBuffer(GL_ARRAY_BUFFER, ui_.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_corners_.size() * sizeof(float)), ui_corners_.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        ui_vertices_ = static_cast<int>(ui_corners_.size() / 4);
    }
    int ui_vertices() const { return ui_vertices_; }

    ~Floors() {
        glDeleteSamplers(2, samplers_);
        glDeleteTextures(1, &texture_);
        for (const Mesh& m : {quad_, grid_, ui_}) {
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
        const bool grid = kind == kTriangles || kind == kTrianglesUi;
        const Mesh& mesh = grid ? grid_ : quad_;
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, grid ? grid_vertices_ : 6);
        glDisable(GL_DEPTH_TEST);
        if (kind == kTrianglesUi && ui_vertices_ > 0) {
            ui_program_.use();
            ui_program_.set("u_tex", 0);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glBindVertexArray(ui_.vao);
            glDrawArrays(GL_TRIANGLES, 0, ui_vertices_);
            glDisable(GL_BLEND);
        }
        glBindVertexArray(0);
        glBindSampler(0, 0);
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
    platform::ShaderProgram ui_program_;
    GLuint texture_ = 0;
    GLuint samplers_[2] = {};
    Mesh quad_;
    Mesh grid_;
    Mesh ui_;
    int grid_vertices_ = 0;
    int ui_vertices_ = 0;
    std::vector<float> ui_corners_;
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
// threads take over (on a software rasteriser the two run one after the
// other); in `allocations` how often it asked the heap for memory.
void time_frames(int frames, const std::function<void()>& frame, std::vector<double>& out,
                 std::vector<double>* cpu = nullptr, std::vector<double>* allocations = nullptr) {
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        const double cpu_start = thread_ms();
        const long long allocations_start = g_allocations.load(std::memory_order_relaxed);
        frame();
        glFinish();  // count the drawing itself, not just handing it over
        out.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (cpu != nullptr) cpu->push_back(thread_ms() - cpu_start);
        if (allocations != nullptr) {
            allocations->push_back(static_cast<double>(g_allocations.load(std::memory_order_relaxed) - allocations_start));
        }
    }
}

double percentile(std::vector<double> v, int percent) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(percent) / 100)];
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    std::string error;
    const std::optional<Arguments> arguments = read_arguments(argc, argv, error);
    if (!arguments) {
        std::fprintf(stderr, "frame_time: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const int frames = arguments->frames;
    const int only_level = arguments->level;
    const auto dir = std::filesystem::temp_directory_path() / "funpark-frame-time";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    CommandLine options;
    options.width = arguments->width;
    options.height = arguments->height;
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
        std::printf("%-12s %9s %9s %9s %7s %9s %7s %7s %10s %8s %8s %7s   (%d frames at %dx%d, %d rounds)\n",
                    "quality", "median ms", "p99 ms", "5k tris", "ratio", "5k+UI", "ratio", "meshes", "triangles",
                    "main ms", "5k main", "allocs", frames, width, height, kRounds);
        const int per_round = frames / kRounds;
        for (int level = 0; level < platform::Engine::kQualityLevels; ++level) {
            if (only_level >= 0 && level != only_level) continue;
            app.engine().set_quality_level(level);
            for (int i = 0; i < 30; ++i) session.step(1.0f / 60.0f);  // warm up: meshes, textures, targets
            floors.set_ui(session.renderer().ui_pass().drawn(), width, height);
            std::vector<double> ms, cpu, allocations, scene_cpu, ui_cpu;
            std::vector<double> floor_here, floor_cpu, floor_ui_here;
            for (int round = 0; round < kRounds && session.running(); ++round) {
                for (int k = 0; k < Floors::kCount; ++k) {
                    std::vector<double>* into = &all_floors[k];
                    if (k == Floors::kTriangles) into = &floor_here;
                    if (k == Floors::kTrianglesUi) into = &floor_ui_here;
                    time_frames(std::max(1, per_round / 2), floor_frame(static_cast<Floors::Kind>(k)), *into,
                                k == Floors::kTriangles ? &floor_cpu : nullptr);
                }
                time_frames(
                    per_round,
                    [&] {
                        session.step(1.0f / 60.0f);
                        scene_cpu.push_back(session.renderer().last_scene_ms());
                        ui_cpu.push_back(session.renderer().last_ui_ms());
                    },
                    ms, &cpu, &allocations);
                // The next round's floor covers what the UI covered in this one.
                floors.set_ui(session.renderer().ui_pass().drawn(), width, height);
            }
            if (ms.empty()) break;
            all_floors[Floors::kTriangles].insert(all_floors[Floors::kTriangles].end(), floor_here.begin(),
                                                  floor_here.end());
            all_floors[Floors::kTrianglesUi].insert(all_floors[Floors::kTrianglesUi].end(), floor_ui_here.begin(),
                                                    floor_ui_here.end());
            const double median = percentile(ms, 50);
            const double floor_median = percentile(floor_here, 50);
            const double floor_ui_median = percentile(floor_ui_here, 50);
            const auto& stats = session.renderer().scene_pass().last_stats();
            std::printf("%d %-10s %9.2f %9.2f %9.2f %7.2f %9.2f %7.2f %7d %10ld %8.2f %8.2f %7.0f\n", level,
                        platform::QualityProfile::for_level(level).name, median, percentile(ms, 99), floor_median,
                        median / floor_median, floor_ui_median, median / floor_ui_median, stats.meshes,
                        stats.triangles, percentile(cpu, 50), percentile(floor_cpu, 50), percentile(allocations, 50));
            std::printf("  main thread of a game frame, medians: 3D view %.2f ms, UI %.2f ms, the rest (the game's update, "
                        "the swap) %.2f ms\n",
                        percentile(scene_cpu, 50), percentile(ui_cpu, 50),
                        percentile(cpu, 50) - percentile(scene_cpu, 50) - percentile(ui_cpu, 50));
        }
        std::printf("floors, over the whole run:\n");
        for (int k = 0; k < Floors::kCount; ++k) {
            std::printf("  %-10s %9.2f %9.2f\n", Floors::kNames[k], percentile(all_floors[k], 50),
                        percentile(all_floors[k], 99));
        }
        std::printf("the UI's area: %d triangles\n", floors.ui_vertices() / 3);
        app.shut_down();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "frame_time: %s\n", e.what());
        return 2;
    }
    std::filesystem::remove_all(dir);
    return 0;
}
