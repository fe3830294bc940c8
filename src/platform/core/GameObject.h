#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// A node of the scene graph. Objects are made by their scene (Scene::create)
// and live until the scene ends or the object is destroyed.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Delivers on_enable/on_disable to every component whose object changes
    // its active-in-hierarchy state (once the scene has started).
    void set_active(bool active);
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // First direct or indirect child with that name, inactive ones included.
    GameObject* find_descendant(std::string_view name) const;
    bool is_descendant_of(const GameObject& ancestor) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    // The component takes part in the frame phases its class declares.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        static_assert(T::kPhases == overridden_phases<T>(),
                      "a component class declares exactly the phases whose hooks it overrides: "
                      "static constexpr Phases kPhases = Phases::Update; (see platform/core/Phases.h)");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->phases_ = T::kPhases;
        attach(std::move(component));
        return ref;
    }

    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Searches this object and its descendants, depth first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (include_inactive || active_in_hierarchy_) {
            if (T* t = get_component<T>()) return t;
        }
        for (GameObject* c : children_) {
            if (T* t = c->get_component_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // "Root/Child/Leaf", for messages.
    std::string path() const;

private:
    friend class Scene;

    void attach(std::unique_ptr<Component> component);
    void set_parent(GameObject* parent);
    void refresh_hierarchy(bool deliver);
    void settle_active_flags();
    void deliver_activation(bool deliver);
    void collect_subtree(std::vector<GameObject*>& out);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool delivered_active_ = true;  // the state its components were last told of
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
