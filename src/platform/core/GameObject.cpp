#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_.on_component_added(ref);
}

void GameObject::set_parent(GameObject* parent) {
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    active_in_hierarchy_ = active_self_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
}

void GameObject::collect_subtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (GameObject* c : children_) c->collect_subtree(out);
}

void GameObject::set_active(bool active) {
    if (destroyed_ || active_self_ == active) return;
    active_self_ = active;
    refresh_hierarchy(scene_.started());
}

void GameObject::refresh_hierarchy(bool deliver) {
    std::vector<GameObject*> subtree;
    collect_subtree(subtree);
    // First settle every flag, then call out, so that a callback sees the
    // whole subtree in its new state.
    std::vector<std::pair<GameObject*, bool>> changed;
    for (GameObject* obj : subtree) {
        const bool now = obj->active_self_ && (obj->parent_ == nullptr || obj->parent_->active_in_hierarchy_);
        if (now != obj->active_in_hierarchy_) {
            obj->active_in_hierarchy_ = now;
            changed.emplace_back(obj, now);
        }
    }
    if (!deliver) return;
    for (auto [obj, now] : changed) scene_.on_activation_changed(*obj, now);
}

GameObject* GameObject::find_descendant(std::string_view name) const {
    for (GameObject* c : children_) {
        if (c->name_ == name) return c;
    }
    for (GameObject* c : children_) {
        if (GameObject* d = c->find_descendant(name)) return d;
    }
    return nullptr;
}

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

}  // namespace platform
