// The effect pool: slot choice, drops when every slot plays, per-kind placement and ratios,
// reservations and their game generation, follow-ups, and parameters of the wrong type.

#include <gtest/gtest.h>

#include "board/visual/ComboScript.h"
#include "board/visual/Effect.h"
#include "board/visual/EffectManager.h"
#include "core/media/Ease.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "tests/board/VisualBoardFixture.h"

namespace game::test {
namespace {

using E = endEffectType;

// Runs the shared effect manager on a fresh fixture. Tests create slots with Slot, ask the manager
// to play, and move time with Run; hooks stand in for the sound, room and goal calls.
class EffectManagerTest : public VisualBoardTest {
  protected:
    void SetUp() override {
        VisualBoardTest::SetUp();
        manager = EffectManager::Instance();
        // The manager is reached through Instance and not created here, so it is pointed at this
        // test's board, which the base SetUp above has to provide first.
        manager->Update_Board(board.get());
        manager->Hooks().PlaySound = [this](std::string_view sound, float volume) {
            // Cuts the volume to four characters so it can be compared as text: 0.8f prints as
            // "0.800000" and is kept as "0.80".
            sounds.push_back(std::string(sound) + " " + std::to_string(volume).substr(0, 4));
        };
    }
    // Adding the component is all it takes to register a slot, so the order of Slot calls is the
    // order in which the manager searches. The object belongs to the engine; callers get a plain
    // pointer.
    Effect* Slot(const char* kind) {
        return engine::GameObject::Create(std::string("slot ") + kind)->AddComponent<Effect>(kind);
    }

    EffectManager* manager = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(EffectManagerTest, TheFirstFreeSlotPlaysAndAFullPoolDropsTheRequest) {
    Effect* first = Slot("UNIT_BOMB");
    Effect* second = Slot("UNIT_BOMB");
    // The name given in Slot is replaced by the kind and a number that counts from 1 in order of
    // registration.
    EXPECT_EQ(first->Owner()->Name(), "Effect_UNIT_BOMB_1");
    EXPECT_EQ(second->Owner()->Name(), "Effect_UNIT_BOMB_2");
    EXPECT_FALSE(first->Owner()->ActiveSelf()) << "slots hide until played";

    manager->PlayEffect(E::UNIT_BOMB, 0, 0, {});
    EXPECT_TRUE(first->IsPlayingEffect());
    EXPECT_FALSE(second->IsPlayingEffect());
    manager->PlayEffect(E::UNIT_BOMB, 1, 0, {});
    EXPECT_TRUE(second->IsPlayingEffect());

    engine::LogCapture log;
    const engine::Vec3 before = first->LocalPosition();
    // Cell 4,4 differs from the cells in use, so a slot moved by mistake would show in its
    // position.
    manager->PlayEffect(E::UNIT_BOMB, 4, 4, {});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[경고] 비어있는 이펙트 슬롯이 없음 (Type : UNIT_BOMB)"));
    EXPECT_EQ(first->LocalPosition(), before) << "a dropped request moves no slot";

    Run(1.0);
    EXPECT_FALSE(first->IsPlayingEffect());
    EXPECT_FALSE(first->Owner()->ActiveSelf()) << "a finished slot hides itself";
    // Both slots are free by now, and the choice goes by registration, not by which one has rested
    // longest.
    manager->PlayEffect(E::UNIT_BOMB, 2, 2, {});
    EXPECT_TRUE(first->IsPlayingEffect()) << "the first registered free slot is taken";
    EXPECT_FALSE(second->IsPlayingEffect());
}

TEST_F(EffectManagerTest, DisabledAndUnknownKindsFindNoSlot) {
    Effect* missile = Slot("UNIT_COMBINE_MISSILE");
    // The slot object exists, but a disabled kind is neither counted nor given its prefab child,
    // so playing it ends in the same error as having no slot.
    EXPECT_EQ(manager->RegisteredCount(E::UNIT_COMBINE_MISSILE), 0);
    EXPECT_EQ(missile->Owner()->Find("Pre_Effect_UNIT_COMBINE_MISSILE"), nullptr);
    engine::LogCapture log;
    manager->PlayEffect(E::UNIT_COMBINE_MISSILE, 0, 0, {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[오류] 예약된 이펙트 슬롯이 없음 (Type : UNIT_COMBINE_MISSILE)"));
    // A number without any handling gets a warning of its own, before the question of slots comes
    // up.
    manager->PlayEffect(static_cast<E>(77), 0, 0, {});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[경고] 해당하는 이펙트 타입 처리가 없음 (Type : 77)"));
    // An empty kind is reported while the slot is being created; nothing has to be played.
    Slot("");
    EXPECT_TRUE(log.Contains("[경고] 이펙트 슬롯의 타입이 설정되지 않음"));
}

TEST_F(EffectManagerTest, CellEffectsStandOnTheBoardOrWhereTheyAreSent) {
    Effect* combine = Slot("UNIT_COMBINE");
    const BoardVector2 p = DEFINE_BOARD::GAME_PRIVATE_BOARD_POSITION;
    const BoardVector2 o = DEFINE_BOARD::GAME_PRIVATE_BOARD_EFFECT_OFFSET;
    const BoardVector2 i = DEFINE_BOARD::GAME_PRIVATE_BOARD_EFFECT_INTERVAL;
    manager->PlayEffect(E::UNIT_COMBINE, 2, 3, {});
    // Column 2 and row 3 give two intervals right and three down from origin plus offset; the
    // extra 5 down and the depth of -35 belong to this kind.
    EXPECT_EQ(combine->LocalPosition(), (engine::Vec3{p.x + o.x + 2 * i.x, p.y + o.y - 3 * i.y - 5, -35}));
    // There is just one slot, so it has to finish first; otherwise the next request would be
    // dropped and the place would not change.
    Run(1.0);
    // A given position replaces the computed one entirely: the cell 2,3 is still passed, but
    // neither its intervals nor the -5 and -35 are added.
    manager->PlayEffect(EffectManager::srdElement(E::UNIT_COMBINE, 2, 3, engine::Vec3{7, 8, 9}, std::nullopt,
                                                  std::nullopt, 0, 0, {}));
    EXPECT_EQ(combine->LocalPosition(), (engine::Vec3{7, 8, 9}));
    // The staff stands 40 right and 10 down of its cell and carries the cell.
    Effect* staff = Slot("ITEM_STAFF");
    manager->PlayEffect(E::ITEM_STAFF, 2, 3, {});
    EXPECT_EQ(staff->LocalPosition(), (engine::Vec3{p.x + o.x + 2 * i.x + 40, p.y + o.y - 3 * i.y - 10, 0}));
    // The request carried no parameters, so the manager put the cell in itself, with the row, 3,
    // in second place. The ASSERT keeps the index below within bounds.
    ASSERT_EQ(staff->GetParam().size(), 2u);
    EXPECT_EQ(std::any_cast<int>(staff->GetParam()[1]), 3);
}

TEST_F(EffectManagerTest, ABombsScaleSetsItsParticleRatiosWithoutCompounding) {
    Effect* bomb = Slot("UNIT_BOMB");
    manager->PlayEffect(EffectManager::srdElement(E::UNIT_BOMB, 1, 1, std::nullopt, std::nullopt,
                                                  engine::Vec3{1.5f, 1.5f, 1.3f}, 0, 0, {}));
    EXPECT_EQ(bomb->LocalScale(), (engine::Vec3{1.5f, 1.5f, 1.3f}));
    // The size ratio follows the 1.5 of x and y, not the 1.3 of z; duration and lifetime get twice
    // that, 3.0.
    EXPECT_FLOAT_EQ(bomb->ParticleScaleRatio, 1.5f);
    EXPECT_FLOAT_EQ(bomb->ParticleDurationRatio, 3.0f);
    EXPECT_FLOAT_EQ(bomb->ParticleLifeTimeRatio, 3.0f);
    ASSERT_FALSE(bomb->Particles().empty());
    // Read while the 1.5 ratio is in force. The second play gives no scale and must show this same
    // size; multiplying again would make it 1.5 times larger.
    const float size = bomb->Particles()[0]->StartSizeMultiplier();
    // The tripled duration needs more time than the usual second. If the slot were still busy, the
    // next play would be dropped and the size check would prove nothing.
    Run(3.0);
    manager->PlayEffect(E::UNIT_BOMB, 1, 1, {});
    EXPECT_FLOAT_EQ(bomb->Particles()[0]->StartSizeMultiplier(), size) << "ratios apply to the base, once";
}

TEST_F(EffectManagerTest, ReservationsPlayInDelayOrderAndOnlyInTheirOwnGame) {
    Effect* first = Slot("UNIT_MUD_WASH");
    Effect* second = Slot("UNIT_MUD_WASH");
    // Reserving does not hold a slot. The request made after this one has no delay, plays first
    // and therefore takes the first slot, leaving the second for this one.
    manager->ReserveEffect(E::UNIT_MUD_WASH, 0, 0, std::nullopt, std::nullopt, std::nullopt, 0.1f, 0, {});
    manager->ReserveEffect(E::UNIT_MUD_WASH, 1, 0, std::nullopt, std::nullopt, std::nullopt, 0.0f, 0, {});
    EXPECT_TRUE(first->IsPlayingEffect()) << "no delay plays at once";
    EXPECT_FALSE(second->IsPlayingEffect());
    // Just past the delay of 0.1, so the waiting request has come due.
    Run(0.12);
    EXPECT_TRUE(second->IsPlayingEffect());
    // Lets both slots finish, so that one seen playing at the end could be due to nothing but the
    // stale reservation.
    Run(1.0);

    manager->ReserveEffect(E::UNIT_MUD_WASH, 2, 2, std::nullopt, std::nullopt, std::nullopt, 0.2f, 0, {});
    // The reservation was made under the previous generation, so it must be discarded when its 0.2
    // runs out, even though both slots are free.
    board->BeginNewGameGeneration();  // the game ends and another starts before it is due
    Run(0.5);
    EXPECT_FALSE(first->IsPlayingEffect());
    EXPECT_FALSE(second->IsPlayingEffect());
}

TEST_F(EffectManagerTest, TheTurnMissileFliesByDistanceAndItsExplosionFollows) {
    // One object serves as the goal of the missile and the place of the explosion.
    engine::GameObject* target = engine::GameObject::Create("TurnTarget");
    board->AssetInformation.Asset.TurnMissileEffectPosition = target;
    board->AssetInformation.Asset.TurnExplosionEffectPosition = target;
    Effect* missile = Slot("UNIT_ADDTURN_MISSILE");
    Effect* explosion = Slot("UNIT_ADDTURN_EXPLOSION");
    // Asks the manager for the missile's own starting point, so the distance below stays exact if
    // the board's geometry changes.
    const engine::Vec3 cell = manager->GetPosition_Board(E::UNIT_ADDTURN_MISSILE, 0, 0, 0, 0, 0);
    // Straight above the start, so the flight is 400 long, for which 0.3 seconds is expected
    // below.
    target->SetLocalPosition({cell.x, cell.y + 400, 0});
    board->DisplayDiffTurn = 3;
    manager->Hooks().IsRoomScene = [] { return true; };
    manager->PlayEffect(E::UNIT_ADDTURN_MISSILE, 0, 0, {});
    EXPECT_NEAR(missile->Duration_Tween(), 0.3f, 1e-4);
    EXPECT_TRUE(missile->Data_IsPlaying_Tween);
    // At 0.25 the missile is still on its way; the next step brings the time to 0.35, past the 0.3
    // of the flight.
    Run(0.25);
    EXPECT_FALSE(explosion->IsPlayingEffect());
    Run(0.1);
    EXPECT_TRUE(explosion->IsPlayingEffect());
    // Gives the missile time to end completely, since the 3 held back in the turn display are
    // cleared at its end.
    Run(1.5);
    EXPECT_EQ(static_cast<int>(board->DisplayDiffTurn), 0) << "the missile's end releases the turn display";
}

// The goal effects are drawn by particles alone; their end stamps the goal slot all the same,
// once, and only in the room.
TEST_F(EffectManagerTest, AGoalEffectsEndStampsItsSlot) {
    Slot("UI_QUEST_PART_COMPLETE");
    Slot("UI_QUEST_HALF_FAILURE");
    std::vector<std::string> stamps;
    // Each hook writes the goal slot it receives into one shared list, so the final comparison
    // covers kind, slot and order together.
    manager->Hooks().OnClearMainHurdle = [&](int slot) { stamps.push_back("clear " + std::to_string(slot)); };
    manager->Hooks().OnFailMainHurdle = [&](int slot) { stamps.push_back("fail " + std::to_string(slot)); };
    // The hook reads this variable at each call, so changing it later is enough to leave the room.
    bool room = true;
    manager->Hooks().IsRoomScene = [&] { return room; };
    // The first parameter is the goal slot that comes back in the stamp: 1 gives "clear 1", and 0
    // below gives "fail 0".
    manager->PlayEffect(E::UI_QUEST_PART_COMPLETE, 0, 0, {1, 0});
    manager->PlayEffect(E::UI_QUEST_HALF_FAILURE, 0, 0, {0, 0});
    EXPECT_TRUE(stamps.empty()) << "the stamp waits for the effect's end";
    Run(3.0);
    EXPECT_EQ(stamps, (std::vector<std::string>{"clear 1", "fail 0"}));

    room = false;
    // The effect itself may play outside the room; the list must still hold just the two earlier
    // stamps when it ends.
    manager->PlayEffect(E::UI_QUEST_PART_COMPLETE, 0, 0, {2, 0});
    Run(3.0);
    EXPECT_EQ(stamps.size(), 2u) << "no stamp outside the room";
}

TEST_F(EffectManagerTest, TheTurnGuideRestartsItsOneSlotWithTheNewCount) {
    Effect* guide = Slot("TURN_GUIDE_MESSAGE");
    // A second, free slot is there on purpose: a kind following the usual search would move to it
    // on the next play.
    Slot("TURN_GUIDE_MESSAGE");
    manager->PlayEffect(E::TURN_GUIDE_MESSAGE, 0, 0, {endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN, 10});
    EXPECT_TRUE(manager->IsPlayingTurnGuideMessageEffect(10));
    // Sent while the guide for 10 is still running. The first slot must take over the 5, so asking
    // for 10 is false from then on.
    manager->PlayEffect(E::TURN_GUIDE_MESSAGE, 0, 0, {endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN, 5});
    EXPECT_TRUE(guide->IsPlayingEffect());
    EXPECT_FALSE(manager->IsPlayingTurnGuideMessageEffect(10));
    EXPECT_TRUE(manager->IsPlayingTurnGuideMessageEffect(5));
}

TEST_F(EffectManagerTest, AParameterOfTheWrongTypeIsLoggedNotCast) {
    Effect* gauge = Slot("STAR_GAUGE");
    Slot("UNIT_ADDTURN_NUMBER");
    // Starts at -1 so that the 0 expected below proves the hook was called and not merely left
    // alone.
    int stars = -1;
    manager->Hooks().SetStar = [&](int n) { stars = n; };
    engine::LogCapture log;
    // The text "2" is not converted: the manager logs an error and goes on as if the number were
    // 0.
    EXPECT_NO_THROW(manager->PlayEffect(E::STAR_GAUGE, 0, 0, {std::string("2")}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "STAR_GAUGE is missing or not a number"));
    EXPECT_EQ(stars, 0);
    // A float where a whole number is wanted is a wrong type too and must not escape as a failed
    // any_cast.
    EXPECT_NO_THROW(manager->PlayEffect(E::UNIT_ADDTURN_NUMBER, 0, 0, {2.5f}));
    // Frees the single gauge slot for the correct request further down.
    Run(2.0);

    // Both records are emptied so that the counts below belong to the correct call alone.
    log.Clear();
    sounds.clear();
    // With a real int the hook receives 2, while the slot gets 1, the zero-based index of the star
    // to animate.
    manager->PlayEffect(E::STAR_GAUGE, 0, 0, {2});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Effect/StarStamp 0.80"}));
    ASSERT_EQ(gauge->GetParam().size(), 1u);
    EXPECT_EQ(std::any_cast<int>(gauge->GetParam()[0]), 1) << "only gauge star n - 1 plays";
}

TEST_F(EffectManagerTest, ResetCompletesEveryPlayingSlotAndClearListForgetsThem) {
    Effect* bomb = Slot("UNIT_BOMB");
    manager->PlayEffect(E::UNIT_BOMB, 0, 0, {});
    // No time passes between play and check, so Reset itself has to end the effect and hide the
    // slot.
    manager->Reset();
    EXPECT_FALSE(bomb->IsPlayingEffect());
    EXPECT_FALSE(bomb->Owner()->ActiveSelf());
    // The slot object still exists, but the manager no longer knows it, so the request fails as if
    // none had ever been registered.
    manager->ClearList();
    engine::LogCapture log;
    manager->PlayEffect(E::UNIT_BOMB, 0, 0, {});
    EXPECT_TRUE(log.Contains("[오류] 예약된 이펙트 슬롯이 없음 (Type : UNIT_BOMB)"));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(EffectManagerTest, AComboLabelStartsOncePerEnableAndEndsByItsAnimation) {
    engine::GameObject* label = engine::GameObject::Create("ComboAnimator");
    auto* animator = label->AddComponent<engine::Animator>();
    // The trigger checks below need the controller's parameters, so the test stops here if it
    // cannot be loaded.
    ASSERT_TRUE(animator->LoadController("Animators/ComboLabel"));
    auto* combo = label->AddComponent<ComboScript>();
    EXPECT_FALSE(combo->Enabled()) << "idle until the board enables it";
    EXPECT_TRUE(label->ActiveSelf());
    combo->SetEnabled(true);
    EXPECT_TRUE(animator->IsTriggerSet("tgComboStart"));
    // Clears the trigger by hand; otherwise it would still be set from the first enable and hide
    // whether the second one fired it again.
    animator->ResetTrigger("tgComboStart");
    combo->SetEnabled(true);
    EXPECT_FALSE(animator->IsTriggerSet("tgComboStart")) << "enabled twice starts once";
    // Stands in for the event at the end of the label's animation, which must disable the script
    // and start the closing animation.
    label->SendMessage("AnimationEnd");
    EXPECT_FALSE(combo->Enabled());
    EXPECT_TRUE(animator->IsTriggerSet("tgComboEnd"));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Some kinds scale their slot by the board's effect size (165 design units, up to 60 times
// that) as a cell-sized unit, while particles are authored in design units: their node undoes
// the slot's scale, or a burst draws screen-covering blobs thousands of units wide.
TEST_F(EffectManagerTest, EveryEffectsParticlesStayAboutACellsSize) {
    engine::GameObject* target = engine::GameObject::Create("TurnTarget");
    board->AssetInformation.Asset.TurnMissileEffectPosition = target;
    board->AssetInformation.Asset.TurnExplosionEffectPosition = target;
    engine::LogCapture quiet;  // kinds played here without their parameters complain
    int checked = 0;
    for (const auto& [kind, name] : EnumMembers<E>::kList) {
        // These two mark the ends of the enum and are not effects that can be played.
        if (kind == E::NONE || kind == E::MAX_TYPE_COUNT) continue;
        Effect* slot = Slot(std::string(name).c_str());
        manager->PlayEffect(kind, 2, 2, {});
        // A kind without particles, such as a disabled one, simply adds nothing here.
        for (const engine::ParticleSystem* system : slot->Particles()) {
            // The scale through the whole chain of parents, so a large slot scale and the node
            // that undoes it are measured together.
            const engine::Vec3 scale = system->Owner()->LossyScale();
            const float k = std::max(std::abs(scale.x), std::abs(scale.y));
            // A particle's size, and how far it flies in its life, in the slot's parent's units.
            EXPECT_LE(system->StartSizeMultiplier() * k, 200) << name;
            // Speed times lifetime is the distance flown: 100 a second for 2 seconds at scale 1 is
            // 200, well within the limit. The absolute value covers particles that fly backwards.
            EXPECT_LE(std::abs(system->StartSpeedMultiplier()) * system->StartLifetimeMultiplier() * k, 1000)
                << name;
            ++checked;
        }
    }
    // With missing prefabs the inner loop would run over empty lists and the test would pass
    // without measuring anything.
    EXPECT_GT(checked, 40) << "the kinds' prefabs were not found";
}

}  // namespace
}  // namespace game::test
