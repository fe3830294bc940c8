#include "desktop/sound/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <span>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace {

// Each voice streams its clip through a few small buffers of its own, so a
// clip is kept once, in the game's 16 bits, however many sources play it:
// the card's side holds a moment of each sound, never a copy of the tune.
constexpr auto kQueue = static_cast<int>(OpenAlAudioDevice::kQueueBuffers);
constexpr std::size_t kChunk = 4096;  // samples a buffer: about 0.19 s, 0.74 s queued at pitch 1
// A sound that could not start on time (its clip was still being made)
// comes in from where its play head is by then: a loop fades in over this
// long, the music among them, and a one-shot over a few milliseconds, so
// that neither starts with a click.
constexpr double kLateLoopFade = 1.5;
constexpr double kLateShotFade = 0.005;

struct Voice {
    ALuint source = 0;
    ALuint buffers[kQueue] = {};
    platform::AudioClipPtr clip;  // held while it plays
    int play_count = -1;          // the start this voice is playing
    bool started = false;         // the clip's samples are on their way to the card
    bool late = false;            // it starts after its play head moved
    std::size_t next = 0;         // the clip's next sample to queue
    int queued = 0;
    double fade = 1.0;            // how far in a late start is, 0..1
    double fade_seconds = 0.0;
    float gain = -1.0f;
    float pitch = -1.0f;
    bool seen = false;
};

#if defined(__linux__)
// What ALSA calls with each of its complaints, in place of its own printer.
void drop_alsa_message(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                       const char* /*format*/, ...) {}
#endif

}  // namespace

// On a machine without a sound card, OpenAL Soft and the ALSA library it
// loads print a dozen lines of their own to stderr for the one fact that
// there is no output; the game says it once, in its own log. A developer who
// sets ALSOFT_LOGLEVEL sees every line of both, as without the game.
void quiet_sound_libraries() {
#if defined(__linux__)
    static bool done = false;
    if (done) return;
    done = true;
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
    // Read by OpenAL Soft at its first call, which has not happened yet.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    using Printer = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetPrinter = int (*)(Printer);
    // Kept loaded for good: OpenAL opens this same library, so it shares the
    // printer set here. A machine without ALSA has nothing to quiet.
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        if (auto set = reinterpret_cast<SetPrinter>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
            set(&drop_alsa_message);
        }
    }
#endif
}

struct OpenAlAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<const platform::AudioSource*, Voice> voices;
    std::vector<Voice> spare;  // sources and buffers made already, for the next voice
    bool warned = false;
    // The play heads move exactly as headless, whatever the card does.
    platform::NullAudioDevice heads;

    ~Impl() {
        for (auto& [source, voice] : voices) spare.push_back(std::move(voice));
        voices.clear();
        // One name a call: the browser's OpenAL fails on the array forms.
        for (Voice& voice : spare) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            alDeleteSources(1, &voice.source);
            for (ALuint& b : voice.buffers) alDeleteBuffers(1, &b);
        }
        if (context != nullptr) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
    }

    void warn_once(const std::string& what) {
        if (warned) return;
        warned = true;
        platform::log_error("Sound: " + what + "; some sounds stay silent");
    }

    // A voice's source and buffers: a spare one, or new. False when OpenAL has no more.
    bool make_voice(Voice& voice) {
        if (!spare.empty()) {
            voice = std::move(spare.back());
            spare.pop_back();
            return true;
        }
        alGetError();
        alGenSources(1, &voice.source);
        for (ALuint& b : voice.buffers) alGenBuffers(1, &b);
        if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
            warn_once("no more OpenAL sources or buffers (error " + std::to_string(e) + ")");
            if (voice.source != 0) alDeleteSources(1, &voice.source);
            for (ALuint& b : voice.buffers) {
                if (b != 0) alDeleteBuffers(1, &b);
            }
            return false;
        }
        // Not placed in the world: every sound is heard as it is.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
        return true;
    }

    // Stops the source and takes back every buffer it holds.
    static void silence(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.queued = 0;
        voice.started = false;
    }

    void release(Voice& voice) {
        silence(voice);
        voice.clip = nullptr;
        voice.play_count = -1;
        voice.gain = voice.pitch = -1.0f;
        spare.push_back(std::move(voice));
    }

    // Hands the card the clip's next chunk in `buffer`; false when a one-shot has none left.
    static bool queue_next(Voice& voice, ALuint buffer, bool loop) {
        const std::span<const std::int16_t> samples = voice.clip->samples();
        if (voice.next >= samples.size()) {
            if (!loop) return false;
            voice.next = 0;
        }
        const std::size_t count = std::min(kChunk, samples.size() - voice.next);
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data() + voice.next,
                     static_cast<ALsizei>(count * sizeof(std::int16_t)), voice.clip->sample_rate);
        alSourceQueueBuffers(voice.source, 1, &buffer);
        voice.next += count;
        ++voice.queued;
        return true;
    }

    // Starts the clip from the play head, once its samples are there.
    void start(Voice& voice, const platform::AudioSource& s) {
        voice.next = s.position_samples() % voice.clip->length();
        voice.fade = voice.late ? 0.0 : 1.0;
        voice.fade_seconds = s.loop ? kLateLoopFade : kLateShotFade;
        voice.gain = -1.0f;
        for (ALuint buffer : voice.buffers) {
            if (!queue_next(voice, buffer, s.loop)) break;
        }
        voice.started = true;
        alSourcePlay(voice.source);
    }

    // Refills the buffers the card has played; starts the source again
    // should it have run dry (a long stall of the frames).
    static void feed(Voice& voice, bool loop) {
        ALint done = 0;
        alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &done);
        for (; done > 0; --done) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(voice.source, 1, &buffer);
            --voice.queued;
            queue_next(voice, buffer, loop);
        }
        ALint state = AL_PLAYING;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && voice.queued > 0) alSourcePlay(voice.source);
    }

    // The listener's volume is put into each source's gain, not OpenAL's
    // listener gain, so that a source heard when muted still sounds at 0.
    void sync(platform::AudioSource& s, float listener_volume, double dt) {
        if (!s.clip || s.clip->length() == 0) return;
        auto [it, fresh] = voices.try_emplace(&s);
        Voice& voice = it->second;
        if (fresh && !make_voice(voice)) {
            voices.erase(it);
            return;
        }
        voice.seen = true;
        if (voice.clip != s.clip || voice.play_count != s.play_count()) {
            silence(voice);
            voice.clip = s.clip;
            voice.play_count = s.play_count();
            voice.late = false;
        }
        if (!voice.started) {
            if (!voice.clip->ready()) {
                voice.late = true;  // heard from wherever its head is once the samples come
                return;
            }
            start(voice, s);
        } else {
            feed(voice, s.loop);
            voice.fade = std::min(1.0, voice.fade + dt / voice.fade_seconds);
        }
        // The game may change these while the sound plays.
        const float gain = std::max(0.0f, s.gain(listener_volume)) * static_cast<float>(voice.fade);
        if (voice.gain != gain) {
            voice.gain = gain;
            alSourcef(voice.source, AL_GAIN, gain);
        }
        if (voice.pitch != s.playback_rate()) {
            voice.pitch = s.playback_rate();
            alSourcef(voice.source, AL_PITCH, voice.pitch);
        }
    }
};

platform::Expected<std::unique_ptr<OpenAlAudioDevice>> OpenAlAudioDevice::open() {
    quiet_sound_libraries();
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (impl->device == nullptr) {
        return platform::Failure{"OpenAL could not open the default audio output; the game plays silently"};
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (impl->context == nullptr || alcMakeContextCurrent(impl->context) == ALC_FALSE) {
        return platform::Failure{"OpenAL could not start the default audio output; the game plays silently"};
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

void OpenAlAudioDevice::update(const std::vector<platform::AudioSource*>& playing, float listener_volume,
                               double dt) {
    Impl& m = *impl_;
    for (auto& [source, voice] : m.voices) voice.seen = false;
    for (platform::AudioSource* s : playing) m.sync(*s, listener_volume, dt);
    // A source that left the mix without a word (it always tells, but a
    // voice must never play on by mistake).
    for (auto it = m.voices.begin(); it != m.voices.end();) {
        if (it->second.seen) {
            ++it;
        } else {
            m.release(it->second);
            it = m.voices.erase(it);
        }
    }
    // Moving the heads may end a clip, which calls forget() for it.
    m.heads.update(playing, listener_volume, dt);
}

void OpenAlAudioDevice::forget(const platform::AudioSource& source) {
    auto it = impl_->voices.find(&source);
    if (it == impl_->voices.end()) return;
    impl_->release(it->second);
    impl_->voices.erase(it);
}

std::size_t OpenAlAudioDevice::voices() const { return impl_->voices.size(); }
std::size_t OpenAlAudioDevice::buffers_queued() const {
    std::size_t queued = 0;
    for (const auto& [source, voice] : impl_->voices) queued += static_cast<std::size_t>(voice.queued);
    return queued;
}

platform::Expected<std::unique_ptr<platform::AudioDevice>> make_openal_audio_device() {
    platform::Expected<std::unique_ptr<OpenAlAudioDevice>> device = OpenAlAudioDevice::open();
    if (!device) return device.failure();
    return std::unique_ptr<platform::AudioDevice>(std::move(*device));
}
