/*
 * Plays the prologue animation and moves on to the lobby, either when the animator reaches its end
 * state or when a returning player presses back. Awake gathers the objects and hides the pictures,
 * OnStart times the start of animation and sound, and Update watches the animator's state. A
 * stored preference, read once in Awake, decides whether the back key may skip.
 */
#include "scenes/startup/ScenePrologue.h"

#include "core/app/Main.h"
#include "core/define/DEFINE_SYSTEM.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UIInputRouter.h"
#include "menus/base/Menu.h"

namespace game {

ScenePrologue::ScenePrologue()
    : AnimationStartHash(engine::Animator::StringToHash("Base Layer.AniClips_Prologue_Play")),
      AnimationEndHash(engine::Animator::StringToHash("Base Layer.AniClips_Prologue_End")) {}

void ScenePrologue::Awake() {
    DataSceneType = endSceneType::PROLOGUE;
    SetPresentSceneType(endSceneType::PROLOGUE);
    // A missing key reads as 0, so the prologue counts as unseen until PrologueComplete has stored
    // 1.
    IsShowedTutorial = engine::PreferenceStore::Main().GetInt(std::string(SHOW_PROLOGUE_KEY), 0) == 1;
    Scene::Awake();
    if (engine::GameObject* camera = Owner()->Find("Main Camera"))
        Anim = engine::Handle<engine::Animator>(camera->GetComponent<engine::Animator>());
    Blank = engine::Handle<engine::GameObject>(Owner()->Find("Blank"));
    Sprite = engine::Handle<engine::GameObject>(Owner()->Find("Prologue PNG"));
    TutorialCamera = engine::Handle<engine::GameObject>(API::GetFirstNamedObjectInScene("Camera"));
    if (Sprite) Sprite->SetActive(false);
    if (Blank) Blank->SetActive(false);
    if (TutorialCamera) TutorialCamera->SetLocalScale(TutorialCameraScaleDefault);
}

void ScenePrologue::Start() {
    StartRoutine(OnStart(), "OnStart");
}

engine::Routine ScenePrologue::OnStart() {
    if (Sound::IsUsable()) {
        Sound::Instance()->StopBGM();
        Sound::Instance()->Caching("Effect/Prologue");
    }
    co_await engine::WaitForSeconds{1.0};
    if (engine::Animator* anim = Anim.Get()) {
        anim->SetTrigger("tgPlay");
        anim->SetEnabled(true);
    }
    if (Sprite) Sprite->SetActive(true);
    co_await engine::WaitForSeconds{0.7};
    // The sound begins 0.7 s after the animation is triggered, 1.7 s into this routine.
    PlayBGM();
    StartRoutine(Scene::OnStart(), "SceneOnStart");
}

void ScenePrologue::Update() {
    // The end state may last many frames; this flag lets PrologueComplete run just once.
    if (IsAnimationEnd) return;
    const engine::Animator* anim = Anim.Get();
    if (!anim) return;
    const int hash = anim->GetCurrentAnimatorStateInfo(0).fullPathHash;
    if (!IsAnimationStart && hash == AnimationStartHash) {
        // Only records that the play state was seen; the end branch below doesn't depend on it.
        IsAnimationStart = true;
    } else if (hash == AnimationEndHash) {
        IsAnimationEnd = true;
        PrologueComplete();
    }
}

void ScenePrologue::PrologueComplete() {
    if (TutorialCamera) TutorialCamera->SetLocalScale(TutorialCameraScaleLoading);
    if (Blank) Blank->SetActive(true);
    // Written only on a full viewing. The skip path needs no write, as it is open only when the
    // value was already 1.
    engine::PreferenceStore::Main().SetInt(std::string(SHOW_PROLOGUE_KEY), 1);
    ChangeScene(endSceneType::LOBBY, true, Main::NONE);
}

void ScenePrologue::UpdatePushEscapeKey() {
    // A first prologue is watched to its end: no skip, not even the quit question.
    if (!IsShowedTutorial) return;
    // The press is tested first, so a menu is closed only on a real press, and a press that closes
    // a menu does not also skip the prologue.
    if (!engine::UIInputRouter::Main().WasBackPressed() || CloseHighestMenuByEscapeKey()) return;
    // Halts the animation so that it does not run on to the end state, where Update would ask for
    // a second scene change.
    if (engine::Animator* anim = Anim.Get()) anim->SetEnabled(false);
    if (Blank) Blank->SetActive(true);
    ChangeScene(endSceneType::LOBBY, true, Main::NONE);
}

void ScenePrologue::LoadMenu() {
    (void)Menu::GetMenu(Menu::TypeMenuLoading, DEFINE_SYSTEM::LOADING_LAYER, false);
}

void ScenePrologue::PlayBGM() {
    // Played as an effect under the same name that OnStart caches, so the two strings must stay
    // equal.
    if (Sound::IsUsable()) Sound::Instance()->PlayEffect("Effect/Prologue", 1.0f, Sound::NONE);
}

}  // namespace game
