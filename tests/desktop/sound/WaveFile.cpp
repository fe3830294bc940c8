/*
 * Reads a whole WAV file into memory and turns its sound into floats. After the RIFF and WAVE
 * marks it walks the chunks from byte 12: the format chunk sets the channels, rate and sample
 * width, and the first data chunk is decoded with them and ends the walk. The format must
 * therefore come before the data.
 */
#include "WaveFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Least significant byte first, whatever the machine's own order: 22 56 00 00 in hex is 0x5622, or
// 22050. The casts come before the shifts so that a high top byte does not run into an int's sign.
std::uint32_t u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

// The error is written on failure and otherwise left alone, so callers pass in an empty string. A
// file that cannot be opened reads as 0 bytes and fails the first check.
WaveFile WaveFile::read(const std::string& path, std::string* error) {
    WaveFile out;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        *error = path + ": not a WAV file (" + std::to_string(bytes.size()) + " bytes)";
        return out;
    }
    int bits = 0;
    bool is_float = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        std::size_t size = u32(chunk + 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            const std::uint16_t tag = u16(bytes.data() + body);
            out.channels = u16(bytes.data() + body + 2);
            out.sample_rate = static_cast<int>(u32(bytes.data() + body + 4));
            bits = u16(bytes.data() + body + 14);
            // 3 = float; 0xFFFE = extensible, whose sub-format starts with the same code.
            is_float = tag == 3 || (tag == 0xFFFE && body + 26 <= bytes.size() && u16(bytes.data() + body + 24) == 3);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A writer that was not closed leaves the size unset: take the rest.
            if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
            const std::size_t width = static_cast<std::size_t>(bits / 8);
            // The width is still 0 when no format chunk came first, and the error below is then
            // reported.
            if (width == 0) break;
            for (std::size_t i = body; i + width <= body + size; i += width) {
                if (is_float && width == 4) {
                    float v;
                    std::memcpy(&v, bytes.data() + i, 4);
                    out.samples.push_back(v);
                } else if (width == 2) {
                    // The signed cast restores negative values: 0x8000 becomes -1 and 0x4000
                    // becomes 0.5.
                    out.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(bytes.data() + i))) / 32768.0f);
                } else if (width == 1) {
                    // 8-bit samples are unsigned with silence at 128, so 0 becomes -1.
                    out.samples.push_back((static_cast<float>(bytes[i]) - 128.0f) / 128.0f);
                }
            }
            return out;
        }
        // Chunks start on even offsets: a body of 5 bytes is followed by one byte of padding.
        pos = body + size + (size & 1);
    }
    *error = path + ": no sample data found";
    return out;
}
