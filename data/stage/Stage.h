#pragma once
// Stage is the stage table: every stage definition of the stage list, the stages of each listed
// world in arrival order, the stars each world needs, the highest listed world, the stage being
// played and the stage indexes the world map uses while it opens a world. It also lays the game
// room's background from the world record. A manager singleton that lives for the run; the
// player state's world list and player information feed it.
// Use: if (const cldStageElement* stage = Stage::Instance()->GetStageElement(12)) limit = stage->Turn;

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/GameMonsterTypes.h"
#include "core/app/Singleton.h"
#include "data/mine/MineTypes.h"
#include "data/stage/cldStageElement.h"

namespace engine {
class UIAnchor;
class UISprite;
}  // namespace engine

namespace game {

class JsonNode;

class Stage : public Singleton<Stage> {
  public:
    static constexpr int MAX_STAGE_COUNT = 20;
    static constexpr int MAX_GRADE_COUNT = 3;

    struct srdStageMineRankingElement {
        int OffsetX = 0;
        int OffsetY = 0;
        int Width = 0;
    };
    static constexpr std::array<srdStageMineRankingElement, 4> ARRAY_STAGE_MINE_RANKING_DATA = {
        {{-13, -63, 50}, {-13, -63, 50}, {-13, -63, 50}, {-13, -63, 50}}};

    class cldWorldBGInformation {
      public:
        cldWorldBGInformation(int itUseAtlasIndex_Lobby, int itUseSpriteIndex_Lobby, int itUseAtlasIndex_Game,
                              int itUseSpriteIndex_Game, engine::UISprite::Flip enTypeFlip)
            : UseAtlasIndex_Lobby(itUseAtlasIndex_Lobby),
              UseSpriteIndex_Lobby(itUseSpriteIndex_Lobby),
              UseAtlasIndex_Game(itUseAtlasIndex_Game),
              UseSpriteIndex_Game(itUseSpriteIndex_Game),
              TypeFlip(enTypeFlip) {}
        int UseAtlasIndex_Lobby;
        int UseSpriteIndex_Lobby;
        int UseAtlasIndex_Game;
        int UseSpriteIndex_Game;
        engine::UISprite::Flip TypeFlip;
    };

    void Awake() override;

    // ---- lists ----
    void InitializeStage() {}
    void InitializeProperty() {}
    // The stage list: replaces the whole table (a second list in one run, after a new login,
    // leaves no stale or doubled stage behind).
    void InitializeProperty(const JsonNode& jsData);
    void OnReceiveStageClearType(const JsonNode& jsData) { InitializeProperty(jsData); }
    // The world list arrived: the stars each world needs, and the stages filed by world again,
    // so a stage list that came first (or named worlds listed only now) lands in its world.
    void OnReceiveWorldList(const std::map<int, MineTypes::srdWorldElement>& mapWorld);

    // ---- lookups ----
    [[nodiscard]] const cldStageElement* GetStageElement(int itStageIndex) const;
    [[nodiscard]] const std::vector<int>* GetWorldOfStage(int itWorldIndex) const;
    // -1 for an unknown stage, or one whose world is above the highest listed world.
    [[nodiscard]] int GetWorldIndexOfStage(int itStageIndex) const;
    // True below world 0 and above the player's current world.
    [[nodiscard]] bool IsLockWorld(int itWorldIndex) const;
    // True when the player's current stage is one of the world's stages.
    [[nodiscard]] bool IsLockButtonEnable(int itWorldIndex) const;
    [[nodiscard]] endAttachedPointType GetProfileAttatedPointType(int itStageIndex, bool blMine) const;
    [[nodiscard]] int GetUnlockWorldNeedStar(int itWorldIndex) const;
    void AddUnlockWorldNeedStar(int itWorldIndex, int itNeedStar) {
        MapUnlockWorldNeedStar[itWorldIndex] = itNeedStar;
    }
    void SetStageClearType(int itStageIndex, endRoomStageClearType enClearType);
    [[nodiscard]] const std::vector<cldStageElement>& GetStageProperties() const { return ListStageProperty; }

    static void SetPlayStageIndex(int itStageIndex);
    [[nodiscard]] static int GetPlayStageIndex();

    [[nodiscard]] int LimitWorldIndex() const { return LimitWorldIndexData; }
    void SetLimitWorldIndex(int itValue) { LimitWorldIndexData = itValue; }
    [[nodiscard]] int UnlockStageIndex() const { return UnlockStageIndexData; }
    void SetUnlockStageIndex(int itValue) { UnlockStageIndexData = itValue; }
    [[nodiscard]] int BeforeUnlockStageIndex() const { return BeforeUnlockStageIndexData; }
    void SetBeforeUnlockStageIndex(int itValue) { BeforeUnlockStageIndexData = itValue; }

    // ---- world backgrounds ----
    // The atlas of that name when it loads (its name, as sprites refer to atlases); empty and
    // logged when it does not.
    [[nodiscard]] std::string GetAtlasWorldBG(std::string_view stAtlasName);
    // The room background of a world: picture, dark overlay alpha and the picture's offset.
    static void CoordinateBackGround_Game(engine::UISprite* spBackground, engine::UISprite* spDark,
                                          engine::UIAnchor* anchor, int itWorldIndex);
    // A world is being opened: the lobby world screen plays its unlock animation.
    void OnUnlockingWorld();
    static void ClearMapAtlasWorldBG();

    // The localised sentence of one stage goal; defined with the goal texts.
    static std::string GetHurdleContent(endRoomStageHurdlePriority enHuddllePriority,
                                        endRoomStageHurdle enHurdleType, int itPresentCount, int itTotalCount,
                                        int itValue1, int itValue2, int itValueNow1, int itValueNow2,
                                        bool blIsLobbyDesc, bool blComplete, bool blAttachProg);

    // Forgets the manager and the stage being played.
    static void ResetForTests();

    std::map<int, std::vector<int>> MapStageDivisionWorld;
    std::map<int, cldStageElement> MapStage;
    std::map<int, int> MapUnlockWorldNeedStar;
    std::vector<cldStageElement> ListStageProperty;
    int LimitWorldIndexData = 0;
    int UnlockStageIndexData = -1;
    int BeforeUnlockStageIndexData = -1;
    std::map<std::string, std::string, std::less<>> MAP_WORLD_MAP_ATLAS;

  private:
    void FileStagesByWorld();
};

}  // namespace game
