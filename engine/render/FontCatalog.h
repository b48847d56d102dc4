#pragma once
// FontCatalog maps the logical font names of labels ("Font_GodoM") to font files. Every name it
// does not know maps to the default, a font with Hangul, so Korean and English text always
// draws. The SDL renderer owns one.
// Use: std::string file = catalog.FileFor("Font_GodoM", /*bold=*/false);

#include <map>
#include <string>

namespace engine {

class FontCatalog {
  public:
    FontCatalog();

    // The file for a logical name, or the default's file.
    [[nodiscard]] std::string FileFor(const std::string& name, bool bold = false) const;
    void Add(std::string name, std::string regularFile, std::string boldFile = {});
    [[nodiscard]] const std::string& DefaultFile() const { return defaultRegular_; }

  private:
    struct Entry {
        std::string regular;
        std::string bold;
    };
    std::map<std::string, Entry> fonts_;
    std::string defaultRegular_;
    std::string defaultBold_;
};

}  // namespace engine
