/*
 * Steps the block on key presses and ends the level when it touches a goal. update() turns each
 * pressed key into a move of one unit along the block's own axes. on_trigger_enter() plays the
 * sound, may raise the stored level count, retires the goal and starts the timed return to level
 * selection. The sounds come from the scene's "Script_Holder" object, which has to exist before
 * either callback runs.
 */
#include "frontend/Cube_Movement.h"

#include <array>

#include "audio/AudioIM.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"
#include "state/SceneNames.h"
#include "state/StaticVariables.h"
#include "state/StoredKeys.h"
#include "state/Wrapping.h"

namespace {

constexpr const char* kGoalTag = "Capsule";
constexpr const char* kSpentGoalTag = "Untagged";
constexpr float kStep = 1.0f;
constexpr std::int32_t kLevelNumberStep = 2;

// A key and the block's own axis it steps along, tested in this order.
struct KeyStep {
    platform::Key key;
    platform::Vec3 local_axis;
};
constexpr std::array<KeyStep, 4> kKeySteps = {{
    {platform::Key::W, {0, 0, 1}},
    {platform::Key::S, {0, 0, -1}},
    {platform::Key::D, {1, 0, 0}},
    {platform::Key::A, {-1, 0, 0}},
}};

}  // namespace

// Taken as the scene loads as well, so that a tap that arrives before the
// scene's first frame still finds the scene's sounds.
void Cube_Movement::awake() { Audio_Object = scene().find("Script_Holder")->get_component<AudioIM>(); }

void Cube_Movement::start() { Audio_Object = scene().find("Script_Holder")->get_component<AudioIM>(); }

void Cube_Movement::update() {
    const platform::Input& input = engine().input();
    for (const KeyStep& step : kKeySteps) {
        // The keys are not exclusive: W and D pressed in the same frame make one diagonal move,
        // while W and S cancel out.
        if (!input.get_key_down(step.key)) continue;
        // The axis is turned by the block's current rotation before the move in world space, so W
        // follows the way the block faces.
        const platform::Vec3 world_axis = transform().rotation().rotate(step.local_axis);
        transform().translate_world(world_axis * kStep);
    }
}

void Cube_Movement::on_trigger_enter(platform::Collider& other) {
    platform::GameObject& goal = other.game_object();
    if (!goal.compare_tag(kGoalTag)) return;
    Audio_Object->playCompleteSound();
    platform::KeyValueStore& store = engine().store();
    // The count grows only when the level chosen on the selection screen equals it: with 10
    // stored, finishing level 10 stores 11 and finishing level 4 changes nothing.
    if (StaticVariables::MaxLevels == store.get_int(StoredKeys::Level_To_Load)) {
        store.set_int(StoredKeys::Level_To_Load, Wrapping::add(store.get_int(StoredKeys::Level_To_Load), 1));
    }
    // Each goal counts once.
    goal.set_tag(kSpentGoalTag);
    start_sequence(Wait_For_Sound());
    // Both sequences run side by side, so the scene changes 4 seconds after the touch, not 4.2.
    start_sequence(Load_Level_Selection());
}

void Cube_Movement::load_Next_Leve() {
    platform::KeyValueStore& store = engine().store();
    store.set_int(StoredKeys::LevelNumber, Wrapping::add(store.get_int(StoredKeys::LevelNumber), kLevelNumberStep));
    engine().scenes().load_scene(SceneNames::Level_Selection);
}

platform::Sequence Cube_Movement::Wait_For_Sound() { co_await platform::wait_seconds(0.2); }

platform::Sequence Cube_Movement::Load_Level_Selection() {
    co_await platform::wait_seconds(4.0);
    engine().scenes().load_scene(SceneNames::Level_Selection_Scene);
}
