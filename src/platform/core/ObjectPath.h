#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class Scene;

// Finds scene objects by path: a name, or names joined by '/', each one an
// object somewhere below the one before ("Fail_Dialogue/Reload_Pressed").
// Inactive objects count; destroyed ones do not. A full path as
// GameObject::path() writes it is one such path.
class ObjectPath {
public:
    struct Match {
        GameObject* object = nullptr;  // set when exactly one matched
        std::string error;             // why not, otherwise
    };

    // Every object the path names, in build order.
    static std::vector<GameObject*> find_all(const Scene& scene, std::string_view path);
    // The one object the path names, or why there is not exactly one.
    static Match find(const Scene* scene, std::string_view path);
    // The object whose full path from the top is exactly `path`, or null.
    static GameObject* find_full(const Scene& scene, std::string_view path);
};

}  // namespace platform
