#pragma once

#include "platform/core/Expected.h"

// The times around one frame, for a host that fits what it draws to them
// (a smaller picture when frames run over the display's interval).
struct FrameTiming {
    // The time this frame stands for, as the game counts it before the time
    // scale: the clamped real time, or 1/fps.
    float frame_seconds = 0.0f;
    // The frame before: real seconds from its start to this one's, and
    // those it was busy (its events, the game, its picture shown), without
    // the wait for this one. 0 before the first.
    double last_period = 0.0;
    double last_busy = 0.0;
    // The display's refresh interval: a frame busy for longer misses one.
    double display_interval = 0.0;
};

// What a host gives the frame driver: its events, its clock and the
// picture of each frame. The window, the page and the headless run each
// fill it in; everything else between two frames (quit signals, the frame
// clamp, the fixed steps, the log's health, the analytics loss report, the
// script, the exit code) is the driver's.
class FrameHost {
public:
    virtual ~FrameHost() = default;

    // Hands the events since the last frame to the game; a closed window
    // quits it.
    virtual void take_events() = 0;
    // The host's clock, in seconds from any start.
    virtual double now() = 0;
    // True when a frame stands for the real time since the one before (a
    // window, a page), false when each stands for 1/fps (headless, and a
    // recorded session, which its replay plays headless).
    virtual bool real_time() const = 0;
    // The display's refresh interval, in seconds.
    virtual double display_interval() const = 0;
    // Draws the frame that just ran and shows it. A failure ends the run
    // with exit code 2.
    virtual platform::Expected<void> show(const FrameTiming& timing) = 0;
    // Waits until the next frame is due (a window keeps --fps).
    virtual void pace() {}
    // Once a run that went well is over: whether the host did all it was
    // asked (a picture of a frame that never came is an exit code 2).
    virtual platform::Expected<void> finish() { return {}; }
};
