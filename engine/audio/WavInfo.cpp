/*
 * Walks the chunks of a RIFF/WAVE buffer up to the data chunk and keeps the format and byte count,
 * from which DurationSeconds works out the length without decoding a sample.
 */
#include "engine/audio/WavInfo.h"

#include <cstring>

namespace engine {
namespace {

uint32_t Le32(const uint8_t* p) {
    // The top byte is widened first: shifted as an int it could reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

double WavInfo::DurationSeconds() const {
    double bytesPerSecond = static_cast<double>(sampleRate) * channels * (bitsPerSample / 8);
    // 88200 bytes of 44100 Hz 16-bit stereo last 88200 / 176400 = 0.5 s; an unfilled WavInfo gives
    // 0 instead of dividing by zero.
    return bytesPerSecond > 0 ? dataBytes / bytesPerSecond : 0.0;
}

std::optional<WavInfo> WavInfo::Read(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        uint32_t size = Le32(chunk + 4);
        size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            info.channels = Le16(chunk + 10);
            info.sampleRate = static_cast<int>(Le32(chunk + 12));
            info.bitsPerSample = Le16(chunk + 22);
            haveFormat = info.channels > 0 && info.sampleRate > 0 && info.bitsPerSample >= 8;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            // A data chunk cut short (a truncated file) counts only what is there.
            info.dataBytes = static_cast<uint32_t>(std::min<size_t>(size, bytes.size() - body));
            return info;
        }
        // Chunks are padded to an even length that size leaves out: a 5-byte body moves on by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace engine
