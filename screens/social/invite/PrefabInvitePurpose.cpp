/*
 * Binds one tile of the invitation track to a row of InviteTrack::PURPOSE_ELEMENT and draws its
 * state. Initialize has to come first: it finds the child widgets and sets the slot type that the
 * other methods work with. After that the popup sets width and depth, and calls SetComplete
 * whenever it redraws the gauge.
 */
#include "screens/social/invite/PrefabInvitePurpose.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/helpers/MenuImageNames.h"
#include "screens/social/SocialUi.h"
#include "screens/social/invite/InviteTrack.h"

namespace game {

void PrefabInvitePurpose::Initialize(int itIndex, endSlotType enType) {
    engine::GameObject* tile = Owner();
    Data_Slot_Type = enType;
    Sprite_BG = social::FindHandle<engine::UISprite>(tile, "");
    Panel_Light = social::FindHandle<engine::UIPanel>(tile, "_pnLight");
    Panel_Contents = social::FindHandle<engine::UIPanel>(tile, "_pnContent");
    Object_Complete = social::FindObject(tile, "_pnContent/_spComplete");
    Sprite_Complete = social::FindHandle<engine::UISprite>(tile, "_pnContent/_spComplete");
    Sprite_Icon = social::FindHandle<engine::UISprite>(tile, "_pnContent/_spIcon");
    Sprite_TitleBG = social::FindHandle<engine::UISprite>(tile, "_pnContent/_spTitleBG");
    Label_Value = social::FindHandle<engine::UILabel>(tile, "_pnContent/_lbValue");
    Label_InviteCount = social::FindHandle<engine::UILabel>(tile, "_pnContent/_spTitleBG/_lbTitleValue");

    // An index outside the table falls back to row 0, so the tile still shows a valid reward.
    const auto& row = InviteTrack::PURPOSE_ELEMENT[static_cast<std::size_t>(
        itIndex >= 0 && itIndex < static_cast<int>(InviteTrack::PURPOSE_ELEMENT.size()) ? itIndex : 0)];
    Data_InviteCount = row.CountInvite;
    social::SetSprite(Sprite_Icon.Get(), MenuImageNames::GetIconImageName(row.TypeIcon));
    // Ribbons alternate between even and odd tiles.
    social::SetSprite(Sprite_TitleBG.Get(),
                      itIndex % 2 == 0 ? "Image_Panel_Ribbon_1" : "Image_Panel_Ribbon_2");
    social::SetKey(Label_InviteCount.Get(), "Text_Rebate_Count_00", {row.CountInvite});
    social::SetKey(Label_Value.Get(), row.ProductName);
}

// Fits the tile's parts to one width. A normal tile of 107 gets a label of 102, a light region of
// 122 and a ribbon of 111, since 107 / 238 * 248 is about 111.5 and the cast drops the fraction.
void PrefabInvitePurpose::Coordinate_Width(int itWidth) {
    if (engine::UISprite* bg = Sprite_BG.Get()) bg->SetWidth(itWidth);
    if (engine::UILabel* value = Label_Value.Get()) value->SetWidth(itWidth - 5);
    if (engine::UIPanel* light = Panel_Light.Get()) {
        const engine::Vec2 size = light->BaseClipSize();
        // Only the clip width changes; centre and height are kept.
        light->SetBaseClipRegion(light->BaseClipCenter(), {static_cast<float>(itWidth + 15), size.y});
    }
    if (engine::UISprite* ribbon = Sprite_TitleBG.Get()) {
        const float w = static_cast<float>(itWidth);
        // The ribbon is a little wider than the tile, in a ratio that depends on the slot type, so
        // Data_Slot_Type must be set by now.
        ribbon->SetWidth(
            static_cast<int>(Data_Slot_Type == endSlotType::ADD_ON ? w / 195 * 210 : w / 238 * 248));
    }
}

void PrefabInvitePurpose::SetComplete(bool blComplete, bool /*blCurrent*/) {
    social::Show(Object_Complete, blComplete);
    // White is set explicitly for an open goal, so a tile that was grey before gets its colours
    // back.
    const engine::Color tint = blComplete ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1};
    if (engine::UILabel* value = Label_Value.Get()) value->SetColor(tint);
    if (engine::UISprite* bg = Sprite_BG.Get()) bg->SetColor(tint);
}

// The mark's visibility is the only record of completion; no separate flag is kept.
bool PrefabInvitePurpose::IsComplete() const {
    return social::IsShown(Object_Complete);
}

void PrefabInvitePurpose::Coordinate_Depth(int itDepth) {
    // The contents sit one above the light, so the light stays behind icon and text.
    if (engine::UIPanel* light = Panel_Light.Get()) light->SetDepth(itDepth + 3);
    if (engine::UIPanel* contents = Panel_Contents.Get()) contents->SetDepth(itDepth + 4);
}

void PrefabInvitePurpose::SetActive(bool blActive) {
    social::Show(Owner(), blActive);
}

}  // namespace game
