/*
 * Draws a single ranking row of the boast popup and passes its button clicks on to the popup. The
 * popup binds the row to its scene objects with Initialize, hands it data with SetRow or empties
 * it with Clear, and calls Coordinate to put the stored data on screen. Storing and drawing are
 * separate steps, so new data shows only after Coordinate runs. The popup is held through a
 * handle, and the click handler checks it before use.
 */
#include "screens/social/boast/PrefabSlotBoast.h"

#include "core/platform/API.h"
#include "core/text/DepotLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "screens/social/SocialUi.h"
#include "screens/social/boast/MenuBoast.h"
#include "screens/social/list/RowPlacement.h"

namespace game {

using Button = PrefabSlotBoast::endButtonType;

// Registered under the name that Initialize writes into the buttons, so their click messages
// arrive here. The popup's own boast handling runs first, then the click log, then the general
// menu click.
PrefabSlotBoast::PrefabSlotBoast() {
    SetHandler("OnClickFunc", [this](const engine::Message& m) {
        engine::GameObject* caller = engine::ClickCaller(m);
        const auto button = ParseMember<endButtonType>(social::ClickedTag(caller));
        MenuBoast* menu = Instance_Menu.Get();
        if (button && menu) menu->OnClickBoast(*this, *button);
        social::LogClick("PrefabSlotBoast", caller);
        // The qualified call runs the base class version and bypasses MenuBoast's override. The
        // popup starts the routine, so it runs on the menu and not on the row.
        if (menu) menu->StartRoutine(menu->Menu::OnClickFunc(caller), "OnClickFunc");
    });
}

// Must run before the row is drawn, as the handles Coordinate uses are found here by child name.
void PrefabSlotBoast::Initialize(int itSlotIndex, MenuBoast* cmMenu) {
    Data_Slot_Index = itSlotIndex;
    Instance_Menu = engine::Handle<MenuBoast>(cmMenu);
    engine::GameObject* row = Owner();
    Sprite_BG = social::FindHandle<engine::UISprite>(row, "_spBG");
    Sprite_Grade = social::FindHandle<engine::UISprite>(row, "_spGrade");
    Object_Mine = social::FindObject(row, "_spMine");
    Label_Ranking = social::FindHandle<engine::UILabel>(row, "_lbRank");
    Label_Nick = social::FindHandle<engine::UILabel>(row, "_lbNick");
    Label_Score = social::FindHandle<engine::UILabel>(row, "_lbScore");
    Label_Desc = social::FindHandle<engine::UILabel>(row, "_lbDesc");
    for (int i = 0; i < 3; ++i)
        Array_Sprite_Star[static_cast<std::size_t>(i)] =
            social::FindHandle<engine::UISprite>(row, "_obStar/_spStar_" + std::to_string(i));
    for (int i = 0; i < 4; ++i) {
        // Button objects are named after the enum members, so value 0 looks for
        // _obButton/_bt_BOAST_STAGE. Renaming a member in EnumMembers would break this lookup.
        engine::GameObject* button =
            row->Find("_obButton/_bt_" + std::string(MemberName(static_cast<Button>(i))));
        Array_Object_Button[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(button);
        if (auto* message = button ? button->GetComponent<engine::UIButtonMessage>() : nullptr) {
            message->target = engine::Handle<engine::GameObject>(row);
            message->functionName = "OnClickFunc";
        }
    }
}

void PrefabSlotBoast::SetRow(int itEntryIndex, const srdRow& srRow) {
    Data_Entry_Index = itEntryIndex;
    Data_Row = srRow;
    Owner()->SetActive(true);
}

// Index -1 marks the row as empty, which makes a later Coordinate return at once.
void PrefabSlotBoast::Clear() {
    Data_Entry_Index = -1;
    Data_Row = {};
    Owner()->SetActive(false);
}

// NONE (-1) and MAX_COUNT (4) fall outside the array and give null.
engine::GameObject* PrefabSlotBoast::ButtonObject(endButtonType enType) const {
    const int i = static_cast<int>(enType);
    return i >= 0 && i < 4 ? Array_Object_Button[static_cast<std::size_t>(i)].Get() : nullptr;
}

void PrefabSlotBoast::Coordinate() {
    if (Data_Entry_Index < 0) return;
    const srdRow& row = Data_Row;
    // The background follows the entry index, not the pool slot, so an entry keeps its background
    // whichever recycled row shows it.
    social::SetSprite(Sprite_BG.Get(), RowPlacement::BackgroundName(Data_Entry_Index));
    social::SetText(Label_Ranking.Get(), std::to_string(row.Ranking));
    social::SetText(Label_Nick.Get(), row.Nick);
    social::SetText(Label_Score.Get(), row.Score < 0 ? std::string() : API::IntToStr(row.Score, true));
    // Stars with an index below Grade are lit: Grade 2 lights stars 0 and 1 and leaves star 2
    // disabled.
    for (int i = 0; i < 3; ++i)
        social::SetSprite(Array_Sprite_Star[static_cast<std::size_t>(i)].Get(),
                          i < row.Grade ? "Icon_STAR" : "Icon_STAR_Disable");
    if (row.Rate < 0) {
        social::SetKey(Label_Desc.Get(), "Text_Clear_Desc_03");
    } else {
        social::SetKey(Label_Desc.Get(), "Text_Clear_Desc_02", {row.Rate});
    }
    const bool graded = row.WorldGrade >= 0 && row.WorldGrade <= 2;
    if (engine::UISprite* grade = Sprite_Grade.Get()) {
        // World grades 0 to 2 map to Image_Grade_13 to Image_Grade_15. With another grade the
        // sprite keeps its old name but is hidden below.
        if (graded) grade->SetSpriteName("Image_Grade_" + std::to_string(13 + row.WorldGrade));
        social::Show(grade->Owner(), graded);
    }
    social::Show(Object_Mine, row.IsMine);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* button = Array_Object_Button[static_cast<std::size_t>(i)].Get();
        // At most one button matches. NONE matches none of them, so the whole set is hidden and no
        // price is written.
        social::Show(button, static_cast<int>(row.Button) == i);
        if (button && static_cast<int>(row.Button) == i)
            social::SetText(social::Find<engine::UILabel>(button, "_lbPrice"), std::to_string(row.Price));
    }
}

bool PrefabSlotBoast::IsRowVisible() const {
    return Owner()->ActiveSelf() && RowPlacement::IsInClip(Sprite_BG.Get());
}

}  // namespace game
