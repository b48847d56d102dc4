#pragma once
// AtlasLibrary loads atlas data files ("Atlas/<name>.json" in the resource folder) that give
// each sprite name its drawn form, keeps them, and answers lookups. A missing or malformed
// atlas, or a name an atlas lacks, is logged once and answered with a placeholder form.
//
// File format:
//   { "sprites": { "Button_Green": { "shape": "RoundedRect", "fill": "#3FA34D", "border": "#1E5E28",
//       "borderWidth": 3, "radius": 14, "size": [220, 84], "slice": [20, 20, 20, 20],
//       "glyph": "OK", "glyphColor": "#FFFFFF", "glyphScale": 0.5, "rotation": 0 } } }
// Use: AtlasLibrary::Main().Draw(renderer, "Common", "Button_Green", rect, tint);

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/SpriteForm.h"

namespace engine {

class Atlas {
  public:
    Atlas(std::string name, std::map<std::string, SpriteForm, std::less<>> sprites)
        : name_(std::move(name)), sprites_(std::move(sprites)) {}
    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] const SpriteForm* Find(std::string_view sprite) const;
    [[nodiscard]] size_t Count() const { return sprites_.size(); }

  private:
    std::string name_;
    std::map<std::string, SpriteForm, std::less<>> sprites_;
};

class AtlasLibrary {
  public:
    static AtlasLibrary& Main();

    // The atlas, loaded on first use; nullptr when its file is missing or malformed (logged once).
    const Atlas* Load(std::string_view atlas);
    // Loads every atlas of the resource folder not loaded yet, so that no screen's first frame
    // reads one; how many of the folder's atlases are loaded. A bad one is logged as on first use.
    size_t LoadAll();
    // Registers an atlas from text (tests, built-in atlases); false when malformed.
    bool Add(std::string_view atlas, std::string_view text);
    [[nodiscard]] bool Has(std::string_view atlas, std::string_view sprite);
    // The sprite's form, or a placeholder (the miss is logged once per atlas and name).
    const SpriteForm& Find(std::string_view atlas, std::string_view sprite);
    void Draw(Renderer& renderer, std::string_view atlas, std::string_view sprite, const Rect& rect,
              Color tint);

    void ClearCache();

  private:
    std::unique_ptr<Atlas> Parse(std::string_view atlas, std::string_view text, std::string_view source);
    std::unique_ptr<Atlas> Read(std::string_view atlas, const nlohmann::ordered_json& json,
                                std::string_view source);

    std::map<std::string, std::unique_ptr<Atlas>, std::less<>> atlases_;  // null: failed to load
    std::map<std::string, SpriteForm, std::less<>> placeholders_;
};

}  // namespace engine
