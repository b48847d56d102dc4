#pragma once
// StageGenerator turns the recipe (a seed, per world its coins and the band of clear rates it
// wants, and the order in which the board's features are introduced) into the stage files of a
// content pack, one per world of twenty stages. Difficulty is measured, not guessed: Measure
// draws candidate stages, has the seeded player bot play each many times and keeps the first
// candidate whose clear rate at its turn (or second) limit lies in the world's band; the limit,
// the star thresholds and the coins follow from those runs. The choices and the rates are the
// measured document, written beside the pack; Generate makes the same bytes again from the
// recipe and that document without playing, so the checked-in files are regenerated and compared.
// Use: auto measured = StageGenerator::Measure(recipe, errors, log);
//      auto files = StageGenerator::Generate(recipe, measured, errors);  // files["stages/world_01.json"]

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/content/ContentTypes.h"

namespace contentgen {

// One feature of the board as the recipe names it, and what in a stage shows it is used.
struct FeatureUse {
    std::string name;
    std::vector<std::pair<int, std::vector<int>>> layerValues;  // level-design layer, values
    std::vector<int> disturbs;                                  // any one of them
    std::vector<int> goals;
    bool timed = false;
};

class StageGenerator {
  public:
    // The stage files (name relative to the pack -> text) and the measured document
    // ("measured.json"), from the recipe and the choices already measured.
    [[nodiscard]] static std::map<std::string, std::string> Generate(const nlohmann::json& recipe,
                                                                     const nlohmann::json& measured,
                                                                     std::vector<std::string>& errors);
    // Plays candidates of every stage and chooses among them; progress lines go to `log`.
    [[nodiscard]] static nlohmann::json Measure(const nlohmann::json& recipe,
                                                std::vector<std::string>& errors,
                                                const std::function<void(const std::string&)>& log = {});
    // The same for one stage only, after the stages before it as `measured` chose them, for a
    // check that the measurement reproduces.
    [[nodiscard]] static nlohmann::json MeasureStage(const nlohmann::json& recipe,
                                                     const nlohmann::json& measured, int index,
                                                     std::vector<std::string>& errors);
    // What each feature the generator knows places, for the check that the pack uses them all.
    [[nodiscard]] static std::vector<FeatureUse> Features();
    [[nodiscard]] static bool Uses(const FeatureUse& feature, const server::StageDef& stage);
};

}  // namespace contentgen
