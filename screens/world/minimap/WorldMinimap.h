#pragma once
// WorldMinimap is the foldable strip of world tiles in the lobby's top bar. Unfolded it shows a
// few worlds around the one in view on the lobby map, each with its map picture, a cloud over a
// locked world and the number of the world's last stage; the tiles form a chain of anchors and
// are handed from one end to the other as the strip scrolls. A tile click jumps the lobby map to
// its world behind a fade; the "current" button jumps back to the player's world and shows only
// while the player's own marker is out of view. The component sits on the minimap object under
// the lobby world screen's "02. Top" and lives as long as that screen.
// Use: minimap->DisplayScroll(true); std::vector<int> worlds = minimap->SetWorldIndexList(7);

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace engine {
class GameObject;
class UIPanel;
}  // namespace engine

namespace game {

class LobbyWorldList;

class WorldMinimap : public engine::Component {
  public:
    static constexpr std::string_view kComponentName = "WorldMinimap";
    static constexpr float MAP_IMAGE_OVERLAP_HEIGHT = 0.875f;
    static constexpr float MINIMAP_FIRST_EDGE_LIMIT = -33;
    static constexpr float MINIMAP_LAST_EDGE_LIMIT = 50;
    static constexpr float JUMP_SPRING_STRENGTH = 99999.9f;

    enum class scrollButtonType : std::int32_t { CLICK = 0, MOVE = 1, CURRENT = 2 };

    WorldMinimap();

    void Initialize();
    void DisplayScroll(bool blIsOpen);
    void Coordinate();
    // The worlds the tiles show around world w, lowest first: never below world 1 nor past the
    // limit world, and never more than there are tiles.
    [[nodiscard]] std::vector<int> SetWorldIndexList(int itWorldIndex) const;
    void CoordinateMiniMap(int itWorldIndex);
    void InitMinimapSpriteTag();
    void SetMapRect(engine::GameObject* goTile, int itWorldIndex, int itAnchorWorldIndex);
    void DragMinimap(int itWorldIndex);
    [[nodiscard]] engine::GameObject* GetMinimapTransformByTag(int itWorldIndex) const;
    void ScrollRectValueChanged(engine::Vec2 offset);
    void Update_Drag(bool blIsUpDirection);
    void SetDisplayCurrentMap();
    void SetUnlockMinimap(int itWorldIndex);
    engine::Routine OnClickFunc(engine::GameObject* cgEventCaller);

    [[nodiscard]] bool IsScrollOpen() const { return Data_IsScrollOpen; }
    [[nodiscard]] const std::vector<int>& WorldList() const { return MinimapWorldList; }
    [[nodiscard]] int AnchorWorld() const { return AnchorWorldIndex; }
    [[nodiscard]] static int TileWorld(const engine::GameObject* goTile);

    void Awake() override;

    engine::Handle<engine::GameObject> ScrollOpen;
    engine::Handle<engine::GameObject> ScrollClose;
    engine::Handle<engine::GameObject> ViewRect;
    engine::Handle<engine::UIPanel> ViewRectPanel;
    int MinimapCount = 0;
    std::vector<engine::Handle<engine::GameObject>> MapObject;
    std::vector<int> MinimapWorldList;
    int AnchorWorldIndex = -1;
    engine::Handle<engine::GameObject> CurrentStageImage;
    bool Data_IsScrollOpen = false;
    float PreviousPositionY = 0;

  private:
    [[nodiscard]] LobbyWorldList* Map() const;
    [[nodiscard]] static int LimitWorld();
    [[nodiscard]] bool IsTileShown(int itWorldIndex) const;
    void Jump(engine::Vec3 target);
    bool initialized_ = false;
};

}  // namespace game
