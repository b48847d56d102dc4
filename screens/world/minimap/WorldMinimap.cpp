/*
 * Shows a strip of world tiles and reuses them while it scrolls. Opening it runs Coordinate, which
 * picks the range of worlds around the one in view, gives each world a tile and moves the strip if
 * that world is at an end. Each tile's button message carries its world number in tagInt, and the
 * anchor chain, the scrolling and the clicks find tiles through it. MinimapWorldList holds the
 * same worlds in rising order, so the tags and the list must change together. Clicks on a tile or
 * on the current button move the lobby map from a callback handed to the fade.
 */
#include "screens/world/minimap/WorldMinimap.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/media/Sound.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "core/values/EnumMembers.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "menus/helpers/MenuSounds.h"
#include "menus/loading/MenuLoading.h"
#include "screens/social/SocialUi.h"
#include "screens/world/map/LobbyWorldList.h"
#include "screens/world/map/WorldBackgroundName.h"
#include "screens/world/stage/StageProfile.h"

namespace game {

template <>
struct EnumMembers<WorldMinimap::scrollButtonType> {
    using E = WorldMinimap::scrollButtonType;
    // OnClickFunc parses a clicked object's tag against these names, so they must match the tags
    // set on the buttons.
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::CLICK, "CLICK"}, {E::MOVE, "MOVE"}, {E::CURRENT, "CURRENT"}};
};

namespace {

constexpr std::string_view kJumpSound = "Effect/Quest_Popup_Off";

void PlayJumpSound() {
    if (Sound::IsUsable())
        Sound::Instance()->PlayEffect(kJumpSound, MenuSounds::CLICK_VOLUME, Sound::PLAY_ONE_SOURCE);
}

engine::UIButtonMessage* TileMessage(const engine::GameObject* tile) {
    return tile ? tile->GetComponent<engine::UIButtonMessage>() : nullptr;
}

}  // namespace

WorldMinimap::WorldMinimap() {
    SetHandler("OnClickFunc", [this](const engine::Message& message) {
        StartRoutine(OnClickFunc(engine::ClickCaller(message)), "OnClickFunc");
    });
}

void WorldMinimap::Awake() {
    Initialize();
}

void WorldMinimap::Initialize() {
    // A second run would add another scroll callback and clear the tile list.
    if (initialized_) return;
    initialized_ = true;
    ScrollOpen = social::FindObject(Owner(), "_spScrollOpen");
    ScrollClose = social::FindObject(Owner(), "_obScrollClose");
    ViewRect = social::FindObject(ScrollOpen.Get(), "_srViewRect");
    ViewRectPanel = social::FindHandle<engine::UIPanel>(ViewRect.Get(), "");
    if (auto* view = social::Find<engine::UIScrollView>(ViewRect.Get(), ""))
        view->onPositionChanged.push_back([this](engine::Vec2 offset) { ScrollRectValueChanged(offset); });
    MinimapWorldList.clear();
    // The child count decides how many tiles are looked up by name. A name that is not found still
    // takes its place in MapObject, so position i stays with "_obMap{i}".
    MinimapCount = ViewRect.Get() ? ViewRect->ChildCount() : 0;
    MapObject.clear();
    for (int i = 0; i < MinimapCount; ++i)
        MapObject.push_back(social::FindObject(ViewRect.Get(), TextFormat::Format("_obMap{0}", {i})));
    CurrentStageImage = social::FindObject(ScrollOpen.Get(), "_obCurrent");
    // The first scroll event is compared with this offset to find its direction.
    if (const engine::UIPanel* panel = ViewRectPanel.Get()) PreviousPositionY = panel->ClipOffset().y;
    social::Show(ScrollOpen.Get(), false);
    Data_IsScrollOpen = false;
}

// The search starts at the component's own object and climbs through the parents; the nearest list
// wins.
LobbyWorldList* WorldMinimap::Map() const {
    for (engine::GameObject* up = Owner(); up != nullptr; up = up->Parent())
        if (auto* list = up->GetComponent<LobbyWorldList>()) return list;
    return nullptr;
}

// 0 means there is no stage data; SetWorldIndexList then leaves the upper end uncapped.
int WorldMinimap::LimitWorld() {
    const Stage* stage = Stage::Instance();
    return stage ? stage->LimitWorldIndex() : 0;
}

// 0 stands for no world: a tile without a button message, or one whose tag was cleared, reads as
// 0.
int WorldMinimap::TileWorld(const engine::GameObject* goTile) {
    const engine::UIButtonMessage* message = TileMessage(goTile);
    return message ? message->tagInt : 0;
}

void WorldMinimap::DisplayScroll(bool blIsOpen) {
    if (!Owner()->ActiveInHierarchy()) return;
    social::Show(ScrollOpen.Get(), blIsOpen);
    // Set before SetDisplayCurrentMap, which does nothing while the strip counts as closed.
    Data_IsScrollOpen = blIsOpen;
    if (!blIsOpen) return;
    Coordinate();
    SetDisplayCurrentMap();
}

void WorldMinimap::Coordinate() {
    LobbyWorldList* map = Map();
    if (map == nullptr) return;
    const int world = map->GetVisibleWorldStatus().WorldIndex;
    // CoordinateMiniMap reads both ends of this list, so it must be filled first.
    MinimapWorldList = SetWorldIndexList(world);
    CoordinateMiniMap(world);
    AnchorWorldIndex = world;
    DragMinimap(world);
}

// With 5 tiles, world 7 gives 5 to 9. Under a limit of 8 the upper end is cut to 8 and the start
// moves back to 4, so all five tiles stay in use. World 2 would start at 0, so it gives 1 to 5.
// With an even count the extra tile goes above: 4 tiles around 7 show 6 to 9.
std::vector<int> WorldMinimap::SetWorldIndexList(int itWorldIndex) const {
    const int n = MinimapCount;
    const int limit = LimitWorld();
    int first = itWorldIndex - (n - 1) / 2;
    if (first < 2) first = 1;
    int last = first + n - 1;
    if (limit >= 1 && last > limit) {
        last = limit;
        // A map shorter than the strip starts at world 1; the spare tiles stay hidden.
        first = std::max(1, limit - n + 1);
    }
    std::vector<int> worlds;
    for (int w = first; w <= last; ++w) worlds.push_back(w);
    return worlds;
}

// Hands out tiles from the middle outwards, because each tile hangs on a neighbour that must
// already carry its tag. For worlds 5 to 9 around 7, the tiles in order get 7, 6, 5, 8, 9. The
// first tile therefore holds the middle world, which DragMinimap counts on.
void WorldMinimap::CoordinateMiniMap(int itWorldIndex) {
    // Old tags must go first, or a tile not yet handed out could be found as the neighbour of a
    // new one.
    InitMinimapSpriteTag();
    if (MinimapWorldList.empty()) return;
    const int low = MinimapWorldList.front();
    const int high = MinimapWorldList.back();
    std::size_t tile = 0;
    auto next = [&]() -> engine::GameObject* {
        return tile < MapObject.size() ? MapObject[tile++].Get() : nullptr;
    };
    SetMapRect(next(), itWorldIndex, itWorldIndex);
    for (int v = itWorldIndex - 1; v >= low; --v) SetMapRect(next(), v, itWorldIndex);
    for (int v = itWorldIndex + 1; v <= high; ++v) SetMapRect(next(), v, itWorldIndex);
    // Tiles left over when the map has fewer worlds than the strip has tiles.
    for (; tile < MapObject.size(); ++tile) social::Show(MapObject[tile].Get(), false);
    // The tiles have moved, so the scroll view has to work out its content bounds again.
    if (auto* view = social::Find<engine::UIScrollView>(ViewRect.Get(), "")) view->InvalidateBounds();
}

void WorldMinimap::InitMinimapSpriteTag() {
    for (const auto& tile : MapObject)
        if (engine::UIButtonMessage* message = TileMessage(tile.Get())) message->tagInt = 0;
}

// Dresses one tile for a world and hangs it on its neighbour towards the anchor world. A lower
// world hangs below the next higher one and a higher world above the next lower one; the anchor
// world itself hangs on the view. The neighbour must already be tagged, otherwise the container
// found is null.
void WorldMinimap::SetMapRect(engine::GameObject* goTile, int itWorldIndex, int itAnchorWorldIndex) {
    if (goTile == nullptr) {
        Debug::LogError("[에러] 미니맵 스프라이트 변수가 null입니다.");
        return;
    }
    social::Show(goTile, true);
    auto* background = social::Find<engine::UISprite>(goTile, "_spMap");
    Mine::srdWorldElement world;
    const Mine* mine = Mine::Existing();
    if (mine) (void)mine->GetWorldElement(itWorldIndex, world);
    // Depth falls as the world number rises: world 3 gets 997 and world 4 gets 996, so the lower
    // world's picture lies over the edge of the one above. Cloud and label then each go one step
    // higher within the tile.
    int depth = 1000 - itWorldIndex;
    if (background) {
        const std::string atlas = WorldBackgroundName::AtlasName(world.ImageIndex);
        // The atlas is set only when it differs, so a tile going from picture 4 to 5 keeps its
        // atlas and changes just the sprite.
        if (background->AtlasName().empty() || background->AtlasName() != atlas) {
            Stage* table = Stage::Instance();
            background->SetAtlas(table ? table->GetAtlasWorldBG(atlas) : atlas);
        }
        background->SetSpriteName(WorldBackgroundName::SpriteName(world.ImageIndex));
        background->SetFlip(world.ImageFlip);
        background->SetDepth(depth);
    }
    if (auto* cloud = social::Find<engine::UISprite>(goTile, "_spCloud")) {
        cloud->SetDepth(++depth);
        // Worlds past the player's own are clouded; without player data the cloud is hidden.
        social::Show(cloud->Owner(), mine && itWorldIndex > mine->Information.World);
    }
    if (auto* label = social::Find<engine::UILabel>(goTile, "_lbStage")) {
        label->SetDepth(++depth);
        social::SetText(label, TextFormat::Format("{0}", {itWorldIndex * Stage::MAX_STAGE_COUNT}));
    }
    // Tagged before the anchoring below, so a tile being reused no longer answers to its old
    // world.
    if (engine::UIButtonMessage* message = TileMessage(goTile)) message->tagInt = itWorldIndex;

    auto* anchor = goTile->GetComponent<engine::UIAnchor>();
    if (anchor == nullptr) return;
    // Neighbours sit 0.875 of a picture height apart: a height of 400 gives a step of 350. Without
    // a background sprite the step is 0.
    const float step = MAP_IMAGE_OVERLAP_HEIGHT * static_cast<float>(background ? background->Height() : 0);
    if (itWorldIndex < itAnchorWorldIndex) {
        anchor->SetContainer(GetMinimapTransformByTag(itWorldIndex + 1));
        anchor->SetPixelOffset({0, -step});
    } else if (itWorldIndex > itAnchorWorldIndex) {
        anchor->SetContainer(GetMinimapTransformByTag(itWorldIndex - 1));
        anchor->SetPixelOffset({0, step});
    } else {
        anchor->SetContainer(ViewRect.Get());
        anchor->SetPixelOffset({0, 0});
    }
    anchor->UpdateAnchor();
}

// Null when no tile carries the world. World numbers start at 1, so cleared tiles with tag 0 do
// not match a real world.
engine::GameObject* WorldMinimap::GetMinimapTransformByTag(int itWorldIndex) const {
    engine::GameObject* found = nullptr;
    for (const auto& tile : MapObject)
        if (TileWorld(tile.Get()) == itWorldIndex && tile.Get()) found = tile.Get();
    return found;
}

// The spring is so strong that the strip lands practically at once instead of gliding.
void WorldMinimap::Jump(engine::Vec3 target) {
    if (engine::GameObject* view = ViewRect.Get())
        engine::SpringPanel::Begin(view, target, JUMP_SPRING_STRENGTH);
}

// Moves the strip only when the world is the first or the limit world; between them it stays put.
// For world 1 a clip offset of 10 gives a target of -43. For the limit world the target comes from
// the first tile, so this must follow CoordinateMiniMap: a tile at 120 gives -70.
void WorldMinimap::DragMinimap(int itWorldIndex) {
    const engine::UIPanel* panel = ViewRectPanel.Get();
    if (panel == nullptr) return;
    const engine::Vec2 clip = panel->ClipOffset();
    if (itWorldIndex == 1) {
        Jump({clip.x, MINIMAP_FIRST_EDGE_LIMIT - clip.y, 0});
    } else if (itWorldIndex == LimitWorld()) {
        const engine::GameObject* first = MapObject.empty() ? nullptr : MapObject.front().Get();
        const float y = first ? first->LocalPosition().y : 0;
        Jump({clip.x, MINIMAP_LAST_EDGE_LIMIT - y, 0});
    }
}

void WorldMinimap::ScrollRectValueChanged(engine::Vec2 /*offset*/) {
    const engine::UIPanel* panel = ViewRectPanel.Get();
    if (panel == nullptr) return;
    const float y = panel->ClipOffset().y;
    // A move without vertical change has no direction and hands over no tile.
    if (y == PreviousPositionY) return;
    // A falling offset means the view moves down towards the lower worlds, so the tile is taken
    // from the high end.
    Update_Drag(y < PreviousPositionY);
    PreviousPositionY = y;
}

bool WorldMinimap::IsTileShown(int itWorldIndex) const {
    const engine::GameObject* tile = GetMinimapTransformByTag(itWorldIndex);
    const auto* background = social::Find<engine::UISprite>(tile, "_spMap");
    const engine::UIPanel* panel = ViewRectPanel.Get();
    // A hidden tile does not count as shown; without a panel, an active tile does.
    return background && tile->ActiveInHierarchy() && (panel == nullptr || panel->IsVisible(*background));
}

// Moves at most one tile per call from the end being left to the end being approached. With worlds
// 5 to 9 and the view going to lower worlds, the tile of 9 becomes world 4, hung on 5, and the
// list becomes 4 to 8.
void WorldMinimap::Update_Drag(bool blIsUpDirection) {
    if (MinimapWorldList.empty()) return;
    const int far = blIsUpDirection ? MinimapWorldList.back() : MinimapWorldList.front();
    const int near = blIsUpDirection ? MinimapWorldList.front() : MinimapWorldList.back();
    // The end tile moves only when its inner neighbour is out of view as well, which keeps one
    // hidden tile in reserve at that end.
    if (IsTileShown(far) || IsTileShown(blIsUpDirection ? far - 1 : far + 1)) return;
    int world = 0;
    if (blIsUpDirection) {
        // There is no world below 1, so the strip ends here; the other direction stops at the
        // limit world.
        if (near == 1) return;
        world = near - 1;
    } else {
        if (near == LimitWorld()) return;
        world = near + 1;
    }
    // The tile is looked up by its old tag before SetMapRect gives it the new one; the list is
    // brought in line just below.
    SetMapRect(GetMinimapTransformByTag(far), world, near);
    if (blIsUpDirection) {
        MinimapWorldList.pop_back();
        MinimapWorldList.insert(MinimapWorldList.begin(), world);
    } else {
        MinimapWorldList.erase(MinimapWorldList.begin());
        MinimapWorldList.push_back(world);
    }
    if (auto* view = social::Find<engine::UIScrollView>(ViewRect.Get(), "")) view->InvalidateBounds();
}

void WorldMinimap::SetDisplayCurrentMap() {
    if (!Data_IsScrollOpen) return;
    Friend* friends = Friend::Existing();
    engine::GameObject* marker = friends ? friends->GetMineProfilePrefab() : nullptr;
    auto* profile = marker ? marker->GetComponent<StageProfile>() : nullptr;
    if (profile == nullptr) return;
    // Visibility is refreshed first, since the button depends on the marker's present state.
    // Without a marker the button keeps the state it had.
    profile->UpdateVisible();
    social::Show(CurrentStageImage.Get(), !profile->IsVisible());
}

void WorldMinimap::SetUnlockMinimap(int itWorldIndex) {
    // A closed strip needs no change: opening it sets each cloud again from the player's world.
    if (!Data_IsScrollOpen) return;
    if (engine::GameObject* tile = GetMinimapTransformByTag(itWorldIndex))
        social::Show(tile->Find("_spCloud"), false);
}

engine::Routine WorldMinimap::OnClickFunc(engine::GameObject* cgEventCaller) {
    const std::optional<scrollButtonType> button =
        ParseMember<scrollButtonType>(social::ClickedTag(cgEventCaller));
    // A tag that names no button is ignored.
    if (!button) co_return;
    Menu* lobby = nullptr;
    if (LobbyWorldList* map = Map()) lobby = map->Lobby();
    // The callbacks hold a handle instead of this, because the minimap may be gone by the time the
    // fade runs them; they then do nothing.
    const engine::Handle<WorldMinimap> self(this);
    switch (*button) {
        case scrollButtonType::CLICK:
            DisplayScroll(!Data_IsScrollOpen);
            MenuSounds::PlayClick();
            break;
        case scrollButtonType::MOVE: {
            // Read now, not in the callback, because scrolling may hand the tile to another world
            // in the meantime.
            const int world = TileWorld(cgEventCaller);
            PlayJumpSound();
            MenuLoading::ExecFuncWithFadeEffect(
                [self, world] {
                    WorldMinimap* minimap = self.Get();
                    LobbyWorldList* map = minimap ? minimap->Map() : nullptr;
                    if (map == nullptr) return;
                    map->MoveWorld(world);
                    minimap->SetDisplayCurrentMap();
                },
                lobby);
            break;
        }
        case scrollButtonType::CURRENT:
            PlayJumpSound();
            MenuLoading::ExecFuncWithFadeEffect(
                [self] {
                    WorldMinimap* minimap = self.Get();
                    LobbyWorldList* map = minimap ? minimap->Map() : nullptr;
                    const Mine* mine = Mine::Existing();
                    if (map == nullptr || mine == nullptr) return;
                    map->MoveWorld(mine->Information.World);
                    minimap->SetDisplayCurrentMap();
                    // The strip is rebuilt around the world the map now shows. A tile click skips
                    // this and leaves the strip where the player scrolled it.
                    minimap->Coordinate();
                },
                lobby);
            break;
    }
}

}  // namespace game
