// The board drawn offscreen through the SDL backend: boards laid from level designs with every
// unit kind and with every land, obstacle and cover kind, holes and fog read at their pixels, and
// frames in the middle of a merge.
// The pictures go to $GAME_TEST_SHOTS when it is set (tests/fixtures/board keeps the ones we
// looked at), else to a scratch file; each must show a board, not an empty frame.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "board/monster/GameMonster.h"
#include "board/rules/BoardAnimationTable.h"
#include "engine/render/DesignSpace.h"
#include "engine/render/RenderSystem.h"
#include "tests/board/VisualBoardFixture.h"
#include "tests/support/OffscreenShots.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Forwards the board's effect requests to the effect pool, as the room scene's services do.
class EffectServices : public VisualServices {
  public:
    void PlayEffect(endEffectType kind, Point cell) {
        if (EffectManager* manager = EffectManager::Instance()) manager->PlayEffect(kind, cell.X, cell.Y, {});
    }
    Connection effectPlayed;
};

class BoardScreenshotTest : public VisualBoardTest, protected OffscreenShots {
  protected:
    void SetUp() override {
        VisualBoardTest::SetUp();
        board->SetServices(&effects);
        effects.effectPlayed = board->Events().EffectPlayed.Connect(&effects, &EffectServices::PlayEffect);
        // The room shows the board at 0.7 of its layout size, a little below the middle.
        boardNode->SetLocalPosition({0, -60, 0});
        boardNode->SetLocalScale({0.7f, 0.7f, 1});
        AddBackground();
        EffectManager::Instance()->Update_Board(board.get());
        for (const char* kind : {"UNIT_COMBINE", "UNIT_COMBINE", "UNIT_BOMB", "OBSTACLE_STONE_APPEAR"}) {
            engine::GameObject* slot = engine::GameObject::Create(std::string("slot ") + kind, boardNode);
            slot->AddComponent<Effect>(kind);
        }
        OpenOffscreen(false);
    }

    // The board's frame and one tile per cell, behind every layer.
    void AddBackground() const {
        engine::GameObject* frame = engine::GameObject::Create("BoardFrame", boardNode);
        frame->SetLocalPosition({0, 8, 50});
        auto* frameSprite = frame->AddComponent<engine::SheetSprite>();
        frameSprite->SetSprite("Atlas_BoardCell", "Board_Frame");
        frameSprite->SetScale({10.6f, 10.6f, 1});
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                engine::GameObject* tile = engine::GameObject::Create("Tile", boardNode);
                const BoardVector2 p = board->Rect.Board.Position;
                const BoardVector2 i = board->Rect.Unit.Interval;
                tile->SetLocalPosition(
                    {p.x + i.x * static_cast<float>(x) - 2, p.y - i.y * static_cast<float>(y), 40});
                auto* sprite = tile->AddComponent<engine::SheetSprite>();
                sprite->SetSprite("Atlas_BoardCell", "Board_Cell");
                sprite->SetScale({1.95f, 1.95f, 1});
            }
        }
    }

    // Draws the frame, writes it and checks that it shows more than the clear colour.
    void Shoot(const std::string& name) {
        ASSERT_NE(renderer, nullptr);
        DrawFrame({0.09f, 0.07f, 0.16f, 1}, true);
        // Distinct colours in the board's area: a real board has many.
        std::size_t colours = 0;
        ASSERT_TRUE(SaveShot(name + ".png", [&](const std::string& png) {
            colours = DistinctColours(png, 20, 300, 748, 1100, 7);
        }));
        EXPECT_GT(colours, 12u) << name;
    }

    // The drawn colour at a point of a cell, in fractions of the cell interval from its centre.
    [[nodiscard]] uint32_t ColourAt(int x, int y, float dx = 0, float dy = 0) const {
        renderer->BeginFrame({0.09f, 0.07f, 0.16f, 1});
        engine::RenderSystem::DrawWorld(*renderer);
        renderer->EndFrame();
        const fs::path file =
            fs::temp_directory_path() / ("board_pixel-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(renderer->SavePng(file.string()));
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        std::error_code ignored;
        fs::remove(file, ignored);
        if (!surface) return 0;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return 0;
        const BoardVector2 p = board->Rect.Board.Position;
        const BoardVector2 i = board->Rect.Unit.Interval;
        const engine::Vec3 origin = boardNode->Position();
        const engine::Vec3 scale = boardNode->LossyScale();
        const engine::Vec2 at = engine::DesignSpace::WorldToDesign(
            {origin.x + (p.x + i.x * (static_cast<float>(x) + dx) - 2) * scale.x,
             origin.y + (p.y - i.y * (static_cast<float>(y) + dy)) * scale.y, 0});
        const uint32_t colour =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                              static_cast<int>(at.y) * rgba->pitch)[static_cast<int>(at.x)];
        SDL_FreeSurface(rgba);
        return colour;
    }
    static int Brightness(uint32_t rgba) {
        return static_cast<int>((rgba & 0xFF) + ((rgba >> 8) & 0xFF) + ((rgba >> 16) & 0xFF));
    }

    // A design of up to 25 values of one layer, one per cell in reading order.
    static std::string Design(int layer, const std::vector<int>& values, size_t from) {
        std::string design;
        for (size_t k = 0; k < 25 && from + k < values.size(); ++k) {
            if (!design.empty()) design += "|";
            design += std::to_string(layer) + " " + std::to_string(k % 5) + " " + std::to_string(k / 5) +
                      " " + std::to_string(values[from + k]);
        }
        return design;
    }

    EffectServices effects;
};

// Every value of a layer that the animation table shows at rest.
std::vector<int> ShownValues(endBoardType layer) {
    std::vector<int> values;
    for (const srdAnimationList& row : BoardAnimationTable::AnimationListDef()) {
        if (row.EnumType == layer && row.State == endBoardElementState::IDLE && !row.Animation.empty()) {
            values.push_back(row.Enum);
        }
    }
    return values;
}

TEST_F(BoardScreenshotTest, EveryUnitKindOnBoardsLaidFromLevelDesigns) {
    const std::vector<int> units = ShownValues(endBoardType::BOARD_TYPE_UNIT);
    ASSERT_GT(units.size(), 50u);
    for (size_t from = 0, page = 1; from < units.size(); from += 25, ++page) {
        Lay(Design(2, units, from) + "|4 0 4 3|4 1 4 1");
        Run(0.2);
        Shoot("board_units_" + std::to_string(page));
    }
}

TEST_F(BoardScreenshotTest, EveryLandObstacleAndCoverKind) {
    const std::vector<int> lands = ShownValues(endBoardType::BOARD_TYPE_LAND);
    const std::vector<int> obstacles = ShownValues(endBoardType::BOARD_TYPE_OBSTACLE);
    std::vector<int> covers = ShownValues(endBoardType::BOARD_TYPE_COVER);
    Lay(Design(0, lands, 0) + "|4 0 0 2");
    Run(0.3);
    Shoot("board_lands");
    std::string design = Design(1, obstacles, 0);
    design += "|3 2 4 " + std::to_string(covers.at(0)) + "|3 3 4 " + std::to_string(covers.at(1)) +
              "|2 4 4 102|3 4 4 " + std::to_string(covers.at(1));
    Lay(design);
    Run(0.3);
    Shoot("board_obstacles_covers");
}

TEST_F(BoardScreenshotTest, AHoleIsDrawnUnlikeAnEmptyCellAndFogShowsAroundAUnitOnIt) {
    // A hole at (1, 1), an empty cell at (3, 1); fog alone at (1, 3) and under an 8 at (3, 3).
    Lay("0 1 1 0|1 1 3 101|1 3 3 101|2 3 3 103");
    Run(0.5);
    const int empty = Brightness(ColourAt(3, 1));
    const int hole = Brightness(ColourAt(1, 1));
    EXPECT_LT(hole, empty - 60) << "the hole is a dark pit, the empty cell a lit tile";
    EXPECT_EQ(Playing(Element(endBoardType::BOARD_TYPE_LAND, 1, 1)), "Land_Hole_Stand");
    EXPECT_FALSE(Shown(Element(endBoardType::BOARD_TYPE_LAND, 3, 1)));
    // Between the unit's edge and the cell's, the fog under the unit shows as the lone fog does.
    for (const auto& [dx, dy] : {std::pair{0.44f, 0.0f}, std::pair{0.0f, 0.44f}, std::pair{-0.44f, 0.0f}}) {
        const int lone = Brightness(ColourAt(1, 3, dx, dy));
        const int under = Brightness(ColourAt(3, 3, dx, dy));
        EXPECT_GT(lone, empty + 150) << "fog is bright at its rim (" << dx << ", " << dy << "), the tile "
                                     << empty;
        EXPECT_NEAR(under, lone, 60) << "the fog under the unit keeps its rim (" << dx << ", " << dy << ")";
    }
    Shoot("board_holes_fog");
}

// A web lies under the unit it holds: its strands must reach past the unit, or the player sees a
// plain unit. Around an 8 on a web (3, 3), points of the cell's rim differ from those around a
// lone 8 (1, 3); so for the poison web (3, 1) beside a lone 8 (1, 1).
TEST_F(BoardScreenshotTest, AWebShowsAroundTheUnitItHolds) {
    Lay("2 1 3 104|2 3 3 104|1 3 3 201|2 1 1 104|2 3 1 104|1 3 1 202");
    Run(0.5);
    for (const int y : {3, 1}) {
        int differ = 0;
        for (int k = 0; k < 24; ++k) {
            const float angle = static_cast<float>(k) * 6.2831853f / 24;
            const float dx = 0.42f * std::cos(angle), dy = 0.42f * std::sin(angle);
            if (std::abs(Brightness(ColourAt(3, y, dx, dy)) - Brightness(ColourAt(1, y, dx, dy))) > 60)
                ++differ;
        }
        EXPECT_GE(differ, 6) << (y == 3 ? "the web" : "the poison web") << " hardly shows around its unit";
    }
    Shoot("board_webs");
}

TEST_F(BoardScreenshotTest, AFrameInTheMiddleOfAMerge) {
    // The monster stands above the board and takes the merge's hit.
    engine::GameObject* monsterRoot = engine::GameObject::Create("MonsterRoot");
    monsterRoot->SetLocalPosition({0, 250, 0});
    monsterRoot->SetLocalScale({0.7f, 0.7f, 1});
    engine::GameObject* figure = engine::GameObject::Create(GameMonster::kFigureNodeName, monsterRoot);
    figure->AddComponent<engine::SkeletonAnimation>()->SetSortingOrder(10);
    GameMonster monster;
    monster.Reset(true);
    monster.LoadMonsterAsset(2001);
    monster.OnAppear(0);
    Lay(Join({UnitColumn(1, "8 8 . 4 ."), UnitRow(4, "2 . . 2 64"), UnitColumn(4, "16 16 . . 64"),
              "1 2 2 " + std::to_string(Code(endBoardObstacleType::BOARD_OBSTACLE_TYPE_ICE_LOW))}));
    Run(0.2);
    board->ProcessInformation.MovingDirection = endDirectionType::UP;
    std::vector<srdBoardElementMoveResult> moves;
    board->RenewElementMap(true);
    board->CalculateMovableElementList(endDirectionType::UP, board->ElementMap, moves, false);
    ASSERT_FALSE(moves.empty());
    for (const auto& move : moves) Unit(move.OldPosition.X, move.OldPosition.Y).Move(move);
    Run(0.1, 0.01);
    Shoot("board_merge_sliding");
    monster.MonsterDamage();
    Run(0.25, 0.01);
    Shoot("board_merge_union");
}

}  // namespace
}  // namespace game::test
