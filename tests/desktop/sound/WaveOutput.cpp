/*
 * Makes OpenAL Soft record to a file in a temporary directory and gives tests the recording. The
 * environment's set-up writes the configuration; a test then opens a device, runs frames paced by
 * the clock while the file grows, and closes the device to read the result.
 */
#include "WaveOutput.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "desktop/sound/OpenAlAudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"

namespace fs = std::filesystem;

// The process id keeps test programs that run at the same time out of each other's files.
fs::path WaveOutput::dir() { return fs::temp_directory_path() / ("funpark-openal-" + std::to_string(::getpid())); }
fs::path WaveOutput::wav() { return dir() / "out.wav"; }

// The counting in samples_written and the checks in close_and_read rely on the mono, float32 and
// 22050 Hz set here; change them together.
void WaveOutput::SetUp() {
    fs::create_directories(dir());
    std::ofstream(dir() / "alsoft.conf") << "[general]\n"
                                            "drivers = wave\n"
                                            "channels = mono\n"
                                            "sample-type = float32\n"
                                            "frequency = 22050\n"
                                            "dither = false\n"
                                            "[wave]\n"
                                            "file = "
                                         << wav().string() << "\n";
    ::setenv("ALSOFT_CONF", (dir() / "alsoft.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
}

void WaveOutput::TearDown() { fs::remove_all(dir()); }

bool WaveOutput::open_on(platform::Engine& engine) {
    auto device = OpenAlAudioDevice::open();
    EXPECT_TRUE(device.ok()) << device.error();
    if (!device) return false;
    engine.audio().set_device(std::move(*device));
    return true;
}

// Judged from the file's size at 4 bytes a sample: 88300 bytes count as 22050 samples, one second.
std::size_t WaveOutput::samples_written() {
    std::error_code ignored;
    const std::uintmax_t bytes = fs::file_size(wav(), ignored);
    constexpr std::uintmax_t kHeader = 100;  // about; the header is written first
    return bytes > kHeader ? static_cast<std::size_t>((bytes - kHeader) / 4) : 0;
}

long long WaveOutput::now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Each frame is due at a time counted from the start, not from the frame before, so small delays
// do not add up: frame 59 ends one second after the start. A late frame does not sleep at all.
void WaveOutput::frame_in_real_time(platform::Engine& engine, long long frame, long long start_ns) {
    engine.frame(1.0f / 60);
    const long long due = start_ns + (frame + 1) * 1'000'000'000LL / 60;
    const long long wait = due - now_ns();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
}

WaveFile WaveOutput::close_and_read(platform::Engine& engine) {
    // Must come before the read, as the file is not finished until the device closes.
    engine.audio().set_device(nullptr);
    std::string error;
    WaveFile wave = WaveFile::read(wav().string(), &error);
    EXPECT_EQ(error, "");
    // Channels and rate that differ would mean the configuration from SetUp was not the one used.
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.sample_rate, 22050);
    return wave;
}
