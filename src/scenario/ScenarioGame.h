#pragma once

#include <functional>

class ObservedAddressOpener;
class ObservedAds;
class ObservedAnalytics;
namespace platform {
class Engine;
class MemoryLogSink;
class UiInput;
}  // namespace platform

// The game as a scenario plays and watches it, handed over by whoever
// wired it: the engine and the UI its fingers reach, the log, what the game
// sends out, the frame rate that turns seconds into frames, and how a
// `kill` marks the run.
struct ScenarioGame {
    platform::Engine& engine;
    platform::UiInput& ui;
    const platform::MemoryLogSink& log;
    const ObservedAnalytics& analytics;
    const ObservedAds& ads;
    const ObservedAddressOpener& opener;
    int fps = 60;
    std::function<void()> mark_killed;
};
