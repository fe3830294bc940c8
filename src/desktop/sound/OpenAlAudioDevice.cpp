#include "desktop/sound/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace {

struct Buffer {
    platform::AudioClipPtr clip;  // held so that its address is never reused for another clip
    ALuint id = 0;
};

struct Voice {
    ALuint source = 0;
    const platform::AudioClip* clip = nullptr;
    int play_count = -1;  // the start this voice is playing
    bool loop = false;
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
    std::unordered_map<const platform::AudioClip*, Buffer> buffers;
    std::unordered_map<const platform::AudioSource*, Voice> voices;
    std::vector<ALuint> spare_sources;
    bool warned = false;
    // The play heads move exactly as headless, whatever the card does.
    platform::NullAudioDevice heads;

    ~Impl() {
        for (auto& [source, voice] : voices) spare_sources.push_back(voice.source);
        voices.clear();
        // One source a call: the browser's OpenAL fails on the array forms.
        for (ALuint source : spare_sources) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
        buffers.clear();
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

    ALuint buffer_for(const platform::AudioClipPtr& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.id;
        std::vector<std::int16_t> pcm(clip->samples.size());
        std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float x) {
            return static_cast<std::int16_t>(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        });
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip->sample_rate);
        if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
            warn_once("clip '" + clip->name + "' could not be handed to OpenAL (error " + std::to_string(e) + ")");
            if (id != 0) alDeleteBuffers(1, &id);
            return 0;
        }
        buffers.emplace(clip.get(), Buffer{clip, id});
        return id;
    }

    ALuint new_source() {
        if (!spare_sources.empty()) {
            const ALuint s = spare_sources.back();
            spare_sources.pop_back();
            return s;
        }
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
            warn_once("no more OpenAL sources (error " + std::to_string(e) + ")");
            return 0;
        }
        // Not placed in the world: every sound is heard as it is.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        return s;
    }

    void release(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        spare_sources.push_back(voice.source);
    }

    // The listener's volume is put into each source's gain, not OpenAL's
    // listener gain, so that a source heard when muted still sounds at 0.
    void sync(platform::AudioSource& s, float listener_volume) {
        if (!s.clip || s.clip->samples.empty()) return;
        auto [it, fresh] = voices.try_emplace(&s);
        Voice& voice = it->second;
        if (fresh) {
            voice.source = new_source();
            if (voice.source == 0) {
                voices.erase(it);
                return;
            }
        }
        voice.seen = true;
        if (voice.clip != s.clip.get() || voice.play_count != s.play_count()) {
            const ALuint buffer = buffer_for(s.clip);
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(voice.source, AL_SAMPLE_OFFSET, static_cast<ALint>(s.position_samples()));
            voice.clip = s.clip.get();
            voice.play_count = s.play_count();
            set_loop(voice, s.loop);
            set_gain(voice, s.gain(listener_volume));
            set_pitch(voice, s.playback_rate());
            if (buffer != 0) alSourcePlay(voice.source);
        }
        // The game may change these while the sound plays.
        if (voice.loop != s.loop) set_loop(voice, s.loop);
        if (voice.gain != s.gain(listener_volume)) set_gain(voice, s.gain(listener_volume));
        if (voice.pitch != s.playback_rate()) set_pitch(voice, s.playback_rate());
    }

    static void set_loop(Voice& voice, bool loop) {
        voice.loop = loop;
        alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    static void set_gain(Voice& voice, float gain) {
        voice.gain = gain;
        alSourcef(voice.source, AL_GAIN, std::max(0.0f, gain));
    }
    static void set_pitch(Voice& voice, float pitch) {
        voice.pitch = pitch;
        alSourcef(voice.source, AL_PITCH, pitch);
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
    for (platform::AudioSource* s : playing) m.sync(*s, listener_volume);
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
std::size_t OpenAlAudioDevice::buffers() const { return impl_->buffers.size(); }

platform::Expected<std::unique_ptr<platform::AudioDevice>> make_openal_audio_device() {
    platform::Expected<std::unique_ptr<OpenAlAudioDevice>> device = OpenAlAudioDevice::open();
    if (!device) return device.failure();
    return std::unique_ptr<platform::AudioDevice>(std::move(*device));
}
