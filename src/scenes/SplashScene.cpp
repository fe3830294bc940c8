#include "scenes/SplashScene.h"

#include "frontend/Splash_To_Main_Script.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "state/StoredKeys.h"
#include "state/Volumes.h"

namespace {

// A short hello as the logo shows. The splash applies no setting of its
// own, so the jingle keeps quiet by itself when the player has turned the
// sound off ("Sound_Value" 1).
void add_jingle(platform::Scene& scene) {
    auto& jingle = scene.create("Splash_Jingle").add_component<platform::AudioSource>();
    jingle.clip = scene.engine().clips().get("Splash_Jingle");
    jingle.play_on_awake = scene.engine().store().get_int(StoredKeys::Sound_Value) != 1;
    // A tune: it plays at the music's volume, which the splash is the first to apply.
    jingle.group = platform::AudioGroup::Music;
    Volumes::apply(scene.engine().store(), scene.engine().audio());
}

}  // namespace

void build_splash_scene(platform::Scene& scene) {
    using namespace SceneKit;
    scene.create("Main Camera").add_component<platform::Camera>();
    platform::GameObject& ui = canvas(scene, "Splash_Canvas");
    panel(scene, ui, "Background", {0, 0, 1920, 1080}, colours::sky);
    platform::Image& logo = image(scene, ui, "Logo", {660, 240, 600, 420}, colours::yellow);
    logo.kind = platform::ImageKind::Logo;
    text(scene, ui, "Title", {460, 680, 1000, 160}, "funpark", 140.0f, colours::white);
    text(scene, ui, "Subtitle", {460, 840, 1000, 80}, "Loading the park...", 48.0f, colours::white);
    scene.create("Splash_Script").add_component<Splash_To_Main_Script>();
    add_jingle(scene);
}
