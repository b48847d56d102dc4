#pragma once
// PrefabCardDepotInformation is the strip above a card depot: the number of cards against the
// depot's capacity with the capacity-increase button, the essence count, and the depot's sort
// preference kept in the preference store (it outlives the run). A component on the strip's
// node in its screen's template, owned by that tree; its click routine does nothing.
// Use: info->Coordinate(); PrefabCardDepotInformation::SortType(endCardSortType::GRADE);

#include <string_view>

#include "data/card/CardEnums.h"
#include "engine/objects/Component.h"

namespace game {

class PrefabCardDepotInformation : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PrefabCardDepotInformation";
    // The essence icon's horizontal offset below and from a capacity of 100.
    static constexpr float OFFSET_ESSENCE_00 = 200;
    static constexpr float OFFSET_ESSENCE_01 = 225;
    static constexpr std::string_view KEY_SORT_TYPE = "SortType_Card_Main";
    static constexpr std::string_view KEY_IS_ASCENDING = "IsAscending_Card_Main";
    // Gap between the count, the sign, the capacity and the button.
    static constexpr float QUANTITY_GAP = 6;

    void Awake() override;
    // Binds the count and essence groups; the essence value reads "0".
    void Initialize();
    // Writes the count and the capacity and lays the strip out again.
    void Coordinate();
    void IsActiveIncreaseCaseButton(bool blShown);

    // The stored sort (LATEST for nothing or a text that names no order).
    [[nodiscard]] static endCardSortType SortType();
    // The same order flips the direction; another one is stored ascending.
    static void SortType(endCardSortType enType);
    [[nodiscard]] static bool IsAscending();
    static void IsAscending(bool blAscending);

    void SetActive(bool blShown);
    [[nodiscard]] bool GetActive() const;
    [[nodiscard]] float EssenceIconOffset() const { return essenceOffset_; }

  private:
    bool Data_IsInitialized = false;
    float essenceOffset_ = OFFSET_ESSENCE_00;
};

// PreMateMainDeck is an empty panel: it binds nothing, draws nothing and ignores clicks.
class PreMateMainDeck : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PreMateMainDeck";
    struct cldComponentsBase {};

    void SetActive(bool blShown);
    [[nodiscard]] bool GetActive() const;
};

}  // namespace game
