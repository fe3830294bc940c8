/*
 * Pins the software rasteriser's worker threads to separate cores by listing this process's
 * threads, picking workers by name and setting each one's affinity. Only threads that exist at the
 * time of the call are placed, so the GL context must have started its workers first.
 */
#include "desktop/render/RenderThreads.h"

#if defined(__linux__)
#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <vector>
#endif

namespace platform {

#if defined(__linux__)

namespace {

constexpr const char* kWorkerPrefix = "llvmpipe-";

// Reads the calling thread's own mask, in ascending order; empty if the query fails, which makes
// the caller give up.
std::vector<int> allowed_cpus() {
    std::vector<int> cpus;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &set)) cpus.push_back(c);
    }
    return cpus;
}

}  // namespace

int spread_software_render_threads(const std::string& gl_renderer) {
    if (gl_renderer.find("llvmpipe") == std::string::npos) return 0;
    const std::vector<int> cpus = allowed_cpus();
    if (cpus.size() < 2) return 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return 0;
    int placed = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        const std::string task = entry->d_name;
        std::ifstream comm("/proc/self/task/" + task + "/comm");
        std::string name;
        // A thread that ended since the listing has no readable name and is skipped too.
        if (!std::getline(comm, name) || name.rfind(kWorkerPrefix, 0) != 0) continue;
        char* end = nullptr;
        const long worker = std::strtol(name.c_str() + std::char_traits<char>::length(kWorkerPrefix), &end, 10);
        if (end == nullptr || *end != '\0' || worker < 0) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        // Wraps round when workers outnumber cores: with cores 0, 2, 4 and 6, worker 5 takes index
        // 1, core 2.
        CPU_SET(cpus[static_cast<std::size_t>(worker) % cpus.size()], &one);
        if (sched_setaffinity(static_cast<pid_t>(std::atol(task.c_str())), sizeof(one), &one) == 0) ++placed;
    }
    closedir(tasks);
    return placed;
}

#else

// Without /proc and thread affinity (a browser runs its rasteriser's threads
// itself) there is nothing to place.
int spread_software_render_threads(const std::string&) { return 0; }

#endif

}  // namespace platform
