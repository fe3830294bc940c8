#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tapped.h"
#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/RecordingAdService.h"
#include "platform/services/RecordingAddressOpener.h"

// A test world with a recording ad service and opener, and a log that
// notes, for every entry, how many ad requests and opened addresses came
// before it, so tests can check the order of lines and requests.
class AdWorld {
public:
    using Builder = std::function<void(platform::Scene&)>;

    struct Entry {
        platform::LogLevel level;
        std::string text;
        std::size_t requests_before;
        std::size_t addresses_before;
    };

    // Scenes named "A", "B", ... in the order given; none is loaded yet.
    explicit AdWorld(std::vector<Builder> scenes = {},
                     std::unique_ptr<platform::RecordingAdService> ads = nullptr);
    ~AdWorld();
    AdWorld(const AdWorld&) = delete;
    AdWorld& operator=(const AdWorld&) = delete;

    platform::Engine& engine() { return world_->engine(); }
    platform::Scene& scene() { return world_->scene(); }
    platform::RecordingAdService& ads() { return *ads_; }
    platform::RecordingAddressOpener& opener() { return *opener_; }

    // Installs another opener; `recording`, inside it or itself, is the one
    // whose addresses the log entries count from now on.
    void set_opener(std::unique_ptr<platform::AddressOpener> opener, platform::RecordingAddressOpener& recording);

    void load(const std::string& name) { world_->load(name); }
    // A finger's tap on the button at PATH, as a child's would land; it fails
    // saying why when no finger reaches the button.
    ::testing::AssertionResult press(const std::string& path) { return tapped(world_->tap(path)); }
    TestWorld::Tap tap(const std::string& path) { return world_->tap(path); }
    // The button's handlers run where no finger reaches it; see TestWorld::click.
    bool click(const std::string& path) { return world_->click(path); }
    void frames(int count) { world_->frames(count, kFrame); }
    // Runs frames at 1/60 s until the game clock reaches `seconds`.
    void run_until(double seconds) { world_->run_until(seconds); }

    // Requests made since the last call (all of them on the first call).
    std::vector<std::string> take_requests();
    const std::vector<Entry>& entries() const;
    std::vector<std::string> plain_lines() const;
    std::vector<std::string> error_lines() const;

    static constexpr float kFrame = TestWorld::kFrame;

private:
    class Sink;

    // Ended before the ads facade is made fresh again.
    std::unique_ptr<TestWorld> world_;
    platform::RecordingAdService* ads_ = nullptr;
    platform::RecordingAddressOpener* opener_ = nullptr;
    std::shared_ptr<Sink> sink_;
    std::size_t taken_ = 0;
};
