#pragma once
// AnimDataCache loads the animation data files (skeletons, sprite clips, animator controllers)
// by logical path, once each, and shares them. A file that is missing or malformed is logged
// once with the file and the fault and answered with nullptr; its users draw placeholders.
// Use: auto clips = AnimDataCache::Main().Clips("Clips/Board");

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonData;
class SpriteClipLibrary;
class AnimatorController;

class AnimDataCache {
  public:
    static AnimDataCache& Main();

    std::shared_ptr<const SkeletonData> Skeleton(std::string_view logicalPath);
    std::shared_ptr<const SpriteClipLibrary> Clips(std::string_view logicalPath);
    std::shared_ptr<const AnimatorController> Controller(std::string_view logicalPath);

    // Registers data from text under a logical path (tests, built-in data); false when malformed.
    bool AddSkeleton(std::string_view logicalPath, std::string_view text);
    bool AddClips(std::string_view logicalPath, std::string_view text);
    bool AddController(std::string_view logicalPath, std::string_view text);

    void ClearCache();

  private:
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
    std::map<std::string, std::shared_ptr<const SpriteClipLibrary>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace engine
