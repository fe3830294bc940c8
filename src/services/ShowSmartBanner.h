#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// A banner as soon as its object is up; it stays until something hides it.
class ShowSmartBanner : public platform::Component {
public:
    std::int32_t sceneIndex = 0;

    void on_enable() override;
};
