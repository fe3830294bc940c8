#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/ui/InputListener.h"

namespace platform {
class Engine;
}

// Writes what a player does in a window as a scenario that replays it:
// first the stored settings (set-store lines, before the first frame), then
// each tap, hold, move, release, key, focus change and the window's close,
// each after the frames that ran before it ("run N"). Fingers are written in
// canvas units, so a recording made in a window of any size replays alike.
// Lines are written as they come, so a game that is killed leaves what it
// had recorded.
//
// A finger is named by where it went down: "hold X Y", its moves
// "drag X Y X2 Y2 over 0", its lift "release X Y"; one that goes down and up
// between two frames without moving is a "tap X Y".
class ScenarioRecorder : public platform::InputListener {
public:
    // Opens FILE and writes the settings, or says why it cannot.
    static platform::Expected<std::unique_ptr<ScenarioRecorder>> open(const std::string& file,
                                                                      platform::Engine& engine,
                                                                      const std::string& args);
    ~ScenarioRecorder() override;

    void pointer_down(std::int64_t pointer, float x, float y) override;
    void pointer_moved(std::int64_t pointer, float x, float y) override;
    void pointer_up(std::int64_t pointer, float x, float y) override;
    void key(platform::Key key, bool down) override;
    void focus(bool lost) override;
    void closed() override;

    // Writes the frames since the last line, or says why the file could not be written.
    platform::Expected<void> finish();

private:
    ScenarioRecorder(const std::string& file, platform::Engine& engine);
    void write_settings(const std::string& args);

    struct Finger {
        std::string name;
        float x = 0.0f;
        float y = 0.0f;
        std::size_t hold_line = 0;  // in batch_, while the finger went down in this batch and has not moved
        bool still = true;
    };
    // Lines after the frames that ran since the last event.
    void catch_up();
    void flush_batch();

    std::string file_;
    std::ofstream out_;
    platform::Engine& engine_;
    std::uint64_t written_frames_ = 0;
    std::vector<std::string> batch_;
    std::map<std::int64_t, Finger> fingers_;
};
