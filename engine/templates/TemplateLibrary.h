#pragma once
// TemplateLibrary loads template files by logical path ("Prefabs/Menu_Pause" is
// <resource root>/Prefabs/Menu_Pause.json), keeps them parsed, and clones them. A missing or
// bad file is logged with the path and the fault, and the clone gives nothing.
// Use: GameObject* menu = TemplateLibrary::Main().Instantiate("Prefabs/Menu_Pause", uiRoot);

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/templates/Template.h"

namespace engine {

class TemplateLibrary {
  public:
    static TemplateLibrary& Main();

    // Another folder to load from (tests); an empty path follows the packaged resources' root.
    void SetRoot(std::filesystem::path root);
    [[nodiscard]] const std::filesystem::path& RootFolder() const;

    // The parsed template without cloning it, or nullptr (logged once per path).
    const Template* Load(std::string_view path);
    // Registers a template from text under a logical path (built-in templates, tests).
    const Template* Add(std::string_view path, std::string_view text);
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    void ClearCache();

  private:
    TemplateLibrary();
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> cache_;
};

}  // namespace engine
