#pragma once

#include "platform/core/Component.h"

// The first script of the app: copies the stored settings into Singleton_Cls,
// logs them and moves on to the main menu after the splash has shown.
class Splash_To_Main_Script : public platform::Component {
public:
    void start() override;

private:
    platform::Sequence Move_To_Main_Menu();
};
