/*
 * Shows the friend list's leaderboard records on a fixed set of cards that are reused while the
 * player drags the strip sideways. OnReadRecord clears the look and asks Friend for the records;
 * the reply, or the kept data when no request went out, ends in CoordinateRank, and a failure ends
 * in CoordinateRankError. CoordinateRank lets Strip_ decide which record each card holds and where
 * it stands, FillSlot writes the record onto the card and PlaceSlots moves the objects.
 * OnScrollMoving repeats the last two steps after a drag. The node handles must be filled before
 * any of this shows, which Initialize does once.
 */
#include "screens/play/result/ranking/StageRanking.h"

#include <string>

#include "core/define/DEFINE_GAME.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/record/cldRecordElement.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "menus/base/Menu.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/play/PlayLabels.h"
#include "screens/play/guides/MenuSubtitle.h"
#include "screens/social/list/RowPlacement.h"

namespace game {
namespace {

// A null root, an unknown path and an absent component all give null, so a lookup needs one check
// at the place of use.
template <class T>
T* ComponentAt(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
engine::Handle<T> HandleAt(const engine::GameObject* root, std::string_view path) {
    return engine::Handle<T>(ComponentAt<T>(root, path));
}

engine::Handle<engine::GameObject> NodeAt(const engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->Find(path) : nullptr);
}

// An empty handle is passed over silently, so the layout code can run over a slot whose nodes were
// not found.
void Show(const engine::Handle<engine::GameObject>& object, bool blShown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(blShown);
}

// Switches the object that carries the component, so everything below that object goes with it.
template <class T>
void ShowOwner(const engine::Handle<T>& component, bool blShown) {
    if (T* c = component.Get()) c->Owner()->SetActive(blShown);
}

void UpdateAnchorOf(engine::GameObject* object) {
    if (auto* anchor = object ? object->GetComponent<engine::UIAnchor>() : nullptr) anchor->UpdateAnchor();
}

}  // namespace

void StageRanking::ApplyFields(const engine::TemplateFields& fields) {
    DataDefaultSortMine = fields.Bool("defaultSortMine", DataDefaultSortMine);
    StageIndex = fields.Int("stageIndex", StageIndex);
}

void StageRanking::Awake() {
    SetHandler("OnClickFunc", [this](const engine::Message& m) {
        StartRoutine(OnClickFunc(engine::ClickCaller(m)), "OnClickFunc");
    });
    // Runs only when no host has called Initialize yet, so the caller is still empty and the type
    // still NONE. A host's later call replaces both without a second node search.
    if (!IsInitialize) Initialize(InstanceMenuCaller.Get(), RankingType_);
}

// May be called again: the caller and type are replaced and the buttons laid out each time, while
// the node search and the first reset happen once.
void StageRanking::Initialize(Menu* cmCaller, endStageRankingType enType) {
    InstanceMenuCaller = engine::Handle<Menu>(cmCaller);
    RankingType_ = enType;
    if (!IsInitialize) {
        // Set before Reset, because Reset calls Initialize while the flag is false; set any later,
        // the two would call each other without end.
        IsInitialize = true;
        FindNodes();
        Show(ObjectSubPanelBG, true);
        Reset();
    }
    CoordinateType();
}

void StageRanking::FindNodes() {
    engine::GameObject* root = Owner();
    ObjectDot = NodeAt(root, "_obDot");
    ObjectLoading = NodeAt(root, "_pnSub/_spLoading");
    LabelDesc = HandleAt<engine::UILabel>(root, "_pnSub/_lbNoRecord");
    ObjectMainPanel = NodeAt(root, "_pnMain");
    PanelMain = HandleAt<engine::UIPanel>(root, "_pnMain");
    ScrollView = HandleAt<engine::UIScrollView>(root, "_pnMain");
    PanelSub = HandleAt<engine::UIPanel>(root, "_pnSub");
    ObjectSubPanelBG = NodeAt(root, "_pnSub/_spSubBG");
    ObjectDefaultContainer = NodeAt(root, "_pnMain/_wgDefaultContainer");
    ObjectBT_Reset = NodeAt(root, "_pnSub/_btReset");
    ObjectBT_Question = NodeAt(root, "_pnSub/_btQuestion");
    ObjectBT_MineRanking = NodeAt(root, "_pnSub/_btMineRanking");
    // Clicks go to this component's own object, where Awake registers the OnClickFunc handler.
    for (const auto& button : {ObjectBT_Reset, ObjectBT_Question, ObjectBT_MineRanking})
        if (auto* message = button.Get() ? button.Get()->GetComponent<engine::UIButtonMessage>() : nullptr)
            message->target = engine::Handle<engine::GameObject>(root);

    for (int i = 0; i < MAX_RANK_SLOT_COUNT; ++i) {
        srdRankingSlot& slot = RankSlots[static_cast<std::size_t>(i)];
        engine::GameObject* main = root->Find("_pnMain/_obSlot_" + std::to_string(i));
        slot.ObjectMain = engine::Handle<engine::GameObject>(main);
        // A slot absent from the template leaves its handles empty and the loop goes on, so the
        // remaining slots still work.
        if (!main) {
            Debug::LogWarning("[경고] 랭킹 슬롯이 없음 (Slot : " + std::to_string(i) + ")");
            continue;
        }
        slot.Transform_Content = NodeAt(main, "_wgContent");
        slot.SpriteBG = HandleAt<engine::UISprite>(main, "_wgContent");
        slot.ObjectRankingImage = NodeAt(main, "_wgContent/_spRanking");
        slot.RankLabel = HandleAt<engine::UILabel>(main, "_wgContent/_lbRanking");
        slot.SpriteWorldGrade = HandleAt<engine::UISprite>(main, "_wgContent/_spWorldGrade");
        for (int s = 0; s < 3; ++s)
            slot.ObjectArrayStar[static_cast<std::size_t>(s)] =
                NodeAt(main, "_wgContent/_wgStar/_spStar_" + std::to_string(s));
        slot.ProfileBG = NodeAt(main, "_wgContent/_spProfileBG");
        slot.ProfileFrame = NodeAt(main, "_wgContent/_spImagePanel");
        slot.TextureProfile = HandleAt<engine::UITexture>(main, "_wgContent/_txProfile");
        slot.Nick = HandleAt<engine::UILabel>(main, "_wgContent/_lbNick");
        slot.Score = HandleAt<engine::UILabel>(main, "_wgContent/_lbScore");
        slot.LabelClearDesc = HandleAt<engine::UILabel>(main, "_wgContent/_lbClearDesc");
        // The background belongs to the slot and not to the record: even slots get one picture,
        // odd slots the other, and a recycled card keeps its own.
        slot.StringSpriteName = i % 2 == 0 ? "Image_Panel_Center_00" : "Image_Panel_Center_01";
    }
    if (engine::UIScrollView* view = ScrollView.Get()) {
        // Turns the view's position into a movement: from -20 to -35 gives -15, a move to the
        // left. lastScrollX_ has to follow each report, or the next difference would count the
        // same stretch twice.
        view->onPositionChanged.push_back([this](engine::Vec2 position) {
            const float delta = position.x - lastScrollX_;
            lastScrollX_ = position.x;
            if (delta != 0) OnScrollMoving(delta);
        });
    }
}

void StageRanking::CoordinateType() {
    Show(ObjectBT_Question, false);
    Show(ObjectBT_Reset, RankingType_ == endStageRankingType::BUTTON_RESET);
    // With the own-record sort as the default, the button that asks for that sort has nothing to
    // add and stays hidden.
    Show(ObjectBT_MineRanking, !DataDefaultSortMine);
    if (DataDefaultSortMine) return;
    engine::GameObject* button = ObjectBT_MineRanking.Get();
    auto* anchor = button ? button->GetComponent<engine::UIAnchor>() : nullptr;
    if (!anchor) return;
    // Beside the reset button the container is that button and the y offset 0; without it the
    // container is a node under _obDot and the offset 22.5. The x offset is kept in both cases.
    if (RankingType_ == endStageRankingType::BUTTON_RESET) {
        anchor->SetContainer(ObjectBT_Reset.Get());
        anchor->SetPixelOffset({anchor->PixelOffset().x, 0});
    } else {
        // The spelling is part of the lookup path and must match the node's name in the template.
        anchor->SetContainer(Owner()->Find("_obDot/_wgDefualt"));
        anchor->SetPixelOffset({anchor->PixelOffset().x, 22.5f});
    }
    anchor->UpdateAnchor();
}

// Goes back to the loading look with blank cards. The main panel's visibility and the scroll
// view's enabled state are left alone; CoordinateRank and CoordinateRankError set both.
void StageRanking::Reset() {
    if (!IsInitialize) Initialize(InstanceMenuCaller.Get(), RankingType_);
    Show(ObjectLoading, true);
    Show(ObjectSubPanelBG, true);
    Show(ObjectDot, false);
    ShowOwner(LabelDesc, false);
    // Cleared before the two steps that read it: Reset_Transform takes the rest position from the
    // strip and PlaceSlots takes the card positions.
    Strip_.Clear();
    Reset_Transform();
    for (int i = 0; i < MAX_RANK_SLOT_COUNT; ++i) ResetSlot(i);
    PlaceSlots();
}

// Blanks the contents but leaves the card itself active, so a caller that wants it hidden has to
// do so afterwards.
void StageRanking::ResetSlot(int itSlot) {
    srdRankingSlot& slot = RankSlots[static_cast<std::size_t>(itSlot)];
    Show(slot.ObjectMain, true);
    Show(slot.ProfileBG, false);
    Show(slot.ProfileFrame, false);
    ShowOwner(slot.TextureProfile, false);
    // This sprite sits on _wgContent, the parent of the card's other parts, so it is swapped for
    // the blank picture; hiding its object would hide everything below it.
    if (engine::UISprite* bg = slot.SpriteBG.Get()) bg->SetSpriteName(BLANK_SPRITE);
    Show(slot.ObjectRankingImage, false);
    ShowOwner(slot.RankLabel, false);
    ShowOwner(slot.SpriteWorldGrade, false);
    PlayLabels::SetText(slot.RankLabel.Get(), "0");
    PlayLabels::SetText(slot.Nick.Get(), "");
    PlayLabels::SetText(slot.Score.Get(), "");
    for (const auto& star : slot.ObjectArrayStar) Show(star, false);
    PlayLabels::SetText(slot.LabelClearDesc.Get(), "");
}

void StageRanking::CoordinateRank(int /*itStage*/, bool blSortMine) {
    Show(ObjectLoading, false);
    Friend* friends = Friend::Existing();
    Menu* caller = InstanceMenuCaller.Get();
    // The own rank is stored in Mine only when the ranking is shown from the game ready menu,
    // which makes it the rank held before the game.
    if (caller && caller->ClassName() == Menu::TypeMenuGameReady && friends) {
        if (Mine* mine = Mine::Existing()) mine->SetMyLastRank(friends->Record_Mine_Rank());
        Debug::Log(TextFormat::Format("[안내] 게임 전 내 순위 : (Rank : {0})",
                                      {friends ? friends->Record_Mine_Rank() : -1}));
    }
    // The rows are the records actually kept: after the error look the count stays but the
    // records are gone, which lays out as no records.
    const int count = friends && friends->GetRecordElement(0) ? friends->Record_Count() : 0;
    engine::UIScrollView* view = ScrollView.Get();
    // Clearing the strip here also stops the recycling, since OnScrollMoving returns while the
    // count is zero.
    if (count <= 0) {
        PlayLabels::SetKey(LabelDesc.Get(), "Text_Ranking_No_Score");
        ShowOwner(LabelDesc, true);
        Show(ObjectSubPanelBG, true);
        Show(ObjectMainPanel, false);
        if (view) view->SetEnabled(false);
        Strip_.Clear();
        return;
    }
    ShowOwner(LabelDesc, false);
    Show(ObjectSubPanelBG, false);
    Show(ObjectMainPanel, true);
    // Three records or more can be dragged; one or two stay fixed.
    if (view) view->SetEnabled(count > 2);

    // Has to come before the loop, which reads each card's place, and before Reset_Transform,
    // which asks the strip for its rest position.
    Strip_.Lay(count, friends->Record_Mine_Index(), blSortMine);
    for (int i = 0; i < MAX_RANK_SLOT_COUNT; ++i) {
        srdRankingSlot& slot = RankSlots[static_cast<std::size_t>(i)];
        const RankStrip::Slot& place = Strip_.At(i);
        // ResetSlot activates the card and blanks its background, so the sprite and the shown
        // state must be set after it, not before.
        ResetSlot(i);
        if (engine::UISprite* bg = slot.SpriteBG.Get()) bg->SetSpriteName(slot.StringSpriteName);
        Show(slot.ObjectMain, place.Shown);
        // A negative index means that no record belongs to this card; it keeps its blank texts and
        // stays shown or hidden as the strip decided.
        if (place.RankingIndex < 0) continue;
        if (const cldRecordElement* record = friends->GetRecordElement(place.RankingIndex))
            FillSlot(i, *record);
    }
    PlaceSlots();
    Reset_Transform();
}

// OnScrollMoving calls this without a ResetSlot first, so each part that depends on the record is
// set in both directions, shown or hidden. A part set in one direction only would keep the look of
// the card's former record.
void StageRanking::FillSlot(int itSlot, const cldRecordElement& clRecord) {
    srdRankingSlot& slot = RankSlots[static_cast<std::size_t>(itSlot)];
    Show(slot.ObjectMain, true);
    Show(slot.ProfileBG, true);
    Show(slot.ProfileFrame, true);
    // Put back first, because the card may have carried the player's own background for its former
    // record.
    if (engine::UISprite* bg = slot.SpriteBG.Get()) bg->SetSpriteName(slot.StringSpriteName);
    Show(slot.ObjectRankingImage, false);
    PlayLabels::SetText(slot.RankLabel.Get(), std::to_string(clRecord.Ranking));
    // Rank 0 counts as no rank, and the label is hidden.
    ShowOwner(slot.RankLabel, clRecord.Ranking != 0);
    // A negative score leaves the text empty, 0 is printed as 0, and 12345 becomes 12,345.
    PlayLabels::SetText(slot.Score.Get(),
                        clRecord.Score < 0 ? "" : TextFormat::Format("{0:#,##0}", {clRecord.Score}));
    // Grade 2 shows stars 0 and 1 and hides star 2.
    for (int s = 0; s < 3; ++s) Show(slot.ObjectArrayStar[static_cast<std::size_t>(s)], s < clRecord.Grade);

    engine::UILabel* clear = slot.LabelClearDesc.Get();
    engine::UISprite* grade = slot.SpriteWorldGrade.Get();
    if (clRecord.WorldRate < 0) {
        PlayLabels::SetKey(clear, "Text_Clear_Desc_03");
        ShowOwner(slot.SpriteWorldGrade, false);
    } else {
        PlayLabels::SetKey(clear, "Text_Clear_Desc_02", {clRecord.WorldRate});
        const int index = static_cast<int>(clRecord.WorldGrade);
        const auto& names = DEFINE_GAME::WORLD_RANK_GRADE_IMAGE_NAME;
        // A grade the picture table has no mark for shows none.
        const bool known = index >= 0 && index < static_cast<int>(names.size());
        ShowOwner(slot.SpriteWorldGrade, known);
        if (known && grade) {
            grade->SetSpriteName(std::string(names[static_cast<std::size_t>(index)]));
            // Measured after the text was set, since the width depends on it. With the label at x
            // 100, a printed width of 40 and a mark 20 wide, right is 120 and the mark goes to 120
            // - 45 - 10 = 65; centred there it ends at 75, five units before the text's left edge
            // at 80.
            const float width = clear ? clear->PrintedSize().x : 0;
            const engine::Vec3 at = grade->Owner()->LocalPosition();
            const float right = clear ? clear->Owner()->LocalPosition().x + width / 2 : 0;
            // The mark sits just left of the printed text, which is centred on its label.
            grade->Owner()->SetLocalPosition({right - (width + 5) - grade->Width() / 2.0f, at.y, at.z});
        }
    }

    Friend* friends = Friend::Existing();
    Friend::srdFriend info;
    // A friend entry that is not active is treated like a stranger: placeholder name and no
    // picture.
    const bool known = friends && friends->TryGetFriendInfo(clRecord.IDCode, info) && info.Active;
    std::string nick = known ? info.Nick() : PlayLabels::Text("Text_Friend_00");
    if (clRecord.IsMine) {
        // The player's own card: the player's name on a card that stands out from the friends'.
        if (const std::string own = Mine::GetNick(true); !own.empty()) nick = own;
        // A guest who never chose a name is still named on the own card, as any stranger is.
        if (nick.empty()) nick = PlayLabels::Text("Text_Friend_00");
        if (engine::UISprite* bg = slot.SpriteBG.Get()) bg->SetSpriteName(std::string(MINE_SPRITE_NAME));
    }
    PlayLabels::SetText(slot.Nick.Get(), nick);
    engine::UITexture* picture = slot.TextureProfile.Get();
    // Hidden when there is no picture address, so a reused card does not go on showing the former
    // friend's picture.
    ShowOwner(slot.TextureProfile, known && !info.ImageURL.empty());
    if (known && !info.ImageURL.empty() && picture)
        if (Menu* highest = Menu::HighestMenu())
            highest->CoordinateTextureByURL(picture->Owner(), info.ImageURL, true, false);
}

// Writes the strip's positions to the container and cards, changing x only. A strip position of 0
// lands at -106 and one of 200 at 94.
void StageRanking::PlaceSlots() {
    if (engine::GameObject* container = ObjectDefaultContainer.Get()) {
        const engine::Vec3 at = container->LocalPosition();
        container->SetLocalPosition({STRIP_ORIGIN_X + Strip_.ContainerOffset(), at.y, at.z});
    }
    for (int i = 0; i < MAX_RANK_SLOT_COUNT; ++i) {
        engine::GameObject* main = RankSlots[static_cast<std::size_t>(i)].ObjectMain.Get();
        if (!main) continue;
        const engine::Vec3 at = main->LocalPosition();
        main->SetLocalPosition({STRIP_ORIGIN_X + Strip_.At(i).X, at.y, at.z});
    }
    // The cards have moved, so bounds measured earlier no longer fit.
    if (engine::UIScrollView* view = ScrollView.Get()) view->InvalidateBounds();
}

// Expects an index inside RankSlots; it is not checked here. Recycle uses the answer to decide
// which cards may be moved.
bool StageRanking::IsSlotVisible(int itSlot) const {
    const srdRankingSlot& slot = RankSlots[static_cast<std::size_t>(itSlot)];
    engine::GameObject* main = slot.ObjectMain.Get();
    return main && main->ActiveInHierarchy() && RowPlacement::IsInClip(slot.SpriteBG.Get());
}

void StageRanking::OnScrollMoving(float flDeltaX) {
    if (flDeltaX == 0 || Strip_.Count() <= 0) return;
    Friend* friends = Friend::Existing();
    // Done before Recycle asks IsSlotVisible, whose clip test reads these background sprites.
    for (auto& slot : RankSlots)
        if (engine::UISprite* bg = slot.SpriteBG.Get()) bg->Invalidate();
    // The record numbers from before the recycling show which cards got a new record, so only
    // those are filled again.
    std::array<int, MAX_RANK_SLOT_COUNT> before{};
    for (int i = 0; i < MAX_RANK_SLOT_COUNT; ++i)
        before[static_cast<std::size_t>(i)] = Strip_.At(i).RankingIndex;
    // The first argument is true for a move to the left. When the strip reports no change, the
    // texts and positions still hold.
    if (!Strip_.Recycle(flDeltaX < 0, [this](int slot) { return IsSlotVisible(slot); })) return;
    for (int i = 0; i < MAX_RANK_SLOT_COUNT; ++i) {
        const int record = Strip_.At(i).RankingIndex;
        if (record == before[static_cast<std::size_t>(i)] || record < 0) continue;
        if (const cldRecordElement* row = friends ? friends->GetRecordElement(record) : nullptr)
            FillSlot(i, *row);
    }
    PlaceSlots();
}

// Replaces the kept leaderboard data with an empty node, so old records are not laid out after a
// failed request.
void StageRanking::CoordinateRankError() {
    if (Friend* friends = Friend::Existing()) friends->SetLastLeaderBoardData(JsonNode());
    PlayLabels::SetKey(LabelDesc.Get(), "Text_Ranking_Network_Is_Bad");
    ShowOwner(LabelDesc, true);
    Show(ObjectSubPanelBG, true);
    if (engine::UIScrollView* view = ScrollView.Get()) view->SetEnabled(false);
    Show(ObjectLoading, false);
    Show(ObjectMainPanel, false);
}

void StageRanking::OnReadRecord(int itStageIndex) {
    Reset();
    Friend* friends = Friend::Existing();
    if (!friends) {
        CoordinateRankError();
        return;
    }
    // The reply can arrive after this component is gone, so the callbacks hold a weak handle and
    // do nothing once it is empty.
    const engine::Handle<StageRanking> self(this);
    const bool sent = friends->RequestRecord(
        EncryptInt(itStageIndex),
        [self](const JsonNode& data) -> engine::Routine {
            if (StageRanking* ranking = self.Get())
                ranking->StartRoutine(ranking->OnWebSuccess_LeaderBoard(data));
            co_return;
        },
        [self](const std::any&) -> engine::Routine {
            if (StageRanking* ranking = self.Get())
                ranking->StartRoutine(ranking->OnWebFailure_LeaderBoard(""));
            co_return;
        });
    // When no request went out there will be no reply, so the look is finished here from the kept
    // data, or with the error look if there is none.
    if (sent) return;
    if (friends->LastLeaderBoardData().IsNull()) {
        CoordinateRankError();
    } else {
        CoordinateRank(0, DataDefaultSortMine);
    }
}

// Takes the node by value, because a coroutine keeps its parameters in its own frame while the
// reply callback only has a reference. The data is stored before CoordinateRank, which reads the
// records back through Friend.
engine::Routine StageRanking::OnWebSuccess_LeaderBoard(JsonNode jsData) {
    if (Friend* friends = Friend::Existing()) friends->SetLastLeaderBoardData(std::move(jsData));
    CoordinateRank(0, DataDefaultSortMine);
    co_return;
}

engine::Routine StageRanking::OnWebFailure_LeaderBoard(const std::string& stURL) {
    CoordinateRankError();
    Debug::Log(TextFormat::Format("[안내] OnWebFailure_LeaderBoard : (URL : {0})", {stURL}));
    co_return;
}

engine::Routine StageRanking::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // The button is told apart by its tag, which must spell a member name of endButtonType; any
    // other text, or no message component, counts as NONE and is ignored.
    const auto button = message ? ParseMember<endButtonType>(message->tag).value_or(endButtonType::NONE)
                                : endButtonType::NONE;
    switch (button) {
        case endButtonType::MINE_RANKING:
            // Sorts the records already held; no new request is made.
            CoordinateRank(0, true);
            break;
        case endButtonType::QUESTION:
            MenuSubtitle::Show(InstanceMenuCaller.Get(), MenuSubtitle::endTabType::DESC_RANKING, goCaller, "",
                               "", "", false);
            break;
        case endButtonType::RESET: {
            const Shop* shop = Shop::IsUsable() ? Shop::Instance() : nullptr;
            srdProductElement product;
            // Without the shop or the product there is no price to show, so no dialog opens.
            if (!shop || !shop->TryGetProductInfo(Shop::PRODUCT_ID_STAGE_RESET, product)) break;
            // Copied so that the dialog's callback needs nothing from this component and keeps the
            // stage of the moment of the click.
            const int stage = StageIndex;
            MenuConfirm::ShowWithPriceType(
                InstanceMenuCaller.Get(), endConfirmType::RESET_RANKING_STAGE_RECORD,
                MenuConfirm::srdPriceProperty::FromProduct(product), false,
                [stage](bool answer, ConfirmTypes::endButtonType) {
                    if (answer)
                        Shop::PurchaseProduct(
                            end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                            Shop::PRODUCT_ID_STAGE_RESET, stage, "", nullptr, nullptr);
                    return ConfirmTypes::endConfirmReturnType::CLOSE;
                },
                FormatArgs{stage});
            break;
        }
        case endButtonType::NONE:
            break;
    }
    co_return;
}

void StageRanking::Reset_Transform() {
    // The strip's start offsets can leave the view's right end empty while the card at its left
    // end is cut in two; the view rests where its spring would bring it, every card whole.
    const float rest = RestShift();
    engine::GameObject* main = ObjectMainPanel.Get();
    if (main) main->SetLocalPosition({rest, main->LocalPosition().y, main->LocalPosition().z});
    // The panel moves by rest and its clip window by the opposite amount, so the window stays in
    // place while the cards shift under it: rest 30 gives panel x 30 and clip offset -30.
    if (engine::UIPanel* panel = PanelMain.Get()) panel->SetClipOffset({-rest, 0});
    if (engine::UIScrollView* view = ScrollView.Get()) {
        // Momentum left from an earlier drag would carry the strip away from its rest position.
        view->StopMomentum();
        view->InvalidateBounds();
    }
    // Keeps this jump from being taken for a drag by the scroll listener.
    lastScrollX_ = rest;
}

float StageRanking::RestShift() const {
    const engine::UIPanel* panel = PanelMain.Get();
    const engine::UISprite* card = RankSlots[0].SpriteBG.Get();
    // Without a clipping panel or a first card to measure, the strip rests at 0.
    if (!panel || !card || !panel->Clips()) return 0;
    // The soft edge does not count as visible: a clip 600 wide with softness 10 gives a half width
    // of 290.
    const float half = panel->BaseClipSize().x / 2 - panel->ClipSoftness().x;
    // Converts the clip centre into strip coordinates, where slot positions do not include the
    // origin. A centre at 0 becomes 106, so with a half width of 290 the window runs from -184 to
    // 396.
    const float centre = panel->BaseClipCenter().x - STRIP_ORIGIN_X;
    return Strip_.RestShift(centre - half, centre + half, static_cast<float>(card->Width()) / 2);
}

void StageRanking::UpdatePanel() {
    engine::UIPanel* main = PanelMain.Get();
    engine::UIPanel* sub = PanelSub.Get();
    if (!main || !sub) return;
    UpdateAnchorOf(main->Owner());
    UpdateAnchorOf(sub->Owner());
}

// The anchor may move the container, so PlaceSlots runs afterwards and writes the strip's x again.
void StageRanking::UpdateSlotAnchor() {
    UpdateAnchorOf(ObjectDefaultContainer.Get());
    PlaceSlots();
}

// The sub panel stays one step above the main one, so depth 5 gives 5 for the cards and 6 for the
// message and buttons.
void StageRanking::SetPanelDepth(int itDepth) {
    if (engine::UIPanel* main = PanelMain.Get()) main->SetDepth(itDepth);
    if (engine::UIPanel* sub = PanelSub.Get()) sub->SetDepth(itDepth + 1);
}

// Null for an index out of range and for a slot the template does not have.
engine::GameObject* StageRanking::SlotObject(int itSlot) const {
    if (itSlot < 0 || itSlot >= MAX_RANK_SLOT_COUNT) return nullptr;
    return RankSlots[static_cast<std::size_t>(itSlot)].ObjectMain.Get();
}

}  // namespace game
