#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class Scene;

// One entry of the build list: a scene reachable under one or more names,
// made afresh by its builder at every load.
struct SceneDefinition {
    std::vector<std::string> names;
    std::function<void(Scene&)> build;
};

// Scene loading: requests are stored and take effect at the end of the frame;
// the last request of a frame wins.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void set_build_list(std::vector<SceneDefinition> list) { build_list_ = std::move(list); }
    const std::vector<SceneDefinition>& build_list() const { return build_list_; }

    // Asked, as each load takes effect, whether the scene named may open
    // now: it answers the name to open in its place (a scene of the build
    // list), or nothing for the one asked. A load it turns away writes a
    // plain line naming both.
    using LoadGuard = std::function<std::optional<std::string>(const std::string& name)>;
    void set_load_guard(LoadGuard guard) { guard_ = std::move(guard); }
    std::optional<int> index_of(std::string_view name) const;

    // Requests; an unknown name or index writes an error line and changes nothing.
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    void reload_scene();
    int current_build_index() const;
    bool load_pending() const { return pending_.has_value(); }

    Scene* current() const { return current_.get(); }
    // The name the running scene was loaded under.
    const std::string& current_name() const { return current_name_; }
    std::uint64_t loads_done() const { return loads_done_; }

    // Engine side: applies a pending request (end of frame). True when a scene changed.
    bool apply_pending();
    // Loads at once, outside a frame (start-up, tests).
    void load_now(std::string_view name);
    void unload();

private:
    struct Request {
        int index;
        std::string name;
    };
    void switch_to(Request request);
    // The request as the guard lets it through.
    Request guarded(Request request) const;

    Engine& engine_;
    std::vector<SceneDefinition> build_list_;
    LoadGuard guard_;
    std::unique_ptr<Scene> current_;
    std::string current_name_;
    std::optional<Request> pending_;
    std::uint64_t loads_done_ = 0;
};

}  // namespace platform
