#pragma once

#include "platform/core/Component.h"

// Buttons that load a scene by its place in the build list.
class SceneLoader : public platform::Component {
public:
    void LoadScene0();
    void LoadScene1();
    void LoadScene2();
    void LoadScene3();
    void LoadScene4();
};
