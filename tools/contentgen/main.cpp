// contentgen: writes a content pack's stage files from its recipe, then loads and validates the
// whole pack, so a stage the server would refuse never gets checked in.
// Use: contentgen tools/contentgen/recipe.json resources/server/play
#include <cstdio>
#include <fstream>

#include "server/content/ContentPack.h"
#include "tools/contentgen/StageGenerator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: contentgen RECIPE.json PACK_FOLDER\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    const nlohmann::json recipe = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> errors;
    const auto files = contentgen::StageGenerator::Generate(recipe, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    const std::filesystem::path pack = argv[2];
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories((pack / name).parent_path());
        std::ofstream(pack / name, std::ios::binary | std::ios::trunc) << text;
    }
    const auto loaded = server::ContentPack::Load(pack);
    for (const std::string& e : loaded.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!loaded.pack) return 1;
    std::printf("contentgen: %zu stage files written; the pack validates (%zu stages)\n", files.size(),
                loaded.pack->Stages().size());
    return 0;
}
