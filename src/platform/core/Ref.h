#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class Component;

// A reference from a component to scene content. It registers itself with
// its component so that one generic check can list every unset reference of
// a built scene (see Scene::unset_references).
class RefBase {
public:
    RefBase(Component* owner, const char* field);
    RefBase(const RefBase&) = delete;
    RefBase& operator=(const RefBase&) = delete;
    virtual ~RefBase() = default;

    const char* field() const { return field_; }
    // Names of the unset entries ("Field" or "Field[3]"); empty when complete.
    virtual std::vector<std::string> missing() const = 0;

private:
    const char* field_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref(Component* owner, const char* field) : RefBase(owner, field) {}

    Ref& operator=(T* value) { ptr_ = value; return *this; }
    Ref& operator=(T& value) { ptr_ = &value; return *this; }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    std::vector<std::string> missing() const override {
        if (ptr_ != nullptr) return {};
        return {field()};
    }

private:
    T* ptr_ = nullptr;
};

// An array field: every entry must be set; `min_size` entries at least.
template <class T>
class RefList : public RefBase {
public:
    RefList(Component* owner, const char* field, std::size_t min_size = 0)
        : RefBase(owner, field), min_size_(min_size) {}

    std::vector<T*>& items() { return items_; }
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    T* operator[](std::size_t i) const { return items_[i]; }
    void push_back(T* value) { items_.push_back(value); }
    void set(std::vector<T*> values) { items_ = std::move(values); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    std::vector<std::string> missing() const override {
        std::vector<std::string> out;
        if (items_.size() < min_size_) {
            out.push_back(std::string(field()) + " (has " + std::to_string(items_.size()) + " of " +
                          std::to_string(min_size_) + ")");
        }
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == nullptr) out.push_back(std::string(field()) + "[" + std::to_string(i) + "]");
        }
        return out;
    }

private:
    std::vector<T*> items_;
    std::size_t min_size_;
};

}  // namespace platform
