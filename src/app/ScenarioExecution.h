#pragma once

#include <cstddef>
#include <string>

#include "app/Scenario.h"
#include "app/ScenarioContext.h"
#include "app/ScenarioFailure.h"

class GameApp;

// Carries out a scenario step by step, so that a headless loop and the
// window's real-time loop can both drive it. The scenario must outlive it.
class ScenarioExecution {
public:
    ScenarioExecution(const Scenario& scenario, GameApp& app);

    // Runs lines until one asks for frames; returns how many frames to run
    // (stopping early if the app quits) before the next call, or 0 when the
    // scenario is over.
    long long advance();
    // 0 all held, 1 a line failed (its message is on stderr).
    int exit_code() const { return exit_code_; }
    // "FILE:LINE: ..." with what was expected and found; empty while all held.
    const std::string& failure() const { return failure_; }

private:
    void fail(const ScenarioLine& line, const ScenarioFailure& why);
    long long frames_for(const ScenarioLine& line) const;

    const Scenario& scenario_;
    GameApp& app_;
    ScenarioContext context_;
    std::size_t next_;
    bool over_ = false;
    int exit_code_ = 0;
    std::string failure_;
};
