/*
 * Writes label texts through UILabelLocalization, which holds the key bound to a label, so that
 * keyed and plain texts replace each other properly.
 */
#include "screens/play/PlayLabels.h"

#include "core/text/DepotLocalization.h"
#include "core/ui/UILabelLocalization.h"
#include "engine/ui/UILabel.h"

namespace game {

void PlayLabels::SetKey(engine::UILabel* label, std::string_view stKey, const FormatArgs& vaArgs) {
    // A label for which no localisation is found is left untouched, without an error.
    if (UILabelLocalization* localization = UILabelLocalization::For(label)) {
        if (!localization->SetLocalizationData(
                stKey, vaArgs.empty() ? std::nullopt : std::optional<FormatArgs>(vaArgs)))
            label->SetText(std::string(stKey));  // a key without a row reads as itself
    }
}

void PlayLabels::SetText(engine::UILabel* label, const std::string& stText) {
    UILabelLocalization::SetPlainText(label, stText);
}

void PlayLabels::SetKeyOrText(engine::UILabel* label, const std::string& stKeyOrText) {
    DepotLocalization* depot = DepotLocalization::Instance();
    // An empty text, or one met before the language table exists, is written as plain text and
    // binds no key.
    if (!stKeyOrText.empty() && depot && depot->GetLanguageElement(stKeyOrText))
        SetKey(label, stKeyOrText);
    else
        SetText(label, stKeyOrText);
}

std::string PlayLabels::Text(std::string_view stKey) {
    return DepotLocalization::GetLanguageString(stKey).value_or(std::string());
}

}  // namespace game
