#pragma once
// MenuGemGacha is the magic-ball draw screen: a window over a reel of the seven gems. START asks
// the server to make a ball; its BALL_MAKE reply (with "Spin") names the gem, the reel spins for
// two seconds, slows down onto that gem, and the reveal opens the result popup. The reveal is the
// state machine of "_obAnimator" (trigger "ActiveAppear"; appear, stand, disappear, none): the
// result gem appears on the centre slot, the stand opens the result, the disappear hides the gem;
// a tap on the white flash skips to the stand. A colour outside the seven spins nothing. While
// the reel or the reveal runs the screen cannot be closed, except by a scene change, which ends
// the spin. Cloned from "Menu_Gem_Gacha"; the reel rules are GemReel's.
// Use: MenuGemGacha::Show(lobby);  ... ScreenHooks route BALL_MAKE to OnStartGacha(drawn).

#include <array>
#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/cards/gem/GemReel.h"

namespace engine {
class GameObject;
}

namespace game {

class SoundPlayer;

class MenuGemGacha : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuGemGacha";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endButtonType : std::int32_t { NONE = -1, START = 0 };
    static constexpr float SLOT_MOVE_VALUE = 392;
    static constexpr float STOP_AFTER_SECONDS = 2;
    static constexpr std::string_view TRIGGER_APPEAR = "ActiveAppear";
    static const int ANI_HASH_APEAR;
    static const int ANI_HASH_STAND;
    static const int ANI_HASH_NONE;
    static const int ANI_HASH_DISAPPEAR;
    // The particle effects take the apply-effect panel's render queue + 1.
    static constexpr int APPLY_EFFECT_RENDER_QUEUE = 3000;

    static MenuGemGacha* Show(Menu* cmOpener);
    static endProgressState& ProgressState();
    static int& TypeRewardProduct();
    static bool& IsChoiceBallResult();

    void Awake() override;
    void Update() override;
    void CoordinatePanelDepth() override;
    void SetActive(bool blVisible, bool blRefreshFonts) override;
    [[nodiscard]] bool IsCloseByEscapeKeyState() override { return !IsRotating && !IsAnimation; }
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    // The server drew a gem: spin onto it.
    void OnStartGacha(int itBallType);
    // The reveal of TypeRewardProduct, then the result popup.
    void OnStartAnimation();
    // The request ended without a spin (a refusal): START may be pressed again.
    void OnRequestFinished();

    [[nodiscard]] bool Rotating() const { return IsRotating; }
    [[nodiscard]] bool Animating() const { return IsAnimation; }
    [[nodiscard]] const GemReel& Reel() const { return reel_; }
    [[nodiscard]] int EffectQueue() const { return EffectRenderQueue; }

  private:
    void ResetReel();
    void BeginStep();
    void UpdateReveal();
    void UpdateEffectQueue();
    void SetWhiteClickable(bool blOn);

    GemReel reel_;
    bool IsRotating = false;
    bool IsAnimation = false;
    bool stopPending_ = false;
    double spinStart_ = 0;
    double stepStart_ = 0;
    float stepFrom_ = 0;
    bool IsEventStandAnimation = false;
    bool IsEventDispapearAnimation = false;
    bool IsEventAppearAnimation = false;
    int EffectRenderQueue = 0;
    engine::Handle<SoundPlayer> AudioSourceRefeat;
    engine::Handle<engine::GameObject> slotList_;
    std::array<engine::Handle<engine::GameObject>, GemReel::SLOT_COUNT> Slots{};
    engine::Handle<engine::GameObject> ResultSlot;
    engine::Handle<engine::GameObject> startButton_;
    engine::Handle<engine::GameObject> PanelApplyEffect;
    engine::Handle<engine::GameObject> PanelNoneEffect;
    engine::Handle<engine::GameObject> PanelEffect;
    engine::Handle<engine::GameObject> PanelAnimator;
    engine::Handle<engine::GameObject> whiteFlash_;
    engine::Handle<engine::GameObject> effector_;
};

}  // namespace game
