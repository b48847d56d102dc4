#pragma once
// The scene list and its records: for each scene type, the engine scene it lives in and, for the
// five types that share the engine scene "300. Game", the class of the scene object switched on in
// place, with the entry fade of the type. A row is always found by its position: the row of
// scene type t is the row at position t (rows 2 and 3 stand against the enumeration's order).
// Use: const srdSceneList& row = SceneList::At(endSceneType::LOBBY); row.SceneName == "300. Game"

#include <array>
#include <string>
#include <string_view>

#include "core/app/SceneTypes.h"
#include "engine/objects/Handle.h"

namespace engine {
class UIRect;
}

namespace game {

// The entry fade of a scene type.
struct srdSceneFadeElement {
    float Duration = 0.0f;
    float Delay = 0.0f;
    float FromValue = 0.0f;
    float ToValue = 0.0f;
    endFadeType FadeType = endFadeType::NONE;

    constexpr srdSceneFadeElement() = default;
    constexpr srdSceneFadeElement(endFadeType enType, float flDelay, float flDuration, float flFromValue,
                                  float flToValue)
        : Duration(flDuration),
          Delay(flDelay),
          FromValue(flFromValue),
          ToValue(flToValue),
          FadeType(enType) {}
};

// One row of the scene list; SceneObject is the scene class's name, empty for none.
struct srdSceneList {
    endSceneType Type = endSceneType::NONE;
    std::string_view SceneName;
    std::string_view SceneObject;
    srdSceneFadeElement FadeElement;
};

// The running fade of a scene's fade board; times are seconds of the engine clock.
struct srdSceneFadeComponents {
    engine::Handle<engine::UIRect> Alpha;
    endFadeType Type = endFadeType::NONE;
    float Duration = 0.0f;
    float FromValue = 0.0f;
    float ToValue = 0.0f;
    float TimeStart = 0.0f;
    float TimeEnd = 0.0f;
    bool ForceQuit = false;

    srdSceneFadeComponents() = default;
    // Takes the board's alpha widget and clears it.
    explicit srdSceneFadeComponents(engine::UIRect* alpha);
};

class SceneList {
  public:
    static constexpr int ROW_COUNT = 12;
    static constexpr std::string_view GAME_SCENE_NAME = "300. Game";

    [[nodiscard]] static const std::array<srdSceneList, ROW_COUNT>& Rows();
    // The row at position t; the NONE row for a position outside the list.
    [[nodiscard]] static const srdSceneList& At(endSceneType enType);
};

}  // namespace game
