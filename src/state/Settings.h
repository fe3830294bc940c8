#pragma once

// The two user settings between the store and Singleton_Cls, and how the
// screens apply them to the engine.
namespace Settings {
// "Quality_Integer" and "Sound_Value" into Singleton_Cls.
void load_into_singleton();
// Both keys from Singleton_Cls, "Quality_Integer" first.
void save_from_singleton();
// Sound_Mode 0 → listener volume 1, 1 → 0, anything else leaves it.
void apply_sound_mode();
// The engine's quality level = quality_Integer, expensive changes at once.
void apply_quality();
}  // namespace Settings
