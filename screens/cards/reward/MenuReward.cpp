/*
 * Fills and animates the reward popup. Show gets the instance, writes the texts and icons through
 * Coordinate and then opens it, so the content is in place before it is seen. OnBeforeVisible
 * shrinks the panel and raises IsStatingAnimation; the next Update takes that flag down and starts
 * the scaling and the sound, once per showing. ProgressState is shared by the whole class:
 * SetActive puts it back to IDLE, and OnClickFunc ignores clicks in other states.
 */
#include "screens/cards/reward/MenuReward.h"

#include <cstdlib>

#include "core/define/DEFINE_GAME.h"
#include "core/media/Sound.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIPanel.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardUi.h"

namespace game {
namespace {

// The light behind the panel turns slowly while the popup is up.
constexpr float kLightTurnPerSecond = 30.0f;

// A whole-number argument; 0 when it is missing or not a number.
int IntArg(const FormatArgs& args, std::size_t index) {
    if (index >= args.size()) return 0;
    const std::string text = args[index].ToString();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12" gives 12, but "12a" leaves end on the letter and gives
    // 0. Empty text gives 0 too.
    return end && *end == '\0' ? static_cast<int>(value) : 0;
}

}  // namespace

Menu::endProgressState& MenuReward::ProgressState() {
    static endProgressState state = endProgressState::IDLE;
    return state;
}

MenuReward* MenuReward::Show(Menu* cmOpener, endTabType enTab, const FormatArgs& vaArgs) {
    auto* popup = InstanceMenu<MenuReward>(9);
    if (!popup) return nullptr;
    popup->Coordinate(enTab, vaArgs);
    return OpenMenu<MenuReward>(cmOpener, Scene::GetMenuCameraLayer());
}

void MenuReward::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    ObjectBackGround = engine::Handle<engine::GameObject>(CardUi::Child(root, "02. Main/_spPenelBackGround"));
    PanelEffect = engine::Handle<engine::GameObject>(CardUi::Child(root, "01. Effect"));
    Light = engine::Handle<engine::GameObject>(CardUi::Child(root, "01. Effect/_spLight"));
    engine::GameObject* panel = ObjectBackGround.Get();
    LabelTitle = engine::Handle<engine::GameObject>(CardUi::Child(panel, "_lbTitle"));
    LabelDesc = engine::Handle<engine::GameObject>(CardUi::Child(panel, "_lbDesc"));
    SpriteIcon_Gem = engine::Handle<engine::GameObject>(CardUi::Child(panel, "_spGem"));
    SpriteIcon_Product = engine::Handle<engine::GameObject>(CardUi::Child(panel, "_spProduct"));
    if (panel) panel->SetLocalScale(SMALL_SCLAE);
}

// The light's panel goes one below the popup's own, which keeps the effect behind the text. The
// base version is not called, so both depths have to be set here.
void MenuReward::CoordinatePanelDepth() {
    if (engine::GameObject* effect = PanelEffect.Get())
        if (auto* panel = effect->GetComponent<engine::UIPanel>()) panel->SetDepth(Depth());
    if (engine::UIPanel* own = GetMenuPanel()) own->SetDepth(Depth() + 1);
}

void MenuReward::SetActive(bool blVisible, bool blRefreshFonts) {
    // Done on showing and on hiding alike, so a state left by an earlier showing cannot block the
    // clicks of the next.
    ProgressState() = endProgressState::IDLE;
    Menu::SetActive(blVisible, blRefreshFonts);
}

void MenuReward::OnBeforeVisible() {
    IsStatingAnimation = true;
    // The panel is shrunk before it becomes visible; otherwise it could be seen at full size until
    // Update starts the scaling.
    if (engine::GameObject* panel = ObjectBackGround.Get()) panel->SetLocalScale(SMALL_SCLAE);
    Menu::OnBeforeVisible();
}

void MenuReward::Update() {
    Menu::Update();
    // Scaling by the frame's time keeps the turn independent of the frame rate: a frame of 0.02
    // seconds adds 0.6.
    if (engine::GameObject* light = Light.Get())
        light->SetLocalRotation(light->LocalRotation() +
                                kLightTurnPerSecond * static_cast<float>(engine::Clock::Main().DeltaTime()));
    if (!IsStatingAnimation) return;
    IsStatingAnimation = false;
    FadeSclaeObject = ObjectBackGround;
    FadeScale_Start = SMALL_SCLAE;
    FadeScale_End = {1, 1, 1};
    Fade_Duration = SCALE_DURATION;
    Fade_TimeStart = -1;
    // Repeats every 0.01 seconds, and the values set above have to be in place before the first
    // call. The first call waits 0.1 seconds while IsFirstAniamtion is set.
    InvokeRepeating("UpdateScale", IsFirstAniamtion ? FIRST_ANIMATION_DELAY : 0.0, 0.01);
    if (Sound* sound = Sound::Instance()) sound->PlayEffect("Effect/Reward", 1.0f, Sound::NONE);
}

engine::Routine MenuReward::OnClickFunc(engine::GameObject* goCaller) {
    if (ProgressState() != endProgressState::IDLE) co_return;
    co_await Menu::OnClickFunc(goCaller);
}

// Fills the popup for one kind of reward. The tab's member name ends the text keys, as in
// Title_Menu_Reward_TAB_GEM, so renaming a member means renaming its texts. The popup is reused,
// so each kind sets both icons, showing one and hiding the other; an unknown tab leaves the old
// content.
void MenuReward::Coordinate(endTabType enTab, const FormatArgs& vaArgs) {
    const std::string tab(MemberName(enTab));
    const auto bindTitle = [&] { CardUi::SetTextKey(LabelTitle.Get(), "", "Title_Menu_Reward_" + tab); };
    switch (enTab) {
        case endTabType::TAB_GEM: {
            // Arguments are the ball type and its level. With none the type is -1 and not the 0 of
            // IntArg, which would pass for a real member value.
            const auto ball = static_cast<endPlayerBallType>(vaArgs.empty() ? -1 : IntArg(vaArgs, 0));
            const std::string colour(MemberName(ball));
            const FormatValue level = vaArgs.size() > 1 ? vaArgs[1] : FormatValue(0);
            bindTitle();
            CardUi::SetTextKey(LabelDesc.Get(), "", "Text_Reward_Desc_" + tab,
                               FormatArgs{"Text_Gem_Name_" + colour, level});
            CardUi::Show(SpriteIcon_Product.Get(), "", false);
            CardUi::SetSprite(SpriteIcon_Gem.Get(), "", "Image_Magic_Gem_" + colour);
            CardUi::Show(SpriteIcon_Gem.Get(), "", true);
            break;
        }
        case endTabType::TAB_ACHIEVEMENT:
            bindTitle();
            CardUi::SetTextKey(LabelDesc.Get(), "", "Text_Reward_Desc_" + tab, vaArgs);
            CardUi::SetSprite(SpriteIcon_Product.Get(), "", GetIconImageName(endIconType::DIAMOND));
            CardUi::Show(SpriteIcon_Product.Get(), "", true);
            CardUi::Show(SpriteIcon_Gem.Get(), "", false);
            break;
        case endTabType::TAB_FRIEND_INVITE: {
            bindTitle();
            // Arguments are count, icon type and item name, in that order. The description gets
            // the first and third; a missing or unreadable icon type becomes 0.
            const FormatValue count = vaArgs.empty() ? FormatValue(0) : vaArgs[0];
            const FormatValue item = vaArgs.size() > 2 ? vaArgs[2] : FormatValue("");
            const auto icon = static_cast<endIconType>(IntArg(vaArgs, 1));
            CardUi::SetTextKey(LabelDesc.Get(), "", "Text_Reward_Desc_" + tab, FormatArgs{count, item});
            CardUi::SetSprite(SpriteIcon_Product.Get(), "", GetIconImageName(icon));
            CardUi::Show(SpriteIcon_Product.Get(), "", true);
            CardUi::Show(SpriteIcon_Gem.Get(), "", false);
            break;
        }
        default:
            break;
    }
}

}  // namespace game
