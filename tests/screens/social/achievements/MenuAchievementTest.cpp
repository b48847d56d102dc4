// The achievement screen from its real template: the rows in display order with their stars,
// gauges, rewards and claim buttons, the texts a row builds from its kind and target, the claim
// and what it sends, the nickname change, data changes redrawing the rows, scrolling a long list
// (rows placed going back land where they belong) and the screenshots.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "data/text/Item.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "proto/NickText.h"
#include "screens/social/achievements/AchievementRowText.h"
#include "screens/social/achievements/SlotAchievement.h"
#include "tests/screens/social/ProgressFixture.h"

namespace game::social_tests {
namespace {

using A = endAchievementType;

// Opens the achievement screen over the fixture's backdrop and reads the rows back in the order
// the list shows them, so a test speaks of places on screen and not of pool slots. Definitions
// come either from LoadAchievements, which has to run before Open, or from Entry, which builds one
// in memory for checks of the row texts and the long list. Whatever a click or a typed name asks
// of the server ends up in `sent`, so a test clears it before the next step it wants to judge
// alone.
class MenuAchievementTest : public ProgressTest {
  protected:
    // Runs a frame before handing the screen back, so the rows are read after an update. The
    // pointer is not checked here; a null one has to be caught by the caller.
    MenuAchievement* Open() {
        auto* screen = Menu::OpenMenu<MenuAchievement>(backdrop, 9);
        RunFrames(1);
        return screen;
    }
    // DisplayOrder gives pool indices and Slot turns each into its row. A pool row without an
    // entry is not in that order, so seven achievements give seven rows out of eight. The result
    // is a snapshot: read it again after a redraw or a scroll.
    static std::vector<SlotAchievement*> Rows(MenuAchievement* screen) {
        std::vector<SlotAchievement*> rows;
        for (int pool : screen->List().DisplayOrder()) rows.push_back(screen->Slot(pool));
        return rows;
    }
    // A star is lit when its own sprite is switched on and carries "Icon_STAR". ActiveSelf ignores
    // hidden parents, unlike ShownStars, which asks the whole hierarchy.
    static int LitStars(SlotAchievement* row) {
        int lit = 0;
        for (const auto& star : row->ArraySpriteStar)
            if (star.Get() && star->Owner()->ActiveSelf() && star->SpriteName() == "Icon_STAR") ++lit;
        return lit;
    }
    // Counts the star places laid out for the row, lit or not, which is the number of stars that
    // can be earned. An empty reference counts as not shown.
    static int ShownStars(SlotAchievement* row) {
        int shown = 0;
        for (const auto& star : row->ArrayObjectStar) shown += Shown(star.Get()) ? 1 : 0;
        return shown;
    }
    static bool Enabled(SlotAchievement* row) { return row->ButtonReward->IsEnabled(); }
    // Makes one level for each number in `points`: the number is the goal and the reward is its
    // place counted from 1. {1, 5, 10} gives a MaxStar of 3 with rewards 1, 2 and 3, and an empty
    // list gives a definition without levels. OrderIndex is left alone, so a test that sorts sets
    // it itself.
    static MineTypes::srdAchievementElement Entry(A type, std::string target, int star,
                                                  std::vector<int> points) {
        MineTypes::srdAchievementElement e;
        e.Type = type;
        e.Target = std::move(target);
        e.Star = star;
        e.MaxStar = static_cast<int>(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            e.Levels.push_back({points[i], static_cast<int>(i) + 1});
        return e;
    }
};

TEST_F(MenuAchievementTest, RowsShowTheirStarsProgressRewardAndClaimInDisplayOrder) {
    LoadAchievements();
    MenuAchievement* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Data_Slot_Count, 8);
    EXPECT_EQ(screen->Data_AchievementCount, 7);
    // The name is read from the item table, so the expected title follows the language data. It
    // must not be empty, or the USE_ITEM title would be compared with a bare "Use ".
    const std::string itemName =
        Item::Instance()->GetName(Item::ITEM_INFORMATION().at(endItemIndex::ITEM_INDEX_BONUS_TURN).ProductID);
    ASSERT_FALSE(itemName.empty());

    // One row as a player sees it. A full gauge is 320 wide and the others are a share of it: 12
    // of 20 gives 192, 3 of 4 gives 240, and 7 of 5 is held at 320.
    struct Expected {
        A type;
        std::string title, icon;
        int lit, stars;
        std::string gauge;
        int gaugeWidth;      // 0: hidden
        std::string reward;  // "MAX" once every star is earned
        bool claimable;
    };
    // Today's achievement first, then the claimable ones, then the rest by their order.
    const Expected expected[] = {
        {A::COMBO_SIMULTANEITY, "Make a triple combo", "Icon_Achievement_COMBO_SIMULTANEITY_3", 0, 6, "0 / 1",
         0, "1", false},
        {A::MAKE_DROP, "Make the 2048 cloud", "Icon_Achievement_MAKE_DROP_112", 1, 3, "7 / 5", 320, "6",
         true},
        {A::REMOVE_DISTURB, "Clear light fog", "Icon_Achievement_REMOVE_DISTURB_1_101", 0, 3, "4 / 3", 320,
         "4", true},
        {A::CLEAR_STAGE, "Clear stages", "Icon_Achievement_CLEAR_STAGE", 2, 5, "12 / 20", 192, "5", false},
        {A::MAKE_STAR, "Make the 8 star", "Icon_Achievement_MAKE_STAR_203", 5, 5, "50 / 40", 320, "MAX",
         false},
        {A::USE_ITEM, "Use " + itemName, "Icon_Achievement_USE_ITEM_200", 0, 3, "0 / 3", 0, "2", false},
        {A::KILL_MONSTER, "Defeat the Cloud Sprite", "Icon_Achievement_KILL_MONSTER_1003", 3, 10, "3 / 4",
         240, "2", false},
    };
    const std::vector<SlotAchievement*> rows = Rows(screen);
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = expected[i];
        SlotAchievement* row = rows[i];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(row->AchievementElement.Type, e.type);
        // The index is the place in the sorted list, which equals the place on screen while
        // nothing has been scrolled.
        EXPECT_EQ(row->AchievementIndex(), static_cast<int>(i));
        EXPECT_EQ(row->LabelTitle->Text(), e.title);
        EXPECT_EQ(row->SpriteIcon->SpriteName(), e.icon);
        EXPECT_EQ(ShownStars(row), e.stars);
        EXPECT_EQ(LitStars(row), e.lit);
        EXPECT_EQ(row->LabelStarCount->Text(), std::to_string(e.lit));
        EXPECT_EQ(row->LabelGaugeValue->Text(), e.gauge);
        EXPECT_EQ(Shown(row->SpriteGauge->Owner()), e.gaugeWidth != 0);
        // A width of 0 in the table stands for a hidden gauge, so there is no width to compare.
        if (e.gaugeWidth != 0) {
            EXPECT_EQ(row->SpriteGauge->Width(), e.gaugeWidth);
        }
        // The MAX label takes the place of the reward's number and icon, so exactly one of the two
        // forms may be on screen.
        const bool max = e.reward == "MAX";
        EXPECT_EQ(Shown(row->LabelReward_MAX->Owner()), max);
        EXPECT_EQ(Shown(row->LabelRewardValue->Owner()), !max);
        EXPECT_EQ(Shown(row->ObjectRewardIcon.Get()), !max);
        if (!max) {
            EXPECT_EQ(row->LabelRewardValue->Text(), e.reward);
        }
        // The button and the row's own rule must agree. MAKE_STAR stands at 50 of 40 and still
        // cannot be claimed, because all five of its stars are earned.
        EXPECT_EQ(Enabled(row), e.claimable);
        EXPECT_EQ(row->IsClaimable(), e.claimable);
        EXPECT_EQ(row->SpriteBG->SpriteName(), i % 2 == 0 ? "HUD_Panel_6" : "HUD_Panel_8");
        EXPECT_FALSE(Shown(row->ObjectUnderDottedLine.Get()));
        // The sprite's name alone does not prove that there is a picture behind it, so the atlas
        // is asked for it as well.
        EXPECT_TRUE(engine::AtlasLibrary::Main().Has("Atlas_Achievement", e.icon)) << e.icon;
    }
    // The eighth pool row has no entry and stays hidden.
    EXPECT_FALSE(screen->Slot(7)->Owner()->ActiveSelf());
    // Rows hang one step apart from the list's anchor.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_NEAR(rows[i]->Owner()->Position().y - rows[i + 1]->Owner()->Position().y, 135, 0.01);
    EXPECT_EQ(screen->Label_Nick->Text(), Mine::GetNick(true));
}

// Checks the rule behind the rows without opening the screen. The number of stars earned picks the
// level: with 2 stars the third level counts, goal 10, so progress 4 fills 0.4 of the gauge and
// progress 12 fills it and allows the claim. With all 5 stars the last level stays on show, and 55
// of 40 no longer claims anything.
TEST_F(MenuAchievementTest, TheShownLevelGaugeAndClaimFollowTheStars) {
    struct Case {
        const char* name;
        int star, progress;
        int goal, reward;
        bool allEarned, claimable;
        float ratio;
    };
    // Levels' goals 1, 5, 10, 20, 40 with rewards 1 to 5.
    const Case cases[] = {
        {"next star's level", 2, 4, 10, 3, false, false, 0.4f},
        {"progress over the goal fills the gauge", 2, 12, 10, 3, false, true, 1},
        {"no progress", 0, 0, 1, 1, false, false, 0},
        {"every star earned shows the last level", 5, 55, 40, 5, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state =
            AchievementRowText::StateOf(Entry(A::CLEAR_STAGE, "", c.star, {1, 5, 10, 20, 40}), c.progress);
        EXPECT_EQ(state.Goal, c.goal);
        EXPECT_EQ(state.Reward, c.reward);
        EXPECT_EQ(state.AllEarned, c.allEarned);
        EXPECT_EQ(state.Claimable, c.claimable);
        EXPECT_FLOAT_EQ(state.GaugeRatio, c.ratio);
    }
    // A definition without levels has nothing to claim.
    EXPECT_FALSE(AchievementRowText::StateOf(Entry(A::CLEAR_STAGE, "", 0, {}), 5).Claimable);

    // The offset of the later stars shrinks as their number grows, 13.5 for 6, 9.5 for 8 and 7.5
    // for 10, so that one has to be checked per count. The first star's offset does not follow the
    // count in the same way: it is 14 for both 6 and 10 but 14.5 for 8.
    struct Stars {
        int maxStar;
        float first, other;
    };
    for (const Stars s : {Stars{6, 14, 13.5f}, Stars{10, 14, 7.5f}, Stars{8, 14.5f, 9.5f}}) {
        EXPECT_FLOAT_EQ(AchievementRowText::FirstStarOffset(s.maxStar), s.first) << s.maxStar;
        EXPECT_FLOAT_EQ(AchievementRowText::StarOffset(s.maxStar), s.other) << s.maxStar;
    }
}

TEST_F(MenuAchievementTest, TitlesIconsAndObstacleTextsFromKindAndTarget) {
    // `word` is usually a text key but can be the value itself: a COMBO_CONSECUTION of "5" puts in
    // the 5 as it is. `number` is filled just where the title names a value, such as 2048 for
    // target 112.
    struct Case {
        A type;
        const char* target;
        const char* key;
        const char* word;
        const char* number;
        const char* icon;
    };
    // The list covers the borders where the wording changes. Drop 111 is still a water drop with
    // 1024, while 112 is a cloud with 2048. A simultaneous combo of 6 has a word, and 7 has none
    // and leaves it empty. An obstacle target is a layer and a value joined by a slash, which
    // becomes an underscore in the icon name, so "1/151" ends in "1_151".
    const Case cases[] = {
        {A::MAKE_DROP, "112", "TEXT_ACHIEVEMENT_TYPE_MAKE_DROP", "TEXT_ACHIEVEMENT_WORD_CLOUD", "2048",
         "Icon_Achievement_MAKE_DROP_112"},
        {A::MAKE_DROP, "111", "TEXT_ACHIEVEMENT_TYPE_MAKE_DROP", "TEXT_ACHIEVEMENT_WORD_WATERDROP", "1024",
         "Icon_Achievement_MAKE_DROP_111"},
        {A::MAKE_STAR, "203", "TEXT_ACHIEVEMENT_TYPE_MAKE_STAR", "TEXT_ACHIEVEMENT_WORD_STAR", "8",
         "Icon_Achievement_MAKE_STAR_203"},
        {A::COMBINE_DROP, "", "TEXT_ACHIEVEMENT_TYPE_COMBINE_DROP", "TEXT_ACHIEVEMENT_WORD_STAR", "",
         "Icon_Achievement_COMBINE_DROP"},
        {A::COMBO_CONSECUTION, "5", "TEXT_ACHIEVEMENT_TYPE_COMBO_CONSECUTION", "5", "",
         "Icon_Achievement_COMBO_CONSECUTION_5"},
        {A::COMBO_SIMULTANEITY, "6", "TEXT_ACHIEVEMENT_TYPE_COMBO_SIMULTANEITY",
         "TEXT_ACHIEVEMENT_WORD_SEXTUPLE", "", "Icon_Achievement_COMBO_SIMULTANEITY_6"},
        {A::COMBO_SIMULTANEITY, "7", "TEXT_ACHIEVEMENT_TYPE_COMBO_SIMULTANEITY", "", "",
         "Icon_Achievement_COMBO_SIMULTANEITY_7"},
        {A::UPGRADE_BALL, "4", "TEXT_ACHIEVEMENT_TYPE_UPGRADE_BALL",
         "TEXT_ACHIEVEMENT_GEM_NAME_PLAYER_BALL_TYPE_BLUE", "", "Icon_Achievement_UPGRADE_BALL_4"},
        {A::KILL_MONSTER, "1010", "TEXT_ACHIEVEMENT_TYPE_KILL_MONSTER", "TEXT_ACHIEVEMENT_MONSTER_1010_NAME",
         "", "Icon_Achievement_KILL_MONSTER_1010"},
        {A::REMOVE_DISTURB, "1/151", "ACHIEVEMENT_TYPE_REMOVE_DISTURB",
         "Text_Word_Obstacle_BOARD_TYPE_OBSTACLE_BOARD_OBSTACLE_TYPE_ICE_LOW", "",
         "Icon_Achievement_REMOVE_DISTURB_1_151"},
        {A::REMOVE_DISTURB, "2/311", "ACHIEVEMENT_TYPE_REMOVE_DISTURB_COMBINE",
         "Text_Word_Obstacle_BOARD_TYPE_UNIT_BOARD_UNIT_TYPE_BLACK", "",
         "Icon_Achievement_REMOVE_DISTURB_2_311"},
        // A target without a value names no obstacle.
        {A::REMOVE_DISTURB, "1", "ACHIEVEMENT_TYPE_REMOVE_DISTURB", "", "",
         "Icon_Achievement_REMOVE_DISTURB_"},
        {A::PLAY_LOGIN, "", "TEXT_ACHIEVEMENT_TYPE_PLAY_LOGIN", "", "", "Icon_Achievement_PLAY_LOGIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MemberName(c.type)) + " " + c.target);
        // Title and icon are built from the kind and the target, so the single goal is just there
        // to make a complete definition.
        const auto entry = Entry(c.type, c.target, 0, {1});
        const AchievementRowText::srdTitle title = AchievementRowText::TitleOf(entry);
        EXPECT_EQ(title.Key, c.key);
        EXPECT_EQ(title.Word, c.word);
        EXPECT_EQ(title.Number, c.number);
        EXPECT_EQ(AchievementRowText::IconName(entry), c.icon);
    }
    // Unit 311 is the black unit: its obstacle texts name the unit layer's member.
    const auto black = AchievementRowText::DisturbOf(Entry(A::REMOVE_DISTURB, "2/311", 0, {1}));
    // KeyInt keeps the target's numbers, as the icon name uses them, while KeyEnum spells the
    // layer and the member as names, which is the ending of the obstacle's text key.
    EXPECT_EQ(black.KeyInt, "2_311");
    EXPECT_EQ(black.KeyEnum, "BOARD_TYPE_UNIT_BOARD_UNIT_TYPE_BLACK");
    // A land value that is no number stays as it was written.
    EXPECT_EQ(AchievementRowText::DisturbOf(Entry(A::REMOVE_DISTURB, "0/STOVE", 0, {1})).KeyEnum,
              "BOARD_TYPE_LAND_STOVE");
}

// The claim is guarded twice, by the disabled button and by the click routine itself, and both
// guards are tried. LoadAchievements gives a known order, so the rows can be addressed by place: 0
// is unfinished, 1 is claimable and 4 has every star.
TEST_F(MenuAchievementTest, AClaimAsksTheServerOnlyForAClaimableRow) {
    LoadAchievements();
    MenuAchievement* screen = Open();
    const std::vector<SlotAchievement*> rows = Rows(screen);
    ASSERT_EQ(rows.size(), 7u);
    // A disabled button sends no click, and a click that still arrives sends nothing.
    EXPECT_FALSE(Click(rows[0]->ButtonObject()));
    // Starting the routine directly goes round the disabled button. Row 0 falls short of its goal
    // at 0 of 1, and row 4 is past its goal with no star left, so the two are refused for
    // different reasons.
    for (SlotAchievement* row : {rows[0], rows[4]})
        row->StartRoutine(row->OnClickFunc(row->ButtonObject()), "OnClickFunc");
    RunFrames(1);
    EXPECT_TRUE(sent.empty());

    ASSERT_TRUE(Click(rows[1]->ButtonObject()));
    RunFrames(1);
    EXPECT_EQ(sent, (std::vector<std::string>{"ACHIEVEMENT_REWARD MAKE_DROP 112"}));

    // The server's data after the claim: the star is earned and the row redraws at its place.
    sent.clear();
    // The record is keyed by kind and target, like the command that was sent. It raises the stars
    // from 1 to 2 and leaves the progress at 7, so the goal moves from 5 to 10 and the row can no
    // longer be claimed.
    Mine::Instance()->ParseAchievementElement(
        JsonNode::Parse(R"({"Record": {"MAKE_DROP|112": {"s": 2, "p": 7}}})", "PLAYER_MY_ACHIEVEMENT"));
    RunFrames(1);
    // New data may give an achievement another row, so the claimed one is looked up by its kind
    // and not through the old pointer.
    SlotAchievement* claimed = nullptr;
    for (SlotAchievement* row : Rows(screen))
        if (row->AchievementElement.Type == A::MAKE_DROP) claimed = row;
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(LitStars(claimed), 2);
    EXPECT_EQ(claimed->LabelGaugeValue->Text(), "7 / 10");
    EXPECT_FALSE(Enabled(claimed));
    // The same click that sent a claim before must now send nothing, so a second tap cannot claim
    // the next star early.
    claimed->StartRoutine(claimed->OnClickFunc(claimed->ButtonObject()), "OnClickFunc");
    RunFrames(1);
    EXPECT_TRUE(sent.empty());
}

// The text arrives as keyboard events, once as single syllables and once as two together.
// Backspace has to remove the whole syllable 다, although it takes three bytes in UTF-8, which
// leaves 가나라마. Return then acts as the answer yes: the name is sent and the dialog is gone.
TEST_F(MenuAchievementTest, ANicknameTypedInHangulOnTheKeyboardIsSent) {
    Main::SetSetting("LOGIN_NICK", "Cloudy", true);
    MenuAchievement* screen = Open();
    TapOn(*screen->Owner()->Find("02. Content/_spPlayer/_btChangeNick"));
    ASSERT_TRUE(DialogIs(endConfirmType::INPUT_CHANGE_NICK));
    EXPECT_EQ(TypeOnScreen({"가", "나", "다", "\b", "라마"}), "가나라마");
    ASSERT_TRUE(DialogIs(endConfirmType::INPUT_CHANGE_NICK));
    PressEnter();
    EXPECT_EQ(sent, std::vector<std::string>{"FUNC_NICK 가나라마"});
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(MenuAchievementTest, TheNicknameIsSentOnlyInAFormTheServerKeeps) {
    Main::SetSetting("LOGIN_NICK", "Cloudy", true);
    MenuAchievement* screen = Open();
    engine::GameObject* change = screen->Owner()->Find("02. Content/_spPlayer/_btChangeNick");
    // Each case opens the dialog again from the same button, fills the field and answers it.
    struct Case {
        const char* name;
        const char* typed;
        MenuConfirm::endButtonType answer;
        const char* sent;  // "" for nothing
    };
    // Spaces around a name are cut off, so "  Rainbow  " is sent as "Rainbow", and a name of
    // spaces alone ends up empty and is not sent. The name already in use is not sent again
    // either, nor is one with colour markup or the "|" sign.
    const Case cases[] = {
        {"a new name", "  Rainbow  ", MenuConfirm::endButtonType::YES, "FUNC_NICK Rainbow"},
        {"Korean counts two cells each", "무지개구름", MenuConfirm::endButtonType::YES,
         "FUNC_NICK 무지개구름"},
        {"the answer no", "Rainbow", MenuConfirm::endButtonType::NO, ""},
        {"empty", "   ", MenuConfirm::endButtonType::YES, ""},
        {"the present name", "Cloudy", MenuConfirm::endButtonType::YES, ""},
        {"colour markup", "[FF0000]Red", MenuConfirm::endButtonType::YES, ""},
        {"a list separator", "a|b", MenuConfirm::endButtonType::YES, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        ASSERT_TRUE(Click(change));
        RunFrames(1);
        ASSERT_TRUE(DialogIs(endConfirmType::INPUT_CHANGE_NICK));
        // SetValue fills the field in one go, without the keyboard, so these cases test what
        // happens to the finished text and not the typing.
        Dialog()->Components.Input.InputInstance->SetValue(c.typed);
        Answer(c.answer);
        EXPECT_EQ(sent, std::string(c.sent).empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.sent});
        // Nothing is kept before the server's reply.
        EXPECT_EQ(Mine::GetNick(true), "Cloudy");
        MenuConfirm::HideClickPreventPanel();
    }
    // The dialog's field stops at its own limit; the rule holds for whatever it lets through.
    EXPECT_EQ(proto::NickText::Accept("ABCDEFGHIJKLMN"), std::optional<std::string>("ABCDEFGHIJKLMN"));
    // The limit is 14 cells, with one for a Latin letter and two for a Hangul syllable. Fourteen
    // letters or seven syllables just fit; one more letter makes 15 and the name is refused whole,
    // not shortened.
    EXPECT_EQ(proto::NickText::Accept("ABCDEFGHIJKLMNO"), std::nullopt);
    EXPECT_EQ(proto::NickText::Accept("가나다라마바사"), std::optional<std::string>("가나다라마바사"));
    EXPECT_EQ(proto::NickText::Accept("가나다라마바사A"), std::nullopt);
    // A control character is refused, and so is the byte 0xFF, which cannot occur in valid UTF-8.
    EXPECT_EQ(proto::NickText::Accept("Bad\x01"), std::nullopt);
    EXPECT_EQ(proto::NickText::Accept("Bad\xff"), std::nullopt);

    // The profile button asks for the player's own data under the LOGIN_ID that the fixture set.
    sent.clear();
    ASSERT_TRUE(Click(screen->Owner()->Find("02. Content/_spPlayer/_btProfile")));
    RunFrames(1);
    EXPECT_EQ(sent, (std::vector<std::string>{"FRIEND_INFO me-1"}));
}

// Thirty entries share eight pool rows, so rows leaving one end are filled again and placed at the
// other. Both directions are walked, since a row placed going back is positioned from its lower
// neighbour.
TEST_F(MenuAchievementTest, ScrollingALongListPlacesEveryRowWhereItBelongs) {
    Mine* mine = Mine::Instance();
    mine->AchievementTable.clear();
    for (int i = 0; i < 30; ++i) {
        // The target carries the index, 1001 for the first entry and 1030 for the last, so a row's
        // content can be compared with the place it claims to have.
        auto e = Entry(A::KILL_MONSTER, std::to_string(1001 + i), 0, {1, 2});
        e.OrderIndex = i;
        mine->AchievementTable.push_back(e);
    }
    // The table was filled by hand, so it has to be sorted by hand too, before the screen opens
    // and reads it.
    mine->SortAchievementOrder();
    MenuAchievement* screen = Open();
    engine::UIScrollView* view = screen->GetScrollView();
    ASSERT_NE(view, nullptr);

    // Holds after every step: all eight rows are in use, none appears twice, the indices run on
    // without a gap and neighbours stay 135 apart. A failed ASSERT leaves just this lambda, so the
    // scrolling goes on and later steps report as well.
    const auto check = [&](const std::string& where) {
        const std::vector<int> order = screen->List().DisplayOrder();
        ASSERT_EQ(order.size(), 8u) << where;
        std::set<int> seen;
        for (std::size_t i = 0; i < order.size(); ++i) {
            SlotAchievement* row = screen->Slot(order[i]);
            EXPECT_TRUE(seen.insert(order[i]).second) << where;
            EXPECT_EQ(row->AchievementElement.Target, std::to_string(1001 + row->AchievementIndex()))
                << where;
            // The colour goes with the place in the list, not with the pool row.
            EXPECT_EQ(row->SpriteBG->SpriteName(),
                      row->AchievementIndex() % 2 == 0 ? "HUD_Panel_6" : "HUD_Panel_8")
                << where;
            // The last row has no neighbour below it to compare with.
            if (i + 1 == order.size()) continue;
            SlotAchievement* next = screen->Slot(order[i + 1]);
            EXPECT_EQ(next->AchievementIndex(), row->AchievementIndex() + 1) << where;
            EXPECT_NEAR(row->Owner()->Position().y - next->Owner()->Position().y, 135, 0.01) << where;
        }
    };
    // Each step of 100 is less than a row's 135, so the rows change over gradually. Fifty steps
    // make 5000, more than the 4050 that thirty rows take up, so the end is surely reached and
    // pushed against.
    for (int step = 0; step < 50; ++step) {
        view->MoveRelative({0, 100, 0});
        check("down " + std::to_string(step));
    }
    EXPECT_EQ(screen->Slot(screen->List().Back())->AchievementIndex(), 29);
    for (int step = 0; step < 50; ++step) {
        view->MoveRelative({0, -100, 0});
        check("up " + std::to_string(step));
    }
    EXPECT_EQ(screen->Slot(screen->List().Front())->AchievementIndex(), 0);
}

// Seven entries fit into the eight pool rows, so there is nothing to recycle. The moves go beyond
// the list in both directions, and neither may reorder the rows or bring out the unused eighth.
TEST_F(MenuAchievementTest, AShortListMovesNothingWhileScrolling) {
    LoadAchievements();
    MenuAchievement* screen = Open();
    const std::vector<int> before = screen->List().DisplayOrder();
    screen->GetScrollView()->MoveRelative({0, 300, 0});
    screen->GetScrollView()->MoveRelative({0, -600, 0});
    EXPECT_EQ(screen->List().DisplayOrder(), before);
    EXPECT_FALSE(screen->Slot(7)->Owner()->ActiveSelf());
}

TEST_F(MenuAchievementTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    Main::SetSetting("LOGIN_NICK", "CloudHunter", true);
    LoadAchievements();
    Mine::Instance()->Information.Achievement = 17;
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        // English has to come first, as the switch to Korean is not undone within the loop. Item
        // is initialized again before the screen opens, because the USE_ITEM title takes the
        // item's name from it.
        if (std::string(language) == "KOR") {
            UseKorean();
            Item::Instance()->Initialize();
        }
        MenuAchievement* screen = Open();
        ExpectReadable(screen->Owner(), language);
        Shoot(std::string("achievements_") + language + ".png");
        // Closes the screen so that the next language starts from a newly opened one.
        screen->SetActive(false, true);
    }
}

}  // namespace
}  // namespace game::social_tests
