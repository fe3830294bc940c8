#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace platform {

// Animation controller: named boolean parameters that pick the pose the
// renderer shows (walking, swimming, sliding, ...).
class Animator : public Component {
public:
    void set_bool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool get_bool(std::string_view name) const {
        auto it = bools_.find(std::string(name));
        return it != bools_.end() && it->second;
    }
    void set_float(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float get_float(std::string_view name) const {
        auto it = floats_.find(std::string(name));
        return it != floats_.end() ? it->second : 0.0f;
    }
    const std::map<std::string, bool>& bools() const { return bools_; }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
};

}  // namespace platform
