#pragma once
// AtlasSpriteSource answers the UI kit's sprite lookups from the AtlasLibrary. A name an atlas
// lacks (or a missing atlas) is answered with a placeholder, logged once, so the gap shows on
// screen instead of leaving it blank; a sprite with no name shows nothing. The app installs one
// for its whole run.
// Use: AtlasSpriteSource source; SpriteSource::SetCurrent(&source);

#include <map>
#include <string>

#include "engine/ui/SpriteSource.h"

namespace engine {

class AtlasLibrary;
struct SpriteForm;

class AtlasSpriteSource final : public SpriteSource {
  public:
    explicit AtlasSpriteSource(AtlasLibrary& library);
    ~AtlasSpriteSource() override;

    [[nodiscard]] const SpriteInfo* Find(std::string_view atlas, std::string_view sprite) override;
    [[nodiscard]] static SpriteInfo ToInfo(const SpriteForm& form);
    // Forgets the converted forms (after the atlas library's cache was cleared).
    void ClearCache() { infos_.clear(); }

  private:
    AtlasLibrary& library_;
    std::map<std::string, SpriteInfo, std::less<>> infos_;
};

}  // namespace engine
