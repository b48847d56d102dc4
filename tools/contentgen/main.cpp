// contentgen: measures and writes a content pack's stage files from its recipe, then loads and
// validates the whole pack, so a stage the server would refuse never gets checked in.
// Use: contentgen tools/contentgen/recipe.json resources/server/play          (plays every stage)
//      contentgen --again tools/contentgen/recipe.json resources/server/play  (from measured.json)
//      contentgen --stage 2 tools/contentgen/recipe.json resources/server/play  (measures one stage)
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "server/content/ContentPack.h"
#include "tools/contentgen/StageGenerator.h"

namespace {

// A file that is missing or holds malformed JSON comes back as a discarded value, because parse is
// called with exceptions turned off.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Prints one error per line to stderr and gives exit status 1, which keeps failed work apart from
// the 2 returned for wrong arguments.
int Fail(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    // The flag counts only with exactly three arguments after the program name; it then moves the
    // recipe from argv[1] to argv[2] and the pack from argv[2] to argv[3].
    const bool again = argc == 4 && std::strcmp(argv[1], "--again") == 0;
    // This mode returns before any file is written: the pack's measured.json is only read, and the
    // result goes to stdout as one line of JSON.
    if (argc == 5 && std::strcmp(argv[1], "--stage") == 0) {
        std::vector<std::string> errors;
        const auto m = contentgen::StageGenerator::MeasureStage(
            ReadJson(argv[3]), ReadJson(std::filesystem::path(argv[4]) / "measured.json"), std::atoi(argv[2]),
            errors);
        if (!errors.empty()) return Fail(errors);
        std::printf("%s\n", m.dump().c_str());
        return 0;
    }
    if (argc != 3 && !again) {
        std::fputs(
            "usage: contentgen [--again] RECIPE.json PACK_FOLDER | contentgen --stage N RECIPE.json "
            "PACK_FOLDER\n",
            stderr);
        return 2;
    }
    const nlohmann::json recipe = ReadJson(argv[again ? 2 : 1]);
    const std::filesystem::path pack = argv[again ? 3 : 2];
    std::vector<std::string> errors;
    // Progress goes to stderr, so stdout carries just the summary and table. With --again nothing
    // is played and errors is still empty at the check below.
    const nlohmann::json measured =
        again ? ReadJson(pack / "measured.json")
              : contentgen::StageGenerator::Measure(recipe, errors, [](const std::string& line) {
                    std::fprintf(stderr, "%s\n", line.c_str());
                });
    if (!errors.empty()) return Fail(errors);
    const auto files = contentgen::StageGenerator::Generate(recipe, measured, errors);
    if (!errors.empty()) return Fail(errors);
    // measured.json is among these files, so a later --again run can read it. Binary mode keeps
    // newlines untranslated, so the bytes match on every platform. Each temporary stream closes at
    // the end of its statement, before Load reads the folder.
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories((pack / name).parent_path());
        std::ofstream(pack / name, std::ios::binary | std::ios::trunc) << text;
    }
    // Validation reads the pack back from disk, so when it fails the new files are already in
    // place.
    const auto loaded = server::ContentPack::Load(pack);
    if (!loaded.pack) return Fail(loaded.errors);
    std::printf("contentgen: %zu files written; the pack validates (%zu stages)\n", files.size(),
                loaded.pack->Stages().size());
    // The per-world table of what the bot measured.
    const nlohmann::json doc = nlohmann::json::parse(files.at("measured.json"));
    std::printf(
        "| world | introduced | goal kinds | clear rate min/median/max | median need / mean limit |\n"
        "|---|---|---|---|---|\n");
    // doc is const, so operator[] cannot add a missing key: every key read in this loop must be
    // present in the document.
    for (const auto& w : doc["worlds"]) {
        std::string introduced, kinds;
        for (const auto& f : w["introduced"])
            introduced += (introduced.empty() ? "" : ", ") + f.get<std::string>();
        for (const auto& k : w["goalKinds"]) kinds += (kinds.empty() ? "" : ", ") + k.dump();
        // rate holds minimum, median and maximum in that order, as whole percents: [40, 55, 70]
        // prints as 40/55/70%.
        std::printf("| %d | %s | %s | %d/%d/%d%% | %d / %d |\n", w["world"].get<int>(), introduced.c_str(),
                    kinds.c_str(), w["rate"][0].get<int>(), w["rate"][1].get<int>(), w["rate"][2].get<int>(),
                    w["medianNeed"].get<int>(), w["limit"].get<int>());
    }
    return 0;
}
