/*
 * Plays a parsed scenario against the game, a frame at a time. next_frame() carries out lines in
 * order until one needs frames, which is then parked in ongoing_; the driver runs the frame and
 * frame_done() counts it off. When the frames run out or the app quits, finish_ongoing() closes
 * the parked line and reading goes on from next_. Repeats only move next_, with their open rounds
 * kept on a stack. A failed line or a kill sets over_, after which no frame is asked for.
 */
#include "scenario/ScenarioExecution.h"

#include <cmath>
#include <iostream>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenario/ScenarioActions.h"
#include "scenario/ScenarioChecks.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/TextPattern.h"

namespace {

// Lines carried out between two frames before the scenario is taken for
// one that loops without end (a repeat with nothing to wait for).
constexpr long long kMostLinesWithoutAFrame = 10'000'000;

}  // namespace

// Starts past the prelude, whose lines this object does not carry out itself; apply_prelude() has
// to be called for them separately.
ScenarioExecution::ScenarioExecution(const Scenario& scenario, ScenarioGame game)
    : scenario_(scenario), context_(std::move(game)), next_(scenario.prelude) {}

platform::Expected<void> ScenarioExecution::apply_prelude(const Scenario& scenario, ScenarioGame game) {
    ScenarioContext context(std::move(game));
    for (std::size_t i = 0; i < scenario.prelude; ++i) {
        const ScenarioLine& line = scenario.lines[i];
        if (const auto failure = ScenarioActions::act(line, context)) {
            return platform::Failure{scenario.file + ":" + std::to_string(line.line) + ": " + line.source + ": " +
                                     failure->found};
        }
    }
    return {};
}

bool ScenarioExecution::handles(const std::string& command) {
    // These are the commands with their own branch in carry_out(); the two lists must change
    // together.
    for (const char* own : {"run", "wait", "until", "drag", "repeat", "end", "kill"}) {
        if (command == own) return true;
    }
    return false;
}

long long ScenarioExecution::frames_for(const ScenarioArg& seconds) const {
    // Rounds to the nearest frame: at 60 fps, 0.02 s is 1.2 and gives 1 frame, while 0.005 s is
    // 0.3 and gives none.
    return std::llround(as_number(seconds) * context_.game().fps);
}

bool ScenarioExecution::next_frame() {
    while (!over_) {
        if (ongoing_) {
            if (context_.app_has_quit()) {
                finish_ongoing();
                continue;
            }
            if (ongoing_->frames_left > 0) {
                // The drag moves before its frame runs, so that frame already sees the new
                // position.
                if (ongoing_->is_drag) ScenarioTouch::step_drag(ongoing_->drag, context_);
                lines_without_a_frame_ = 0;
                return true;
            }
            finish_ongoing();
            continue;
        }
        if (next_ >= scenario_.lines.size()) break;
        if (++lines_without_a_frame_ > kMostLinesWithoutAFrame) {
            fail(scenario_.lines[next_], {"a frame within 10000000 lines",
                                          "none: a repeat with nothing in it that waits for a frame?"});
            break;
        }
        // next_ moves on before the line is carried out, so repeat and end can overwrite it with a
        // jump; inside carry_out() the current line is therefore at next_ - 1.
        const ScenarioLine& line = scenario_.lines[next_++];
        carry_out(line);
    }
    over_ = true;
    return false;
}

void ScenarioExecution::frame_done() {
    if (!ongoing_) return;
    --ongoing_->frames_left;
    // A condition that holds drops the line here, without finish_ongoing(): a log match has
    // already moved the cursor, and a second look would demand another entry.
    if (ongoing_->line->command == "until" && condition_holds(*ongoing_->line, nullptr)) ongoing_.reset();
}

void ScenarioExecution::carry_out(const ScenarioLine& line) {
    const ScenarioCommand* command = find_scenario_command(line.command);
    if (command->acting && context_.app_has_quit()) {
        fail(line, {"the app still running, so that this line can act", "the app has quit"});
        return;
    }
    const std::string& c = line.command;
    if (c == "run" || c == "wait") {
        const long long frames = c == "run" ? as_whole(line.args[0]) : frames_for(line.args[0]);
        if (frames > 0) ongoing_ = Ongoing{&line, frames, frames, false, {}};
    } else if (c == "until") {
        // A condition that already holds costs no frame.
        if (condition_holds(line, nullptr)) return;
        const long long frames = frames_for(line.args.back());
        ongoing_ = Ongoing{&line, frames, frames, false, {}};
    } else if (c == "drag") {
        Ongoing drag{&line, 0, 0, true, {}};
        if (auto failure = ScenarioTouch::start_drag(line, context_, drag.drag)) {
            fail(line, *failure);
            return;
        }
        // Stays ongoing even with 0 frames, so that finish_ongoing() still calls end_drag().
        drag.frames = drag.frames_left = drag.drag.frames = frames_for(line.args.back());
        ongoing_ = drag;
    } else if (c == "repeat") {
        const long long rounds = as_whole(line.args[0]);
        if (rounds == 0) {
            // Jumps past the matching end, which would otherwise count down a repeat that was
            // never pushed.
            next_ = line.partner + 1;
        } else {
            repeats_.emplace_back(next_ - 1, rounds);
        }
    } else if (c == "end") {
        // With repeat 3 the count goes 3, 2, 1, 0: two jumps back and then the pop, so three
        // rounds. The jump lands after the repeat line, since running that again would push a
        // second entry.
        if (--repeats_.back().second > 0) {
            next_ = repeats_.back().first + 1;
        } else {
            repeats_.pop_back();
        }
    } else if (c == "kill") {
        // Ends the run as a killed process ends: no quit, no pause, nothing
        // written that was not written already.
        killed_ = true;
        if (context_.game().mark_killed) context_.game().mark_killed();
        over_ = true;
    } else {
        const auto failure = command->acting ? ScenarioActions::act(line, context_) : ScenarioChecks::check(line, context_);
        if (failure) fail(line, *failure);
    }
}

void ScenarioExecution::finish_ongoing() {
    // Copied because ongoing_ is cleared before the line and the drag are used.
    const Ongoing ongoing = *ongoing_;
    ongoing_.reset();
    if (ongoing.is_drag) {
        ScenarioTouch::end_drag(ongoing.drag, context_);
    } else if (ongoing.line->command == "until") {
        std::optional<ScenarioFailure> why;
        // One last look before failing, so a condition that came true as the app quit still
        // counts.
        if (condition_holds(*ongoing.line, &why)) return;
        const std::string after = context_.app_has_quit() ? "the app quit first"
                                                          : "not after " + std::to_string(ongoing.frames) + " frames";
        fail(*ongoing.line, {why->expected + " within " + ongoing.line->args.back().text + " s",
                             after + "; " + why->found});
    }
}

// An until line's condition: a log entry at either level from the log
// cursor on (which then moves past it), or its checking line.
bool ScenarioExecution::condition_holds(const ScenarioLine& line, std::optional<ScenarioFailure>* why) {
    if (!line.inner.empty()) {
        auto failure = ScenarioChecks::check(line.inner.front(), context_);
        if (failure && why != nullptr) *why = failure;
        return !failure;
    }
    const TextPattern pattern(line.args[0]);
    const auto& entries = context_.game().log.entries();
    for (std::size_t i = context_.log_cursor; i < entries.size(); ++i) {
        if (pattern.matches(entries[i].text)) {
            // A match at entry 5 sets the cursor to 6, so the same entry cannot satisfy a later
            // line; a miss leaves the cursor alone.
            context_.log_cursor = i + 1;
            return true;
        }
    }
    if (why != nullptr) *why = ScenarioFailure{"a log entry " + pattern.describe(), "no such entry"};
    return false;
}

void ScenarioExecution::fail(const ScenarioLine& line, const ScenarioFailure& why) {
    failure_ = scenario_.file + ":" + std::to_string(line.line) + ": " + line.source + "\n  expected: " +
               why.expected + "\n  found:    " + why.found;
    std::cerr << failure_ << "\n";
    exit_code_ = 1;
    // Ends the run at the first failure: next_frame() sees over_ and carries out no further line.
    over_ = true;
    ongoing_.reset();
}
