#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/RecordingAdService.h"
#include "platform/services/RecordingAddressOpener.h"

// A running engine with a recording ad service and opener, and a log that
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

    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return *engine_->scenes().current(); }
    platform::RecordingAdService& ads() { return *ads_; }
    platform::RecordingAddressOpener& opener() { return *opener_; }

    // Installs another opener; `recording`, inside it or itself, is the one
    // whose addresses the log entries count from now on.
    void set_opener(std::unique_ptr<platform::AddressOpener> opener, platform::RecordingAddressOpener& recording);

    void load(const std::string& name);
    void frames(int count);
    // Runs frames at 1/60 s until the game clock reaches `seconds`.
    void run_until(double seconds);

    // Requests made since the last call (all of them on the first call).
    std::vector<std::string> take_requests();
    const std::vector<Entry>& entries() const;
    std::vector<std::string> plain_lines() const;
    std::vector<std::string> error_lines() const;

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    class Sink;

    std::unique_ptr<platform::Engine> engine_;
    platform::RecordingAdService* ads_ = nullptr;
    platform::RecordingAddressOpener* opener_ = nullptr;
    std::shared_ptr<Sink> sink_;
    std::size_t taken_ = 0;
};
