/*
 * Holds the fixed table that tells a scene switch which engine scene and scene object belong to a
 * type, and with which entry fade. Lookup turns the type into a position and never compares the
 * row's Type field, so the order of rows is what counts.
 */
#include "scenes/base/SceneList.h"

#include "engine/ui/UIRect.h"

namespace game {
namespace {

using T = endSceneType;

constexpr std::array<srdSceneList, SceneList::ROW_COUNT> kRows = {{
    {T::NONE, "", "", {}},
    {T::FLASHER, "000. Flasher", "", {}},
    {T::LOGO_PUBLISHER, "100. Publisher Logo", "", {}},
    {T::LOGO_PLATFORM, "101. Platform Logo", "", {}},
    {T::LOGO_NEVIK, "102. Nevik Logo", "", {}},
    {T::TITLE, "200. Title", "", {}},
    {T::PROLOGUE, "201. Prologue", "", {}},
    {T::LOBBY, SceneList::GAME_SCENE_NAME, "SceneLobby", {endFadeType::FADE_IN, 0.0f, 0.3f, 0.0f, 0.0f}},
    {T::ROOM_PRIVATE, SceneList::GAME_SCENE_NAME, "SceneRoom", {}},
    {T::LOADING, SceneList::GAME_SCENE_NAME, "SceneLoading", {}},
    {T::LAUNCHER, SceneList::GAME_SCENE_NAME, "SceneGame", {}},
    {T::TEST, SceneList::GAME_SCENE_NAME, "SceneTest", {}},
}};

}  // namespace

srdSceneFadeComponents::srdSceneFadeComponents(engine::UIRect* alpha) : Alpha(alpha) {
    if (alpha) alpha->SetAlpha(0.0f);
}

const std::array<srdSceneList, SceneList::ROW_COUNT>& SceneList::Rows() {
    return kRows;
}

const srdSceneList& SceneList::At(endSceneType enType) {
    const int position = static_cast<int>(enType);
    // Value 2, LOGO_PLATFORM, gives the row of "100. Publisher Logo"; MAX_COUNT, 12, is past the
    // end and gives the NONE row.
    return position >= 0 && position < ROW_COUNT ? kRows[static_cast<std::size_t>(position)] : kRows[0];
}

}  // namespace game
