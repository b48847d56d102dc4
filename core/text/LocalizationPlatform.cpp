/*
 * Forwards both language questions to the depot; any language but KOR is reported as "ENG", and a
 * lookup without a result becomes empty text.
 */
#include "core/text/LocalizationPlatform.h"

#include "core/text/DepotLocalization.h"

namespace game {

std::string LocalizationPlatform::PresentLanguageName() const {
    const endLanguageType language = DepotLocalization::GetLanguageType();
    return language == endLanguageType::KOR ? "KOR" : "ENG";
}

std::string LocalizationPlatform::GetLanguageString(std::string_view key) const {
    return DepotLocalization::GetLanguageString(key).value_or(std::string());
}

}  // namespace game
