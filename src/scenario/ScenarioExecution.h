#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/core/FrameScript.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioFailure.h"
#include "scenario/ScenarioGame.h"
#include "scenario/ScenarioTouch.h"

// Carries out a scenario step by step, so that the frame driver plays it
// alike on every host: before each frame next_frame() carries out lines
// until one needs a frame, after it frame_done(). The scenario must outlive it.
class ScenarioExecution : public platform::FrameScript {
public:
    ScenarioExecution(const Scenario& scenario, ScenarioGame game);

    // The set-store lines at the top of the file, written before the first
    // scene loads. Fails, naming the line, when the store refused one.
    static platform::Expected<void> apply_prelude(const Scenario& scenario, ScenarioGame game);

    // True when the scenario wants a frame now (run it, then call
    // frame_done()); false when it is over. Once the app has quit it never
    // wants one: the lines left check the final state.
    bool next_frame() override;
    void frame_done() override;

    // 0 all held, 1 a line failed (its message is on stderr).
    int exit_code() const override { return exit_code_; }
    // "FILE:LINE: ..." with what was expected and found; empty while all held.
    const std::string& failure() const { return failure_; }
    // A `kill` line ended the run: nothing more may happen, not even a quit.
    bool killed() const override { return killed_; }

    // The lines the execution carries out itself, over frames or around others.
    static bool handles(const std::string& command);

private:
    // A line that lasts over frames: run, wait, until or drag.
    struct Ongoing {
        const ScenarioLine* line = nullptr;
        long long frames_left = 0;
        long long frames = 0;
        bool is_drag = false;
        ScenarioTouch::Drag drag;
    };
    // The line of `next_`, carried out; a line that needs frames becomes ongoing.
    void carry_out(const ScenarioLine& line);
    void finish_ongoing();
    bool condition_holds(const ScenarioLine& line, std::optional<ScenarioFailure>* why);
    void fail(const ScenarioLine& line, const ScenarioFailure& why);
    long long frames_for(const ScenarioArg& seconds) const;

    const Scenario& scenario_;
    ScenarioContext context_;
    std::size_t next_;
    std::optional<Ongoing> ongoing_;
    // Open repeats: the index of the repeat line and the rounds still to go.
    std::vector<std::pair<std::size_t, long long>> repeats_;
    long long lines_without_a_frame_ = 0;
    bool over_ = false;
    bool killed_ = false;
    int exit_code_ = 0;
    std::string failure_;
};
