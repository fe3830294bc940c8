#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

// Writes "<name>.<hook>" into a shared journal at every engine call, so that
// a test can compare the order of calls across objects and phases. A hook
// may also run a test's action.
class Probe : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::FixedUpdate | Phases::Update | Phases::LateUpdate;
    Probe(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

    void awake() override { note("awake", on_awake); }
    void on_enable() override { note("on_enable", on_enable_do); }
    void start() override { note("start", on_start); }
    void fixed_update() override { note("fixed_update", on_fixed_update); }
    void update() override { note("update", on_update); }
    void late_update() override { note("late_update", on_late_update); }
    void on_disable() override { note("on_disable", on_disable_do); }
    void on_destroy() override { note("on_destroy", {}); }
    void on_application_pause(bool paused) override { note(paused ? "pause" : "resume", {}); }
    void on_application_quit() override { note("quit", {}); }

    std::function<void()> on_awake, on_enable_do, on_start, on_fixed_update, on_update, on_late_update,
        on_disable_do;
    bool quiet_frames = false;  // leave the per-frame hooks out of the journal

private:
    void note(const char* hook, const std::function<void()>& action) {
        const std::string h = hook;
        const bool per_frame = h == "fixed_update" || h == "update" || h == "late_update";
        if (!(quiet_frames && per_frame)) journal_.push_back(name_ + "." + h);
        if (action) action();
    }
    std::string name_;
    std::vector<std::string>& journal_;
};
