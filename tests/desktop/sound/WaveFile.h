#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The samples of a PCM or float WAV file as written by OpenAL Soft's wave
// writer, all channels interleaved, scaled to -1..1.
struct WaveFile {
    int channels = 0;
    int sample_rate = 0;
    std::vector<float> samples;

    // Empty `samples` and a reason in `error` when the file is not readable.
    static WaveFile read(const std::string& path, std::string* error);
};
