/*
 * Pages through a fixed table of tips using one set of widgets. Awake looks the widgets up once,
 * OnEnable rewinds to the first page, and the previous and next buttons move PageIndex by one.
 * Both routes go through SetTutorialPage, which brings PageIndex into range before the table is
 * read, and then LayPage, which switches between picture and video and refreshes caption, counter
 * and buttons.
 */
#include "screens/play/guides/MenuTutorialBeginner.h"

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/play/PlayLabels.h"
#include "screens/play/PlayScreenLog.h"

namespace game {
namespace {

using Media = MenuTutorialBeginner::tutorialMediaType;

// The root is dereferenced without a test and must exist; a missing child or component only gives
// an empty handle.
template <class T>
engine::Handle<T> ComponentAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* object = root->Find(path);
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

void Show(const engine::Handle<engine::GameObject>& object, bool blShown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(blShown);
}

constexpr const char* kTipPath = "_obLoadingScene/_obTip/";

}  // namespace

// Array order is page order and differs from the numbers in the names: the second page shows
// Image_Tip_Info_4. Each row holds media type, media name, caption key, width, height and x and y
// position.
const std::array<MenuTutorialBeginner::srdTipList, MenuTutorialBeginner::PAGE_COUNT>
    MenuTutorialBeginner::TIP_LIST = {{
        {Media::IMAGE, "Image_Tip_Info_1", "TEXT_TUTORIAL_BEGINNER_1", 620, 332, 0, 0},
        {Media::IMAGE, "Image_Tip_Info_4", "TEXT_TUTORIAL_BEGINNER_4", 625, 325, 0, 0},
        {Media::IMAGE, "Image_Tip_Info_5", "TEXT_TUTORIAL_BEGINNER_5", 650, 333, 0, 0},
        {Media::IMAGE, "Image_Tip_Info_2", "TEXT_TUTORIAL_BEGINNER_2", 495, 341, 0, 0},
        {Media::IMAGE, "Image_Tip_Info_3", "TEXT_TUTORIAL_BEGINNER_3", 630, 389, 0, 0},
        {Media::IMAGE, "Image_Tip_Info_6", "TEXT_TUTORIAL_BEGINNER_6", 627, 416, 0, 0},
    }};

void MenuTutorialBeginner::Awake() {
    Menu::Awake();
    Initialize();
}

void MenuTutorialBeginner::Initialize() {
    engine::GameObject* root = Owner();
    NextButton = engine::Handle<engine::GameObject>(root->Find("00. Content/_btNext"));
    PrevButton = engine::Handle<engine::GameObject>(root->Find("00. Content/_btPrev"));
    CloseButton = engine::Handle<engine::GameObject>(root->Find("00. Content/_btClose"));
    TurotialTransform = ComponentAt<engine::UILabel>(root, std::string(kTipPath) + "_lbCaption");
    ImageTransform = ComponentAt<engine::UISprite>(root, std::string(kTipPath) + "_spImage");
    VideoTextureTransform = ComponentAt<engine::UIWidget>(root, std::string(kTipPath) + "_vtTutorial");
    VidepPlayerTransform = engine::Handle<engine::GameObject>(root->Find("_vpTutorial"));
    IndexTransform = ComponentAt<engine::UILabel>(root, "_obLoadingScene/_lbStep");
    // The frame follows the screen; the buttons sit on the frame.
    engine::GameObject* background = root->Find("_obLoadingScene/_spBackground");
    // Without the frame the buttons keep the anchoring they came with; a button lacking an anchor
    // is passed over.
    if (background) {
        if (auto* anchor = background->GetComponent<engine::UIAnchor>()) anchor->SetContainer(root);
        for (const auto* button : {&NextButton, &PrevButton, &CloseButton}) {
            engine::GameObject* object = button->Get();
            if (auto* anchor = object ? object->GetComponent<engine::UIAnchor>() : nullptr)
                anchor->SetContainer(background);
        }
    }
}

void MenuTutorialBeginner::OnEnable() {
    Menu::OnEnable();
    // Reset before the layout call, which reads it.
    PageIndex = 0;
    SetTutorialPage(false);
}

void MenuTutorialBeginner::SetTutorialPage(bool /*blWithEffect*/) {
    // An index outside the list goes back to the first page instead of to the nearest one, so 6
    // becomes 0.
    if (PageIndex < 0 || PageIndex >= PAGE_COUNT) PageIndex = 0;
    LayPage(TIP_LIST[PageIndex]);
}

// The media comes from the given tip, but the counter and the button states come from PageIndex,
// so the caller has to set that first.
void MenuTutorialBeginner::LayPage(const srdTipList& srTip) {
    engine::UISprite* image = ImageTransform.Get();
    engine::UIWidget* surface = VideoTextureTransform.Get();
    switch (srTip.MediaType) {
        case Media::IMAGE:
            if (image) {
                image->Owner()->SetActive(true);
                image->SetSpriteName(std::string(srTip.MediaName));
                image->SetDimensions(srTip.Width, srTip.Height);
                image->Owner()->SetLocalPosition(
                    {static_cast<float>(srTip.PosX), static_cast<float>(srTip.PosY), 0.0f});
            }
            // Ends a video left from a previous page, which could otherwise go on playing behind
            // the picture.
            TutorialPlayer.Stop();
            TutorialPlayer.Clear();
            if (surface) surface->Owner()->SetActive(false);
            break;
        case Media::VIDEO:
            if (image) image->Owner()->SetActive(false);
            if (surface) {
                surface->SetDimensions(srTip.Width, srTip.Height);
                // Anchors are removed first so that they cannot override the position set next.
                surface->ClearAnchors();
                surface->Owner()->SetLocalPosition(
                    {static_cast<float>(srTip.PosX), static_cast<float>(srTip.PosY), 0.0f});
            }
            TutorialPlayer.Stop();
            TutorialPlayer.SetSource("Videos/" + std::string(srTip.MediaName));
            // Set before Prepare so that the event cannot be missed. The surface is shown only
            // once the player is ready, and it is captured as a handle, so a widget destroyed in
            // the meantime is skipped.
            TutorialPlayer.onPrepared = [surface = VideoTextureTransform](engine::VideoPlayer& player) {
                player.Play();
                if (engine::UIWidget* widget = surface.Get()) widget->Owner()->SetActive(true);
            };
            TutorialPlayer.Prepare();
            break;
        // An unknown type is only logged: the previous media stays, while caption, counter and
        // buttons are still updated.
        default:
            Debug::LogError("[에러] Media Type이 잘못지정 되었습니다. " +
                            std::to_string(static_cast<int>(srTip.MediaType)));
            break;
    }
    PlayLabels::SetKey(TurotialTransform.Get(), srTip.Caption);
    // PageIndex counts from zero, so index 0 reads "1 / 6".
    PlayLabels::SetText(IndexTransform.Get(),
                        std::to_string(PageIndex + 1) + " / " + std::to_string(PAGE_COUNT));
    // The first page hides the previous button and the last one, index 5, hides the next button.
    Show(PrevButton, PageIndex > 0);
    Show(NextButton, PageIndex < PAGE_COUNT - 1);
}

// Swaps in the current page's sprite at alpha 0 and fades it to 1, taking the duration from the
// tween already on the image, or 0 without one. PageIndex must be valid, as it is not checked
// here.
void MenuTutorialBeginner::setTutorialElementAlphaOn() {
    engine::UISprite* image = ImageTransform.Get();
    if (!image) return;
    image->SetSpriteName(std::string(TIP_LIST[PageIndex].MediaName));
    auto* tween = image->Owner()->GetComponent<engine::TweenAlpha>();
    const float duration = tween ? tween->duration : 0.0f;
    image->SetAlpha(0.0f);
    engine::TweenAlpha::Begin(image->Owner(), duration, 1.0f);
}

engine::Routine MenuTutorialBeginner::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // A caller without a message component, or with a tag that names no member, becomes NONE and
    // only reaches the base routine.
    const auto button = message ? ParseMember<endButtonType>(message->tag).value_or(endButtonType::NONE)
                                : endButtonType::NONE;
    PlayScreenLog::Clicked(*this, goCaller);
    switch (button) {
        case endButtonType::PREV:
            // The limits are tested here too, so the step does not depend on the button having
            // been hidden.
            if (PageIndex > 0) {
                --PageIndex;
                SetTutorialPage(false);
            }
            break;
        case endButtonType::NEXT:
            if (PageIndex < PAGE_COUNT - 1) {
                ++PageIndex;
                SetTutorialPage(false);
            }
            break;
        default:
            break;
    }
    co_await Menu::OnClickFunc(goCaller);
    // Closing waits until the base click routine has finished; the paging buttons leave the screen
    // open.
    if (button == endButtonType::CONFIRM) SetActive(false, true);
}

}  // namespace game
