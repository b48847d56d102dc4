#pragma once
// StageGenerator turns the recipe (a seed and, per world, the features it introduces and its
// difficulty) into the stage files of a content pack, one per world of twenty stages. The same
// recipe always gives the same bytes, so the checked-in files are regenerated and compared.
// Use: auto files = StageGenerator::Generate(recipe); files["stages/world_01.json"] is the text.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace contentgen {

class StageGenerator {
  public:
    // File name (relative to the pack) -> file text; faults of the recipe in `errors`.
    [[nodiscard]] static std::map<std::string, std::string> Generate(const nlohmann::json& recipe,
                                                                     std::vector<std::string>& errors);
};

}  // namespace contentgen
