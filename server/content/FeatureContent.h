#pragma once
// FeatureContent reads the pack files of the account features into a ContentPack being loaded:
// the card tables and draw pool (cards), the magic-ball levels (balls), the achievement
// definitions (achievements), the 20 attendance rewards (attendance) and the coupons (coupons).
// Each file is optional in the manifest; a pack without one offers nothing of that feature.
// Faults are added to the loader's error list with the file and record named.
// Use: FeatureContent::Read(pack, manifest, document, errors);

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace server {

class ContentPack;

class FeatureContent {
  public:
    // The manifest keys naming the files read here.
    static const std::vector<const char*>& ManifestKeys();
    // `document` finds a file named by the manifest (nullptr, with an error noted, when missing).
    static void Read(ContentPack& pack, const nlohmann::json& manifest,
                     const std::function<const nlohmann::json*(const std::string&)>& document,
                     std::vector<std::string>& errors);
    // What the validator checks of these parts, after the catalogue is known.
    [[nodiscard]] static std::vector<std::string> Validate(const ContentPack& pack);
};

}  // namespace server
