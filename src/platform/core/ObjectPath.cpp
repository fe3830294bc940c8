/*
 * Resolves slash-separated names to scene objects by narrowing a set of candidates one name at a
 * time. The first name may match anywhere in the scene, and each later one is looked for at any
 * depth below the current candidates. find() and find_full() both build on find_all() and differ
 * in how they settle on one object.
 */
#include "platform/core/ObjectPath.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {

// The result has at least one part, even for an empty path, so front() is valid for callers. The
// parts are views into path and must not outlive it. "A//B" gives "A", "" and "B".
std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

void collect_named(GameObject& root, std::string_view name, std::vector<GameObject*>& out) {
    for (GameObject* child : root.children()) {
        // Skips the destroyed object's whole subtree too.
        if (child->destroyed()) continue;
        // Nested candidates can reach the same child: for "A/B" with one A inside another, a B
        // under the inner A is met from both but listed once.
        if (child->name() == name && std::find(out.begin(), out.end(), child) == out.end()) out.push_back(child);
        // Goes on below a match as well, so an object nested in one of the same name is also
        // found.
        collect_named(*child, name, out);
    }
}

}  // namespace

std::vector<GameObject*> ObjectPath::find_all(const Scene& scene, std::string_view path) {
    const std::vector<std::string_view> parts = split(path);
    std::vector<GameObject*> found = scene.find_all_named(parts.front());
    for (std::size_t i = 1; i < parts.size() && !found.empty(); ++i) {
        std::vector<GameObject*> below;
        for (GameObject* above : found) collect_named(*above, parts[i], below);
        found = std::move(below);
    }
    return found;
}

ObjectPath::Match ObjectPath::find(const Scene* scene, std::string_view path) {
    Match match;
    if (scene == nullptr) {
        match.error = "no scene is running";
        return match;
    }
    const std::vector<GameObject*> found = find_all(*scene, path);
    if (found.size() == 1) {
        match.object = found.front();
    } else if (found.empty()) {
        match.error = "no object '" + std::string(path) + "' in scene '" + scene->name() + "'";
    } else {
        match.error = std::to_string(found.size()) + " objects match '" + std::string(path) + "' in scene '" +
                      scene->name() + "':";
        for (const GameObject* o : found) match.error += " " + o->path();
        match.error += "; name one by a path";
    }
    return match;
}

GameObject* ObjectPath::find_full(const Scene& scene, std::string_view path) {
    for (GameObject* o : find_all(scene, path)) {
        // find_all() lets levels be skipped, so "A/B" also brings up A/X/B; comparing the full
        // path drops it.
        if (o->path() == path) return o;
    }
    return nullptr;
}

}  // namespace platform
