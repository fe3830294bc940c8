/*
 * Turns input events into scenario lines, kept in a batch until a frame has run. An event that
 * gets recorded goes through catch_up() first, which writes the earlier batch and then the frames
 * that ran since, so the lines of one batch share the same gap between two frames. Keeping them in
 * memory lets a hold become a tap when its finger lifts at once. finish() writes what is left, and
 * the destructor calls it too.
 */
#include "scenario/ScenarioRecorder.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace {

// Nine significant digits read back as the very same float.
std::string point(float x, float y) {
    // A float takes at most 15 characters here (-1.17549435e-38), so two and a blank fit.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g %.9g", static_cast<double>(x), static_cast<double>(y));
    return buffer;
}

// A store key as a scenario word: quoted when it holds a blank, a quote or a '#'.
std::string word(const std::string& key) {
    // An empty key is quoted too, or it would leave no word on the line. As an example, a"b comes
    // out as "a\"b".
    if (!key.empty() && key.find_first_of(" \t\"#\\") == std::string::npos) return key;
    std::string out = "\"";
    for (char c : key) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

platform::Expected<std::unique_ptr<ScenarioRecorder>> ScenarioRecorder::open(const std::string& file,
                                                                       platform::Engine& engine,
                                                                       const std::string& args) {
    std::unique_ptr<ScenarioRecorder> recorder(new ScenarioRecorder(file, engine));
    if (!recorder->out_) return platform::Failure{"--record: cannot write " + file};
    recorder->write_settings(args);
    return recorder;
}

// Starting at the engine's present count keeps frames that ran before the recording out of the
// first "run".
ScenarioRecorder::ScenarioRecorder(const std::string& file, platform::Engine& engine)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc), engine_(engine),
      written_frames_(engine.time().frame_count()) {}

void ScenarioRecorder::write_settings(const std::string& args) {
    out_ << "# What a player did in a window, recorded by funpark --record.\n"
         << "# Replay it headless in a fresh data dir: funpark --headless --script FILE"
         << (args.empty() ? "" : " " + args) << "\n";
    if (!args.empty()) out_ << "# args: " << args << "\n";
    for (const auto& [key, value] : engine_.store().entries()) out_ << "set-store " << word(key) << " " << value << "\n";
    out_.flush();
}

ScenarioRecorder::~ScenarioRecorder() { (void)finish(); }

// With 10 frames written and 25 run, this writes the pending lines and then "run 15". Until
// another frame runs it does nothing, and the batch grows.
void ScenarioRecorder::catch_up() {
    const std::uint64_t now = engine_.time().frame_count();
    if (now == written_frames_) return;
    flush_batch();
    out_ << "run " << (now - written_frames_) << "\n";
    written_frames_ = now;
}

// Clearing batch_ makes every stored hold_line stale, so no finger may stay marked still past this
// point.
void ScenarioRecorder::flush_batch() {
    for (const std::string& line : batch_) {
        if (!line.empty()) out_ << line << "\n";
    }
    batch_.clear();
    for (auto& [id, finger] : fingers_) finger.still = false;  // a later lift is no tap of this batch
    out_.flush();
}

void ScenarioRecorder::pointer_down(std::int64_t pointer, float x, float y) {
    catch_up();
    // The size before the push is the index the hold line is about to get.
    Finger finger{point(x, y), x, y, batch_.size(), true};
    batch_.push_back("hold " + finger.name);
    fingers_[pointer] = finger;
}

void ScenarioRecorder::pointer_moved(std::int64_t pointer, float x, float y) {
    const auto it = fingers_.find(pointer);
    if (it == fingers_.end()) return;  // a mouse moving with no button down
    catch_up();
    it->second.x = x;
    it->second.y = y;
    it->second.still = false;
    batch_.push_back("drag " + it->second.name + " " + point(x, y) + " over 0");
}

void ScenarioRecorder::pointer_up(std::int64_t pointer, float x, float y) {
    const auto it = fingers_.find(pointer);
    if (it == fingers_.end()) return;
    catch_up();
    Finger& finger = it->second;
    // Tested after catch_up(), which may have cleared the mark: a finger still marked has its hold
    // line in this batch, to be overwritten in place. One that moved away and back keeps its hold
    // and drags, and gets a release.
    if (finger.still && finger.x == x && finger.y == y) {
        batch_[finger.hold_line] = "tap " + finger.name;
    } else {
        if (finger.x != x || finger.y != y) batch_.push_back("drag " + finger.name + " " + point(x, y) + " over 0");
        batch_.push_back("release " + finger.name);
    }
    fingers_.erase(it);
}

void ScenarioRecorder::key(platform::Key key, bool down) {
    catch_up();
    batch_.push_back(std::string(down ? "key-down " : "key-up ") + std::string(platform::key_name(key)));
}

void ScenarioRecorder::focus(bool lost) {
    catch_up();
    batch_.push_back(lost ? "pause" : "resume");
    if (lost) fingers_.clear();  // the window lets go of every finger
}

void ScenarioRecorder::closed() {
    catch_up();
    batch_.push_back("quit");
}

platform::Expected<void> ScenarioRecorder::finish() {
    // Once closed, a further call, such as the destructor's, writes nothing.
    if (!out_.is_open()) return {};
    if (!engine_.has_quit()) catch_up();
    flush_batch();
    // The frames up to the game's own end (its quit, at the end of a frame).
    const std::uint64_t now = engine_.time().frame_count();
    if (now != written_frames_) {
        out_ << "run " << (now - written_frames_) << "\n";
        written_frames_ = now;
    }
    out_.close();
    // Closing flushes the buffer, so testing afterwards also catches a last write that failed.
    if (out_.fail()) return platform::Failure{"--record: could not write " + file_};
    return {};
}
