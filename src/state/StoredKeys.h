#pragma once

// Every key the game keeps in the store, spelled exactly as stored.
namespace StoredKeys {
inline constexpr const char* Selected_Gun = "Selected_Gun";        // chosen character 1..8
inline constexpr const char* MyMode = "MyMode";                    // 1 sunny, 2 snow, 3 night
inline constexpr const char* Quality_Integer = "Quality_Integer";  // graphics quality 0..5
inline constexpr const char* Sound_Value = "Sound_Value";          // 0 on, 1 off
inline constexpr const char* Level_To_Load = "Level_To_Load";      // levels open on level selection
inline constexpr const char* LevelNumber = "LevelNumber";          // raised by 2 by the level map
inline constexpr const char* chooser = "chooser";                  // 1 tilt, 2 wheel, 3 buttons
inline constexpr const char* TotalEarning = "TotalEarning";        // shop coin balance
inline constexpr const char* Gun0 = "Gun0";                        // first item of each shop list owned
inline constexpr const char* Car0 = "Car0";
inline constexpr const char* ConsentValue = "ConsentValue";        // analytics consent
// Best stars of each level, 0 (not won) to 3: the prefix, then the level number.
inline constexpr const char* Level_Stars_ = "Level_Stars_";
// Seconds of play in the park still to go before the prize wheel pays again (0: it pays now).
inline constexpr const char* Spin_Wheel_Wait = "Spin_Wheel_Wait";
// Paid spins so far; picks where the next one stops.
inline constexpr const char* Spin_Wheel_Count = "Spin_Wheel_Count";
// 1 once the first run's step is taken, after which the helping hand never
// shows it again: Play, a day, a friend, Play! and a ride.
inline constexpr const char* Hand_Play = "Hand_Play";
inline constexpr const char* Hand_Day = "Hand_Day";
inline constexpr const char* Hand_Friend = "Hand_Friend";
inline constexpr const char* Hand_Start = "Hand_Start";
inline constexpr const char* Hand_Ride = "Hand_Ride";
}  // namespace StoredKeys
