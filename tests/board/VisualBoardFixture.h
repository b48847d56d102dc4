/*
 * Gives each visual test a freshly reset engine and a fully wired 5 x 5 board, and takes both down
 * again afterwards. SetUp goes from the reset through component registration and the scene nodes
 * to the board, which gets its services, random source, rectangles and element factory before
 * Initialize runs. A test then lays a design, steps frames with Frame or Run, and reads the
 * outcome through Element, Unit, Playing and Shown. The engine state is shared by the whole
 * process, so the same reset runs on both sides of a test.
 */
#pragma once
// Fixture of the visual board tests: a clean engine with the shipped resources, a room scene
// double that carries the two slide hooks, a board node, and a 5 x 5 board whose elements are
// the visual cell elements, laid out with the room's geometry. Frames are stepped by hand.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/GameBoard.h"
#include "board/visual/EffectManager.h"
#include "board/visual/GameBoardElementBase.h"
#include "core/media/Ease.h"
#include "core/media/ResourceManager.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimDataCache.h"
#include "engine/anim/SheetSprite.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/GameObject.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/DataFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tween/iTween.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UiKit.h"
#include "tests/board/BoardFixture.h"

namespace game::test {

// The board's services with a settable turn-bonus table.
class VisualServices : public RecordingServices {
  public:
    int turnBonusCloud = 0;
    // The unit type is ignored, so one number answers for every type; it is 0 until a test sets
    // turnBonusCloud.
    [[nodiscard]] int TurnBonusCloud(endBoardUnitType) const override { return turnBonusCloud; }
};

// The room scene's component: only the slide hooks.
class RoomDouble : public engine::Component {
  public:
    void Awake() override { GameBoardElementBase::InstallRoomMoveHandlers(*this); }
};

// The singletons and caches cleared here outlive a single test, so whatever stayed in them would
// reach the next one.
inline void ResetVisualEngine() {
    engine::ResetEngineState();
    engine::iTween::Reset();
    engine::UiKit::Reset();
    engine::RenderSystem::Main().Reset();
    engine::AtlasLibrary::Main().ClearCache();
    engine::AnimDataCache::Main().ClearCache();
    ResourceManager::ResetForTests();
    engine::Resources::ResetForTests();
    engine::DataFile::SetRoot(GAME_RESOURCE_DIR);
    EffectManager::ResetForTests();
    Ease::ResetForTests();
}

class VisualBoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetVisualEngine();
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
        engine::UiKit::Install();
        room = engine::GameObject::Create("SceneRoom");
        room->AddComponent<RoomDouble>();
        boardNode = engine::GameObject::Create("Board");
        board = std::make_unique<GameBoard>(nullptr, 5, 5);
        // One recording double stands in for both services and goals and listens to the board's
        // events too, so a test looks in a single place for all of them.
        board->SetServices(&services);
        board->SetGoals(&services);
        services.Listen(board->Events());
        board->SetRandom(&random);
        board->SetBoardRect(DEFINE_BOARD::GAME_PRIVATE_BOARD_POSITION);
        board->SetUnitRect(DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_OFFSET_VALUE,
                           DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_OFFSET_SCALE,
                           DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_SIZE_VALUE,
                           DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_SIZE_SCALE,
                           DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_INTERVAL);
        board->SetEffectRect(DEFINE_BOARD::GAME_PRIVATE_BOARD_EFFECT_OFFSET,
                             DEFINE_BOARD::GAME_PRIVATE_BOARD_EFFECT_SIZE,
                             DEFINE_BOARD::GAME_PRIVATE_BOARD_EFFECT_INTERVAL);
        // Set before Initialize so that the board's elements are made as visual ones under
        // boardNode; the cast in Element relies on it.
        board->SetElementFactory(GameBoardElementBase::MakeFactory(boardNode, nullptr));
        board->Initialize();
        board->BeginNewGameGeneration();
        // A resting board: a slide's end runs the board's tick, which then does nothing else.
        board->SetState(endBoardState::IDLE, false);
    }
    void TearDown() override {
        // The board goes first, while the engine objects its elements refer to still exist; the
        // reset then clears those.
        board.reset();
        ResetVisualEngine();
    }

    // Lays a level design and shows it as the board's refresh pass does.
    void Lay(std::string_view design) {
        board->ApplyLevelDesign(design);
        board->RenewElementMap(true);
    }

    static void Frame(double seconds = 1.0 / 60) { engine::Application::Main().RunFrame(seconds); }
    // Rounds up to whole frames: 0.5 s in steps of 0.2 runs at 0, 0.2 and 0.4, three frames. The
    // 1e-9 absorbs the rounding of the summed steps, which could otherwise add a 61st frame to one
    // second at 1/60. A length of 0 runs no frame, and the step must be positive for the loop to
    // end.
    static void Run(double seconds, double step = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }

    // The position must lie on the board and the layer must hold elements, because the cast result
    // is dereferenced directly.
    [[nodiscard]] GameBoardElementBase& Element(endBoardType layer, int x, int y) const {
        return *dynamic_cast<GameBoardElementBase*>(board->GetElement(layer, x, y));
    }
    [[nodiscard]] GameBoardElementBase& Unit(int x, int y) const {
        return Element(endBoardType::BOARD_TYPE_UNIT, x, y);
    }
    // A skeleton takes precedence over a sheet. The empty string means that there is no animator,
    // or a sheet animator without a current clip.
    [[nodiscard]] static std::string Playing(const GameBoardElementBase& element) {
        const auto& asset = element.Asset();
        if (asset.AnimatorSkeletal) return asset.AnimatorSkeletal->CurrentAnimationName();
        if (asset.AnimatorSheet && asset.AnimatorSheet->CurrentClip())
            return asset.AnimatorSheet->CurrentClip()->name;
        return "";
    }
    // False for an element without an object as well as for one whose object is switched off.
    [[nodiscard]] static bool Shown(const GameBoardElementBase& element) {
        return element.Asset().Object && element.Asset().Object->ActiveSelf();
    }

    // Both nodes are plain pointers that the fixture does not delete; they are valid from SetUp
    // until the reset in TearDown.
    engine::GameObject* room = nullptr;
    engine::GameObject* boardNode = nullptr;
    VisualServices services;
    ScriptedRandom random;
    // Declared after services and random, whose addresses it is given, so that it is also
    // destroyed before them.
    std::unique_ptr<GameBoard> board;
};

}  // namespace game::test
