#pragma once

#include <memory>
#include <utility>

namespace platform {

// Something a floor above core keeps on the engine for the whole process:
// the sound, the store, the outside services. The engine owns it without
// knowing what it is, calls it at the end of every frame, and lets it go
// with itself, after the scene. The SceneSystem of a scene is the same seam
// for one scene's life.
class EngineSystem {
public:
    EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;
    virtual ~EngineSystem() = default;

    // After the frame's late updates, before a requested quit or scene load,
    // with the real frame time; in the order the systems were first kept.
    virtual void end_of_frame(float /*unscaled_dt*/) {}
    // After the scene's components have heard the app pause or quit.
    virtual void application_paused(bool /*paused*/) {}
    virtual void application_quit() {}
};

// An object of a floor's own kind held on the engine as it is (a store, a
// service), for a floor that has nothing to do at the end of a frame.
template <class T>
class HeldOnEngine : public EngineSystem {
public:
    explicit HeldOnEngine(std::unique_ptr<T> held) : held_(std::move(held)) {}
    T& get() const { return *held_; }

private:
    std::unique_ptr<T> held_;
};

}  // namespace platform
