#pragma once
// PackagedResource is one resource loaded from the package by ResourceManager: its kind, the
// logical path it was asked by, the file that holds it and, for the kinds the game reads as
// data, the content (the text, or the parsed template). Immutable once made and shared by the
// caches and every caller (images and fonts are drawn by file, so the file is their content).
// Use: if (auto image = ResourceManager::Instance()->GetImage("Icon_Coin", true)) draw(image->File);

#include <filesystem>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

namespace game {

class PackagedResource {
  public:
    PackagedResource(engine::ResourceKind kind, std::string logicalPath, std::filesystem::path file)
        : Kind(kind), LogicalPath(std::move(logicalPath)), File(std::move(file)) {}

    engine::ResourceKind Kind;
    std::string LogicalPath;
    std::filesystem::path File;
    std::string Text;                                // Text kind only
    std::shared_ptr<const engine::Template> Prefab;  // Template kind only
};

}  // namespace game
