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
// 1 once a mission has paid its coins: the prefix, the level, "_", the mission's code.
inline constexpr const char* Mission_Paid_ = "Mission_Paid_";
// Seconds of free play still to go before a ride pays again: the prefix, then the ride's code.
inline constexpr const char* Ride_Wait_ = "Ride_Wait_";
// Seconds of play still to go before the house ads may show another full-screen ad.
inline constexpr const char* Interstitial_Wait = "Interstitial_Wait";
// 1 once the first run's step is taken, after which the helping hand never
// shows it again: Play, a day, a friend, Play! and a ride.
inline constexpr const char* Hand_Play = "Hand_Play";
inline constexpr const char* Hand_Day = "Hand_Day";
inline constexpr const char* Hand_Friend = "Hand_Friend";
inline constexpr const char* Hand_Start = "Hand_Start";
inline constexpr const char* Hand_Ride = "Hand_Ride";
// The grown-ups' corner. 1: no house ad is shown anywhere.
inline constexpr const char* House_Ads_Off = "House_Ads_Off";
// The daily play-time reminder in minutes of play in the park (0 off, 15,
// 30, 45 or 60), for school days (Monday to Friday) and for the weekend.
inline constexpr const char* Reminder_School = "Reminder_School";
inline constexpr const char* Reminder_Weekend = "Reminder_Weekend";
// The day being counted (the local date as 20240506), the wall clock's
// minute it began (minutes since 1970 UTC), the seconds played in the park
// on it, and where a grown-up's extra time ends (seconds of that play; 0 none).
inline constexpr const char* Play_Day = "Play_Day";
inline constexpr const char* Play_Day_Began = "Play_Day_Began";
inline constexpr const char* Play_Seconds = "Play_Seconds";
inline constexpr const char* Play_Until = "Play_Until";
// The music's and the effects' volume steps, 1 (quietest) to 5 (full; also
// what a value never written reads as).
inline constexpr const char* Music_Volume = "Music_Volume";
inline constexpr const char* Effects_Volume = "Effects_Volume";
}  // namespace StoredKeys
