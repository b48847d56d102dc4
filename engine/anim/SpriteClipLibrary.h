#pragma once
// SpriteClipLibrary is a parsed sprite-clip file: named clips of atlas sprite frames with a
// frame rate and a wrap mode. Loaded once through AnimDataCache and shared by every animator
// that plays from it; immutable after loading.
//
// File format ("Clips/<name>.json"):
//   { "atlas": "Board",
//     "clips": { "Ice_Stand_Low": { "fps": 8, "wrap": "Loop", "frames": ["Ice_Low_0", "Ice_Low_1"] },
//                "None": { "frames": [] } } }
// Use: if (const SpriteClip* clip = library->Find("Ice_Stand_Low")) ...

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Loop repeats; Once stops on the last frame and completes; PingPong runs forth and back for
// ever; Single shows the first frame and stays.
enum class ClipWrapMode { Loop, Once, PingPong, Single };

struct SpriteClip {
    // The fastest rate a clip file may give; a faster one (or none) reads as 30.
    static constexpr float kMaxFps = 1000;

    std::string name;
    std::string atlas;
    std::vector<std::string> frames;  // sprite names; an empty clip shows nothing
    float fps = 30;
    ClipWrapMode wrap = ClipWrapMode::Loop;

    // Seconds one pass through the frames takes.
    [[nodiscard]] float Length() const {
        return frames.empty() ? 0 : static_cast<float>(frames.size()) / fps;
    }
};

class SpriteClipLibrary {
  public:
    // Parses a clip file; logs "sprite clips <source>: <fault>" and gives none when malformed.
    static std::shared_ptr<const SpriteClipLibrary> Parse(const nlohmann::ordered_json& json,
                                                          const std::string& source);

    [[nodiscard]] const SpriteClip* Find(std::string_view clip) const;
    [[nodiscard]] const std::string& Source() const { return source_; }
    [[nodiscard]] size_t Count() const { return clips_.size(); }

  private:
    std::string source_;
    std::map<std::string, SpriteClip, std::less<>> clips_;
};

}  // namespace engine
