#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// Finds the scene object a scenario names: a name unique in the scene
// (inactive objects included), or names joined by '/', each one an object
// somewhere below the one before.
class ObjectPath {
public:
    struct Match {
        platform::GameObject* object = nullptr;  // set when exactly one matched
        std::string error;                       // why not, otherwise
    };

    static Match find(const platform::Scene* scene, std::string_view path);
    static std::vector<platform::GameObject*> find_all(const platform::Scene& scene, std::string_view path);
};
