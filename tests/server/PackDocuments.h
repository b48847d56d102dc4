#pragma once
// PackDocuments reads a content pack's folder into its manifest and files, so a test can change
// or add a file and build the pack from memory (ContentPack::FromDocuments). Test code only.
// Use: PackDocuments d(TinyPack()); d.files["bots.json"] = ...; d.manifest["bots"] = "bots.json"; d.Build();

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/content/ContentPack.h"

namespace server::test {

struct PackDocuments {
    nlohmann::json manifest;
    std::map<std::string, nlohmann::json> files;

    explicit PackDocuments(const std::filesystem::path& folder) {
        manifest = Read(folder / "content.json");
        for (auto it = manifest.begin(); it != manifest.end(); ++it) {
            if (it.value().is_string() && it.value().get<std::string>().ends_with(".json"))
                files[it.value().get<std::string>()] = Read(folder / it.value().get<std::string>());
            if (it.value().is_array())
                for (const auto& name : it.value())
                    if (name.is_string())
                        files[name.get<std::string>()] = Read(folder / name.get<std::string>());
        }
    }

    [[nodiscard]] std::shared_ptr<const ContentPack> Build() const {
        ContentPack::LoadResult loaded = ContentPack::FromDocuments(manifest, files);
        for (const std::string& e : loaded.errors) ADD_FAILURE() << e;
        return loaded.pack;
    }

    static nlohmann::json Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }
};

}  // namespace server::test
