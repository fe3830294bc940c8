#include "desktop/SoundSynth.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/audio/ClipBank.h"

namespace {

constexpr int kRate = 22050;

platform::AudioClipPtr tone(const std::string& name, double seconds, double freq, double decay) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = name;
    clip->sample_rate = kRate;
    const auto n = static_cast<std::size_t>(seconds * kRate);
    clip->samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = decay > 0 ? std::exp(-t * decay) : 1.0;
        clip->samples[i] = static_cast<float>(0.5 * env * std::sin(2.0 * std::numbers::pi * freq * t));
    }
    return clip;
}

}  // namespace

void synthesize_game_clips(platform::ClipBank& bank) {
    bank.add(tone("bgMusic", 8.0, 440.0, 0.0));
    bank.add(tone("bgWater", 4.0, 180.0, 0.0));
    bank.add(tone("bghooting", 3.0, 520.0, 0.0));
    bank.add(tone("buttonClick", 0.08, 1200.0, 40.0));
    bank.add(tone("horn", 0.6, 330.0, 2.0));
    bank.add(tone("Failed", 1.2, 220.0, 2.0));
    bank.add(tone("Complete", 1.2, 660.0, 2.0));
    bank.add(tone("woodenclip", 0.3, 300.0, 15.0));
    bank.add(tone("StreetLightsClip", 0.4, 900.0, 10.0));
    bank.add(tone("BarrelClip", 0.4, 120.0, 10.0));
    bank.add(tone("MetalFenceClip", 0.4, 1500.0, 10.0));
    bank.add(tone("MailBoxClip", 0.4, 700.0, 10.0));
    bank.add(tone("BrickWallCollisionClip", 0.4, 90.0, 10.0));
    bank.add(tone("Loading_Sound", 2.0, 600.0, 0.0));
}
