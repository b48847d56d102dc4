#pragma once
// LocalizationPlatform answers API's language questions from the localisation depot: the table
// suffix of the present language (so API::LoadXML loads the chosen language's tables) and the
// text of a key. Everything else keeps the headless defaults; a fuller platform forwards these
// two calls the same way. Whoever installs it keeps it alive while installed.
// Use: static LocalizationPlatform platform; API::SetPlatform(&platform);

#include "core/platform/ApiPlatform.h"

namespace game {

class LocalizationPlatform : public ApiPlatform {
  public:
    [[nodiscard]] std::string PresentLanguageName() const override;
    [[nodiscard]] std::string GetLanguageString(std::string_view key) const override;
};

}  // namespace game
