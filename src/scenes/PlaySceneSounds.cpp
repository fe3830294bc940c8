// The rides' own sounds: the car's engine, the pendulum swing's creak at each
// end of its swing, the chain swing's creak as it goes round and the horses'
// gallop. Each is a voice on an object of its own under its ride, heard
// while someone rides it and it moves.
#include <string>

#include "gameplay/EngineSound.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/RideSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/movement/CarController.h"
#include "scenes/PlayParts.h"

namespace {

using platform::GameObject;

// The first object so named, or null (the scene check then reports the
// reference left unset).
GameObject* named(PlayParts& p, const std::string& name) {
    const auto found = p.scene.find_all_named(name);
    return found.empty() ? nullptr : found.front();
}

platform::AudioSource& voice(GameObject& holder, const std::string& clip) {
    auto& source = holder.add_component<platform::AudioSource>();
    source.clip = holder.scene().engine().clips().get(clip);
    return source;
}

void add_engine(PlayParts& p) {
    GameObject& holder = p.scene.create("Engine_Sound", p.car);
    voice(holder, "Car_Engine").loop = true;
    holder.add_component<EngineSound>().Car = p.car->get_component<platform::CarController>();
}

void add_ride_sound(PlayParts& p, const std::string& name, const std::string& ride, const std::string& clip,
                    RideSound::Kind kind, GameObject* rider_view, const std::string& moving_part) {
    GameObject& holder = p.scene.create(name, named(p, ride));
    voice(holder, clip);
    auto& sound = holder.add_component<RideSound>();
    sound.kind = kind;
    sound.Rider_View = rider_view;
    sound.Moving_Part = named(p, moving_part);
}

}  // namespace

void build_play_sounds(PlayParts& p) {
    Game_Play_IM& gm = *p.gm;
    add_engine(p);
    add_ride_sound(p, "Swing_Creak_Sound", "Pendulum_Swing", "Swing_Creak", RideSound::Kind::Turns,
                   gm.Peeng_Camera.get(), "Swing_Seat");
    add_ride_sound(p, "Chair_Swing_Creak_Sound", "Horizontal_Swing", "Swing_Creak", RideSound::Kind::Beats,
                   gm.H_Jhola_Camera.get(), "Swing_Top");
    add_ride_sound(p, "Gallop_Sound", "Horse_Ride", "Horse_Gallop", RideSound::Kind::Loop,
                   gm.Ghora_Jhoola_Camera.get(), "Carousel");
}
