#pragma once
// Tutorial holds every step of the per-language tutorial table in play order, files the steps
// under the menu class that shows them, removes a stage's steps when the player skips its
// tutorial, and keeps the tutorial phase now running. The steps are rebuilt whenever the
// language table loads (which also brings skipped steps back); a failed load keeps them. Menu
// classes are known through the menu framework's registry, reached by a seam: a row whose class
// it does not know is logged and left out. A manager singleton that lives for the run; every
// list it hands out is a copy.
// Use: auto steps = Tutorial::Instance()->GetTutorialElementList("MenuRoomPrivate", 1);

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singleton.h"
#include "core/define/DEFINE_GAME.h"
#include "data/tutorial/srdTutorialElement.h"

namespace game {

// What the gem tutorial reads of one of the player's magic balls.
struct srdTutorialBall {
    int Level = 0;
    std::int64_t RemainTime = 0;   // milliseconds of the running upgrade left
    std::int64_t UpgradeTime = 0;  // when the running upgrade ends; 0 when none runs
};

class Tutorial : public Singleton<Tutorial> {
  public:
    static constexpr int DEFAULT_DESC_HEIGHT = srdTutorialElement::DEFAULT_DESC_HEIGHT;
    static constexpr int DEFAULT_FONT_SIZE = srdTutorialElement::DEFAULT_FONT_SIZE;
    static constexpr int DEFAULT_OFFSET_Y = srdTutorialElement::DEFAULT_OFFSET_Y;

    // What the steps need beyond the table; an unset entry knows nothing.
    struct srdServices {
        // The menu framework's registry of menu classes by name.
        std::function<bool(std::string_view stMenuClass)> IsMenuClass;
        // The player's ball of a colour, none when the player has none.
        std::function<std::optional<srdTutorialBall>(endPlayerBallType)> GetBall;
        // The player's card limit.
        std::function<int()> GetCardTotalMax;
    };

    void Awake() override;

    // Reloads every step of the present language (English when that language has no table).
    void Initialize();

    // Nothing for a class without steps; else its steps of the stage (all of them for a
    // negative stage) in table order.
    [[nodiscard]] std::optional<std::vector<srdTutorialElement>> GetTutorialElementList(
        std::string_view vaType, int itStageIndex) const;
    // Removes the class's steps of that stage, from its list and from the full list.
    void RemoveTutorial(std::string_view vaType, int itStageIndex);
    // The step at that position of the full list, or an all-zero step outside it.
    [[nodiscard]] srdTutorialElement GetTutorialElement(int itTutorialIndex) const;

    [[nodiscard]] const std::vector<srdTutorialElement>& TutorialList() const { return ListTutorial; }

    [[nodiscard]] static int PhaseIndex();
    static void SetPhaseIndex(int itPhaseIndex);

    static void SetServices(srdServices services);
    [[nodiscard]] static const srdServices& Services();

    // Phase 0, no services, and the manager object forgotten.
    static void ResetForTests();

  private:
    struct ClassState {
        int phaseIndex = 0;
        srdServices services;
    };
    static ClassState& Shared();

    std::vector<srdTutorialElement> ListTutorial;
    std::map<std::string, std::vector<srdTutorialElement>, std::less<>> MapTurorialListByMenuType;
};

}  // namespace game
