#pragma once
// The text keys a screen's template puts on its labels ("LabelTextKey" components), for the
// tests that check every key has a row in both language tables.
// Use: EXPECT_TRUE(AddTemplateTextKeys("Menu/Menu_Option", keys));

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/json/Json.h"

namespace game {

// A JSON file read whole; none when it is missing or no JSON.
inline std::optional<engine::OrderedJson> ReadJsonFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::Parse(text.str());
}

inline void CollectTextKeys(const engine::OrderedJson& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        if (node.contains("type") && node["type"] == "LabelTextKey" && node.contains("key"))
            keys.insert(node["key"].get<std::string>());
        for (const auto& [name, child] : node.items()) CollectTextKeys(child, keys);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectTextKeys(child, keys);
    }
}

// Adds the keys of the template under resources/Prefabs (the path without ".json"); false when
// the template cannot be read.
inline bool AddTemplateTextKeys(const std::string& prefab, std::set<std::string>& keys) {
    const auto json = ReadJsonFile(std::string(GAME_RESOURCE_DIR) + "/Prefabs/" + prefab + ".json");
    if (!json) return false;
    CollectTextKeys(*json, keys);
    return true;
}

}  // namespace game
