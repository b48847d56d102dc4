/*
 * Fills and lays out the count strip of a card depot and keeps the depot's sort choice. Coordinate
 * reads the numbers from Mine, writes the labels and then places the pieces by their printed
 * widths, so it has to run again after the count or the capacity changes. The sort order and its
 * direction are static and live in the preference store alone, so all strips share them.
 */
#include "screens/cards/tiles/PrefabCardDepotInformation.h"

#include <string>

#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "screens/cards/CardUi.h"

namespace game {
namespace {

constexpr const char* kValue = "_spQuantity/_lbValue";
constexpr const char* kDivide = "_spQuantity/_lbDivide";
constexpr const char* kMax = "_spQuantity/_lbMaxValue";
constexpr const char* kIncrease = "_spQuantity/_btIncrease";
constexpr const char* kEssenceIcon = "_obEssence/_spIcon";
constexpr const char* kEssenceValue = "_obEssence/_lbValue";

// A missing label counts as width 0, so the pieces after it still get a place.
float PrintedWidth(const engine::GameObject* root, const char* path) {
    engine::UILabel* label = CardUi::Label(root, path);
    return label ? label->PrintedSize().x : 0.0f;
}

float WidgetWidth(const engine::GameObject* root, const char* path) {
    const engine::GameObject* o = CardUi::Child(root, path);
    const auto* widget = o ? o->GetComponent<engine::UIWidget>() : nullptr;
    return widget ? static_cast<float>(widget->Width()) : 0.0f;
}

void PlaceX(const engine::GameObject* root, const char* path, float flX) {
    if (engine::GameObject* o = CardUi::Child(root, path))
        o->SetLocalPosition({flX, o->LocalPosition().y, 0});
}

}  // namespace

void PrefabCardDepotInformation::Awake() {
    Initialize();
}

void PrefabCardDepotInformation::Initialize() {
    // Later calls stop here, so an essence text written after the first call is not put back to
    // "0".
    if (Data_IsInitialized) return;
    Data_IsInitialized = true;
    CardUi::SetText(Owner(), kEssenceValue, "0");
}

void PrefabCardDepotInformation::Coordinate() {
    Initialize();
    const Mine* mine = Mine::Instance();
    const int count = mine ? mine->CardCount() : 0;
    const int capacity = mine ? mine->CardDepotMax() : 0;
    engine::GameObject* root = Owner();
    CardUi::SetText(root, kValue, std::to_string(count));
    CardUi::SetText(root, kMax, std::to_string(capacity));
    // Left-aligned pieces one after the other: count, "/", capacity, then the button.
    float x = CardUi::Child(root, kValue) ? CardUi::Child(root, kValue)->LocalPosition().x : 0.0f;
    // The texts must be written before this point, because the widths are measured from them. With
    // the count at x 10 and printed widths 30, 8 and 40, the sign lands at 46, the capacity at 60
    // and the button's left edge at 106.
    x += PrintedWidth(root, kValue) + QUANTITY_GAP;
    PlaceX(root, kDivide, x);
    x += PrintedWidth(root, kDivide) + QUANTITY_GAP;
    PlaceX(root, kMax, x);
    x += PrintedWidth(root, kMax) + QUANTITY_GAP;
    // Half the width is added because the button is placed by its centre: a left edge at 106 and a
    // width of 40 give 126.
    PlaceX(root, kIncrease, x + WidgetWidth(root, kIncrease) / 2);
    // From three digits the capacity pushes the essence group along.
    essenceOffset_ = capacity < 100 ? OFFSET_ESSENCE_00 : OFFSET_ESSENCE_01;
    PlaceX(root, kEssenceIcon, essenceOffset_);
    // A capacity of 99 keeps the icon at 200 and 100 moves it to 225; with an icon 40 wide the
    // value then sits at 226 or 251.
    PlaceX(root, kEssenceValue, essenceOffset_ + WidgetWidth(root, kEssenceIcon) / 2 + QUANTITY_GAP);
}

void PrefabCardDepotInformation::IsActiveIncreaseCaseButton(bool blShown) {
    Initialize();
    CardUi::Show(Owner(), kIncrease, blShown);
}

endCardSortType PrefabCardDepotInformation::SortType() {
    const std::string stored = engine::PreferenceStore::Main().GetString(KEY_SORT_TYPE);
    const std::optional<endCardSortType> parsed = ParseMember<endCardSortType>(stored);
    // NONE and MAX_COUNT_CARD_SORT_TYPE are member names too, so they would parse, but they are
    // not orders to sort by.
    if (!parsed || *parsed == endCardSortType::NONE || *parsed == endCardSortType::MAX_COUNT_CARD_SORT_TYPE)
        return endCardSortType::LATEST;
    return *parsed;
}

void PrefabCardDepotInformation::SortType(endCardSortType enType) {
    // With nothing stored the current order reads as LATEST, so choosing LATEST first only flips
    // the direction.
    if (enType == SortType()) {
        IsAscending(!IsAscending());
        return;
    }
    IsAscending(true);
    engine::PreferenceStore::Main().SetString(KEY_SORT_TYPE, MemberName(enType));
}

bool PrefabCardDepotInformation::IsAscending() {
    // Ascending is stored as 0, so that a missing entry, which reads as 0, means ascending.
    return engine::PreferenceStore::Main().GetInt(KEY_IS_ASCENDING, 0) == 0;
}

void PrefabCardDepotInformation::IsAscending(bool blAscending) {
    engine::PreferenceStore::Main().SetInt(KEY_IS_ASCENDING, blAscending ? 0 : 1);
}

void PrefabCardDepotInformation::SetActive(bool blShown) {
    Owner()->SetActive(blShown);
}

bool PrefabCardDepotInformation::GetActive() const {
    return Owner()->ActiveSelf();
}

void PreMateMainDeck::SetActive(bool blShown) {
    Owner()->SetActive(blShown);
}

bool PreMateMainDeck::GetActive() const {
    return Owner()->ActiveSelf();
}

}  // namespace game
