#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

// The clips the app made at start-up, by name; scenes take theirs from here.
class ClipBank {
public:
    void add(AudioClipPtr clip) {
        const std::string name = clip->name;
        clips_[name] = std::move(clip);
    }
    // Null when there is no such clip: its source then plays nothing.
    AudioClipPtr get(std::string_view name) const {
        auto it = clips_.find(std::string(name));
        return it == clips_.end() ? nullptr : it->second;
    }
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, AudioClipPtr> clips_;
};

}  // namespace platform
