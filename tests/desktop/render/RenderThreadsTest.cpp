/*
 * Checks that worker threads, picked out by name, are each pinned to one core when the renderer
 * string names llvmpipe, and that other threads keep theirs. Each test starts named threads, makes
 * the call while they wait, then lets them finish and report their affinity.
 */
#include "desktop/render/RenderThreads.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Cores the calling thread may run on, in ascending order; empty if the query fails.
std::vector<int> allowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &set)) cpus.push_back(c);
    }
    return cpus;
}

// A thread that takes a name and then waits, reporting the cores it may use.
class NamedThread {
public:
    explicit NamedThread(std::string name) : name_(std::move(name)) {
        // Started in the body because the flags and cpus_ are declared after thread_ and must
        // exist before the thread touches them.
        thread_ = std::thread([this] {
            pthread_setname_np(pthread_self(), name_.c_str());
            ready_ = true;
            while (!stop_) std::this_thread::yield();
            // Read only after the stop flag, so it shows any pinning done during the wait.
            cpu_set_t set;
            CPU_ZERO(&set);
            sched_getaffinity(0, sizeof(set), &set);
            for (int c = 0; c < CPU_SETSIZE; ++c) {
                if (CPU_ISSET(c, &set)) cpus_.push_back(c);
            }
        });
        while (!ready_) std::this_thread::yield();
    }
    std::vector<int> finish() {
        stop_ = true;
        // Joining first makes cpus_ complete before it is read. Call this exactly once: a second
        // join throws, and destroying an unjoined thread ends the process.
        thread_.join();
        return cpus_;
    }

private:
    std::string name_;
    std::thread thread_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> stop_{false};
    std::vector<int> cpus_;
};

}  // namespace

TEST(RenderThreads, EachSoftwareWorkerGetsACoreOfItsOwn) {
    const std::vector<int> cpus = allowed();
    if (cpus.size() < 2) GTEST_SKIP() << "needs two cores";
    NamedThread first("llvmpipe-0");
    NamedThread second("llvmpipe-1");
    NamedThread other("audio-mixer");
    NamedThread lookalike("llvmpipe-x");
    EXPECT_EQ(platform::spread_software_render_threads("llvmpipe (LLVM 15.0.6, 256 bits)"), 2);
    EXPECT_EQ(first.finish(), std::vector<int>{cpus[0]});
    EXPECT_EQ(second.finish(), std::vector<int>{cpus[1]});
    // A new thread inherits its creator's affinity, so an untouched one reports the full list.
    EXPECT_EQ(other.finish(), cpus);
    EXPECT_EQ(lookalike.finish(), cpus);
    EXPECT_EQ(allowed(), cpus) << "the calling thread keeps all its cores";
}

TEST(RenderThreads, OtherRenderersAreLeftAlone) {
    const std::vector<int> cpus = allowed();
    NamedThread worker("llvmpipe-0");
    EXPECT_EQ(platform::spread_software_render_threads("Mesa Intel(R) UHD Graphics"), 0);
    EXPECT_EQ(worker.finish(), cpus);
}
