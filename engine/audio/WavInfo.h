#pragma once
// WavInfo reads the header of a RIFF/WAVE file far enough to know its format and length;
// the null backend uses it to time clips it does not play.

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint32_t dataBytes = 0;

    [[nodiscard]] double DurationSeconds() const;
    // Nothing when the bytes are not a PCM WAVE file with a format and a data chunk.
    [[nodiscard]] static std::optional<WavInfo> Read(std::span<const uint8_t> bytes);
};

}  // namespace engine
