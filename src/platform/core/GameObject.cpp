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
    transform_.touch();
    active_in_hierarchy_ = active_self_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
    delivered_active_ = active_in_hierarchy_;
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
    // First settle every flag, then call out, so that a callback sees the
    // whole subtree in its new state. No lists are kept: each object knows
    // which state it last delivered, which also keeps a callback that flips
    // objects of this subtree again from having any of them told twice.
    settle_active_flags();
    deliver_activation(deliver);
}

void GameObject::settle_active_flags() {
    const bool now = active_self_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;  // nothing below changes either
    active_in_hierarchy_ = now;
    for (GameObject* c : children_) c->settle_active_flags();
}

void GameObject::deliver_activation(bool deliver) {
    if (delivered_active_ == active_in_hierarchy_) return;
    delivered_active_ = active_in_hierarchy_;
    if (deliver) scene_.on_activation_changed(*this, active_in_hierarchy_);
    // By index: a callback may destroy one of the children.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->deliver_activation(deliver);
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
