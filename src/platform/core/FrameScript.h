#pragma once

namespace platform {

// Something that plays the game from outside, frame by frame: the frame
// loop asks it before each frame whether one is wanted and tells it after
// the frame ran. Every host runs the same loop, so what it does between two
// frames (taps, keys, checks) happens at the same frame headless and in a
// window.
class FrameScript {
public:
    virtual ~FrameScript() = default;

    // Carries out what comes before the next frame. True when a frame should
    // run now (then call frame_done() after it); false once the script is
    // over. Once the game has quit it never wants another frame: what is
    // left of it runs against the final state.
    virtual bool next_frame() = 0;
    virtual void frame_done() = 0;

    // 0 when everything held, else the code the run should end with.
    virtual int exit_code() const = 0;
    // The script ended the run as a killed process would: nothing more may
    // happen, not even a quit.
    virtual bool killed() const = 0;
};

}  // namespace platform
