// How long the game takes from being started to its first frame, phase by
// phase, in a window and headless. Each round starts this program afresh as
// a child (so loading the program and its libraries counts too), once for
// each way of starting, and the medians over the rounds are printed. The
// clips are made on a thread of their own meanwhile (the first at once, the
// rest once the first frame is shown); no phase waits for them, and their
// making is timed on its own at the end.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bin/startup [--help] [ROUNDS [SCENE]]
// Without a display only the headless start is measured.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameWindow.h"
#include "audio/SoundSynth.h"
#include "scenes/BuildList.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/ShaderProgram.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"

// Does two jobs in one program. Given --child and four values, main hands over to run_child, which
// carries out one start and prints its timings as name=ms pairs. Otherwise it is the parent:
// spawn_child runs such children one after another, reads their pairs through a pipe and returns
// one map per start, and print takes medians over those maps. The phase names run_child emits and
// the keys in main's rows have to agree, since a row whose key is in no map is left out. The spawn
// time travels to the child as an argument, so the first phase begins before the child's main.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since t as a fraction, on the steady clock, so a change of the system time during a
// run does not disturb a phase.
double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The steady clock as a plain count, which can be passed on a command line. Parent and child read
// the same system-wide clock on Linux, so the child may subtract the parent's reading from its
// own.
long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One start, in this process: prints "name=ms" pairs on one line.
int run_child(const std::string& mode, long long spawned_ns, const std::string& scene, const std::string& dir) {
    // Has to come first: whatever ran before this line would be counted as loading the program. A
    // spawn at 5,000,000 ns and a reading here of 12,500,000 ns give 7.5 ms.
    const double process_ms = static_cast<double>(now_ns() - spawned_ns) / 1e6;
    std::vector<std::pair<std::string, double>> phases{{"process", process_ms}};
    CommandLine options;
    options.headless = mode == "headless";
    options.scene = scene;
    options.data_dir = dir;
    {
        // The block ends the app's life before the timings are printed; phases is declared outside
        // it to outlast it. Each phase restarts t just before its own work, so the bookkeeping
        // between phases is not counted.
        auto t = Clock::now();
        const auto started = GameApp::start(options);
        if (!started) {
            std::fprintf(stderr, "startup: %s\n", started.error().c_str());
            return 2;
        }
        GameApp& app = **started;
        phases.emplace_back("app", ms_since(t));
        t = Clock::now();
        if (!app.load_first_scene()) {
            std::fprintf(stderr, "startup: no scene named %s\n", scene.c_str());
            return 2;
        }
        phases.emplace_back("scene", ms_since(t));
        if (options.headless) {
            t = Clock::now();
            app.engine().frame(1.0f / 60.0f);
            phases.emplace_back("first_frame", ms_since(t));
        } else {
            t = Clock::now();
            const auto opened = GameWindow::open(app, nullptr);
            if (!opened) {
                std::fprintf(stderr, "startup: %s\n", opened.error().c_str());
                return 2;
            }
            GameWindow& session = **opened;
            phases.emplace_back("window", ms_since(t));
            // Building time summed up to here belongs to the start; what the counter gains during
            // the first step belongs to the frame. With 0.040 s now and 0.055 s afterwards, the
            // rows read 40 ms and 15 ms.
            const double shaders_before = platform::ShaderProgram::seconds_building();
            t = Clock::now();
            session.step(1.0f / 60.0f);
            // Waits until GL has carried out the commands given so far; without it the time would
            // cover little more than handing them over.
            glFinish();
            phases.emplace_back("first_frame", ms_since(t));
            phases.emplace_back("font", session.renderer().font_seconds() * 1e3);
            phases.emplace_back("shaders_at_start", shaders_before * 1e3);
            phases.emplace_back("shaders_in_frame", (platform::ShaderProgram::seconds_building() - shaders_before) * 1e3);
        }
        // Adds up only the phases that follow one another. The font and shader times already lie
        // inside the window and first-frame phases and would be counted twice.
        double total = 0;
        for (const auto& [name, ms] : phases) {
            if (name == "process" || name == "app" || name == "scene" || name == "window" || name == "first_frame") {
                total += ms;
            }
        }
        phases.emplace_back("total", total);
        // The clips are made on their own thread meanwhile; timed alone here.
        platform::ClipBank bank;
        t = Clock::now();
        synthesize_game_clips(bank);
        phases.emplace_back("clips_alone", ms_since(t));
        app.shut_down();
    }
    // Printed in one go at the end, so a start that failed on the way has printed no timings and
    // is told by its exit code.
    for (const auto& [name, ms] : phases) std::printf("%s=%.3f ", name.c_str(), ms);
    std::printf("\n");
    return 0;
}

// Starts this program as a child for one start; its phases, or empty.
std::map<std::string, double> spawn_child(const std::string& self, const std::string& mode, const std::string& scene,
                                          const std::string& dir) {
    // The child writes to out[1] as its standard output, and the parent reads from out[0]. An
    // empty map stands for every kind of failure here.
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child's error messages are dropped, so the parent reports a failed start in its own
    // words.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Taken as late as possible, so that little of the parent's own preparation counts as the
    // child's loading.
    const std::string spawned = std::to_string(now_ns());
    std::vector<std::string> args{self, "--child", mode, spawned, scene, dir};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // list has to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before the reading starts: read reports the end
    // only once no process holds that end open.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting for the child. The other way round, a child that filled the
    // pipe would block while the parent waited for it.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (started != 0) return {};
    int status = 0;
    // Collects the child, so no finished process is left behind; a death by signal counts as a
    // failure just as a non-zero exit does.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::map<std::string, double> phases;
    std::istringstream in(text);
    for (std::string pair; in >> pair;) {
        const auto eq = pair.find('=');
        // "app=12.500" becomes key "app" with 12.5; a word without an equals sign is passed over.
        if (eq != std::string::npos) phases[pair.substr(0, eq)] = std::atof(pair.c_str() + eq + 1);
    }
    return phases;
}

// Takes its own copy to sort. The default 15 values give the one at index 7; an even count gives
// the upper of the middle two, so 1, 2, 3, 4 yields 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void print(const char* title, const std::vector<std::map<std::string, double>>& runs,
           const std::vector<std::pair<const char*, const char*>>& rows) {
    std::printf("%s, median of %zu starts (ms):\n", title, runs.size());
    for (const auto& [key, label] : rows) {
        std::vector<double> v;
        for (const auto& run : runs) {
            if (auto it = run.find(key); it != run.end()) v.push_back(it->second);
        }
        if (!v.empty()) std::printf("  %-54s %8.1f\n", label, median(v));
    }
}

}  // namespace

const char* const kUsage =
    "usage: startup [--help] [ROUNDS [SCENE]]\n"
    "Starts the game afresh ROUNDS times (default 15) headless and, with a display, in a window,\n"
    "each time up to its first frame in SCENE (default Splash), and prints the median of each\n"
    "phase: the program loaded, the app's set-up, the scene built, the window with its context,\n"
    "the first frame; then the clips' making, timed on its own.\n"
    "  e.g. xvfb-run -a -s \"-screen 0 1280x720x24\" startup 15 Game_Play_IM\n";

// A scene may go by several names, and any of them will do. Asked before the first spawn, because
// the child's own complaint would not be seen.
bool known_scene(const std::string& name) {
    for (const platform::SceneDefinition& scene : funpark_build_list()) {
        for (const std::string& n : scene.names) {
            if (n == name) return true;
        }
    }
    return false;
}

int refuse(const std::string& why) {
    std::fprintf(stderr, "startup: %s\n%s", why.c_str(), kUsage);
    return 2;
}

int main(int argc, char** argv) {
    // Must precede the other checks: a child gets five arguments, which the limit below would
    // refuse.
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0) return run_child(argv[2], std::atoll(argv[3]), argv[4], argv[5]);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (argc > 3) return refuse("too many arguments");
    int rounds = 15;
    if (argc > 1) {
        char* end = nullptr;
        const long n = std::strtol(argv[1], &end, 10);
        // Refuses an empty text (nothing read), trailing characters as in "12x", and anything
        // outside the range, which also keeps the cast to int exact.
        if (end == argv[1] || *end != '\0' || n < 1 || n > 1000) {
            return refuse(std::string("ROUNDS must be a whole number from 1 to 1000, not '") + argv[1] + "'");
        }
        rounds = static_cast<int>(n);
    }
    const std::string scene = argc > 2 ? argv[2] : "Splash";
    if (!known_scene(scene)) return refuse("no scene named '" + scene + "'");
    // The path of the running program itself, whatever directory or name it was started by;
    // posix_spawn does not search PATH.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto dir = std::filesystem::temp_directory_path() / "funpark-startup";
    // Clears what an earlier run left, so that the uncounted round starts from nothing. Each kind
    // of start then keeps its own directory through all the rounds.
    std::filesystem::remove_all(dir);
    const bool window = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    std::vector<std::map<std::string, double>> windowed, headless;
    // A first start of each kind, not counted, makes the data dirs and warms the caches.
    for (int round = -1; round < rounds; ++round) {
        auto h = spawn_child(self, "headless", scene, (dir / "headless").string());
        if (h.empty()) {
            std::fprintf(stderr, "startup: a headless start failed\n");
            return 2;
        }
        if (round >= 0) headless.push_back(std::move(h));
        if (!window) continue;
        auto w = spawn_child(self, "window", scene, (dir / "window").string());
        if (w.empty()) {
            std::fprintf(stderr, "startup: a window start failed\n");
            return 2;
        }
        if (round >= 0) windowed.push_back(std::move(w));
    }
    std::printf("scene %s\n", scene.c_str());
    print("headless start", headless,
          {{"process", "program loaded, to main()"},
           {"app", "app set-up (store, services, physics; clips ordered)"},
           {"scene", "scene built (its clips handed out, made or not)"},
           {"first_frame", "first frame"},
           {"total", "spawn to first frame"},
           {"clips_alone", "every clip made, timed alone"}});
    if (window) {
        print("window start", windowed,
              {{"process", "program loaded, to main()"},
               {"app", "app set-up (store, services, physics; clips ordered)"},
               {"scene", "scene built (its clips handed out, made or not)"},
               {"window", "window, GL context, renderer, sound device"},
               {"font", "  of which the font atlases"},
               {"shaders_at_start", "  of which shader programs"},
               {"first_frame", "first frame, drawn and presented"},
               {"shaders_in_frame", "  of which shader programs"},
               {"total", "spawn to first presented frame"},
               {"clips_alone", "every clip made, timed alone"}});
    }
    std::filesystem::remove_all(dir);
    return 0;
}
