/*
 * Keeps a label tied to a text key and writes the key's row onto it. SetLocalizationData stores
 * the binding and calls CoordinateLocalization, which looks up label and row afresh on every call
 * and passes them to ApplyStyle; arguments are resolved there, just before formatting. An empty
 * mTextKey means unbound, and CoordinateAllUnder passes over such labels.
 */
#include "core/ui/UILabelLocalization.h"

#include <algorithm>

#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"

namespace game {

// Reuses an addition already on the object, so its bound key and arguments survive repeated calls.
// The result is null for a missing label or one without an owner, so check it before chaining a
// call.
UILabelLocalization* UILabelLocalization::For(engine::UILabel* label) {
    if (label == nullptr || label->Owner() == nullptr) return nullptr;
    engine::GameObject* object = label->Owner();
    if (auto* existing = object->GetComponent<UILabelLocalization>()) return existing;
    return object->AddComponent<UILabelLocalization>();
}

void UILabelLocalization::CoordinateAllUnder(const engine::GameObject* root) {
    if (root == nullptr) return;
    for (UILabelLocalization* addition : root->GetComponentsInChildren<UILabelLocalization>(true)) {
        if (!addition->mTextKey.empty()) addition->CoordinateLocalization();
    }
}

engine::UILabel* UILabelLocalization::Label() const {
    return Owner() ? Owner()->GetComponent<engine::UILabel>() : nullptr;
}

void UILabelLocalization::SetPlainText(engine::UILabel* label, const std::string& stText) {
    if (!label) return;
    // Looks the addition up without attaching one, as a label that was never bound has nothing to
    // drop. Styles from an earlier row stay on the label.
    if (auto* localization = label->Owner()->GetComponent<UILabelLocalization>()) {
        localization->mTextKey.clear();
        localization->mArrayArgs.reset();
    }
    label->SetText(stText);
}

bool UILabelLocalization::SetLocalizationData(std::string_view stTextKey, std::optional<FormatArgs> vaArgs) {
    // Stored before any lookup, so the binding holds even if no row is found now and a later
    // CoordinateLocalization can still apply it. Leaving out the arguments drops earlier ones.
    mTextKey = std::string(stTextKey);
    mArrayArgs = std::move(vaArgs);
    if (mTextKey.empty()) {
        if (engine::UILabel* label = Label()) label->SetText(std::string());
        return false;
    }
    return CoordinateLocalization();
}

bool UILabelLocalization::CoordinateLocalization() {
    engine::UILabel* label = Label();
    if (label == nullptr) {
        Debug::LogWarning("[경고] 라벨이 없는 오브젝트에 다국어 적용 요청 (" + Path() +
                          ", Key : " + mTextKey + "; 무시)");
        return false;
    }
    DepotLocalization* depot = DepotLocalization::Instance();
    // A missing depot and an unknown key end alike: false, with the key still bound.
    const cldLocalizationElement* row = depot ? depot->GetLanguageElement(mTextKey) : nullptr;
    if (row == nullptr) return false;
    ApplyStyle(*label, *row, true);
    return true;
}

void UILabelLocalization::CoordinateLocalizationElement(const cldLocalizationElement& clElement) {
    if (engine::UILabel* label = Label()) ApplyStyle(*label, clElement, false);
}

void UILabelLocalization::ResolveArguments() {
    DepotLocalization* depot = DepotLocalization::Instance();
    const auto& services = DepotLocalization::Services();
    // Dereferences the optional, so call this only when mArrayArgs holds a value. Numbers are
    // skipped, and a text that is neither key nor product id stays as it is.
    for (FormatValue& argument : *mArrayArgs) {
        if (!argument.IsText()) continue;
        const std::string& text = argument.Text();
        // The language table is asked first, so a text that is both a key and a product id becomes
        // the row's message. That message goes in raw, without arguments of its own.
        if (const cldLocalizationElement* row = depot ? depot->GetLanguageElement(text) : nullptr) {
            argument = FormatValue(row->Message);
        } else if (services.ShopHasProduct && services.ShopHasProduct(text) && services.ShopGetProductName) {
            argument = FormatValue(services.ShopGetProductName(text));
        }
    }
}

void UILabelLocalization::ApplyStyle(engine::UILabel& label, const cldLocalizationElement& row,
                                     bool withText) {
    // -1 is tested before clamping, since clamping would turn it into size 0; a size of 300
    // becomes 256.
    if (row.FontSize != -1) label.SetFontSize(std::clamp(row.FontSize, 0, 256));
    if (row.FontType != endFontType::NONE) label.SetFont(DepotLocalization::TrueTypeFont(row.FontType));
    if (row.UseOutColor) label.SetEffectColor(row.OutColor);
    if (row.UseWidgetColor) label.SetColor(row.WidgetColor);
    if (row.UseWidgetWidth) label.SetWidth(row.WidgetWidth);
    if (row.UseWidgetHeight) label.SetHeight(row.WidgetHeight);
    if (withText) {
        // Without arguments the message is shown raw, so "{0}" and "{{" stay as written. An
        // engaged but empty list still goes through Format, which turns "{{" into "{".
        if (!mArrayArgs) {
            label.SetText(row.Message);
        } else {
            ResolveArguments();
            label.SetText(TextFormat::Format(row.Message, *mArrayArgs));
        }
    }
    if (row.UseEffectDistance) label.SetEffectDistance(row.EffectDistance);
    if (row.UseSpacingX) label.SetSpacingX(row.SpacingX);
    if (row.UseSpacingY) label.SetSpacingY(row.SpacingY);
    // The anchor is optional. It is updated even when the row has no offset, and only after font,
    // size and text have been set.
    if (engine::UIAnchor* anchor = label.Owner()->GetComponent<engine::UIAnchor>()) {
        if (row.UseAnchorPixelOffset) anchor->SetPixelOffset(row.AnchorPixelOffset);
        anchor->UpdateAnchor();
    }
}

void UILabelLocalization::OnApplicationPause(bool paused) {
    // Acts on resume only; text and style are left as applied, with no new table lookup.
    if (paused) return;
    // Font textures are rebuilt on resume; only this label's own geometry is redone.
    if (engine::UILabel* label = Label()) label->MarkAsChanged();
}

}  // namespace game
