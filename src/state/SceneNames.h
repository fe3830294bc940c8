#pragma once

// Every scene name the game loads.
namespace SceneNames {
inline constexpr const char* Splash = "Splash";
inline constexpr const char* Main_Menu_Scene = "Main_Menu_Scene";
inline constexpr const char* Main_Menu_IM = "Main_Menu_IM";
inline constexpr const char* Player_Selection_IM = "Player_Selection_IM";
inline constexpr const char* Game_Play_IM = "Game_Play_IM";
inline constexpr const char* Game_Play_Scene = "Game_Play_Scene";
inline constexpr const char* Level_Selection_Scene = "Level_Selection_Scene";
inline constexpr const char* Level_Selection = "Level_Selection";
inline constexpr const char* Shop = "Shop";
inline constexpr const char* SuperMain = "SuperMain";
inline constexpr const char* SpinWheel = "SpinWheel";
// The day's play is over: the friend waves, until tomorrow or a grown-up's yes.
inline constexpr const char* Break_Time = "Break_Time";
// The grown-ups' corner, behind the grown-up question.
inline constexpr const char* Grown_Ups = "Grown_Ups";
}  // namespace SceneNames
