// The two add-on panels of this folder: the coffee-event banner and the invite counter.

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/platform/Tag.h"
#include "core/text/TextFormat.h"
#include "core/values/EnumMembers.h"
#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/addons/PreAddOnCoffeeEvent.h"
#include "menus/addons/PreAddOnFriendInvite.h"
#include "menus/helpers/MenuClickLog.h"

namespace game {

// Each panel looks up its labels, sprites and buttons once, in Awake, and keeps them as handles;
// later calls read those handles and skip whatever the template lacks. A value arrives through
// ProcessState as std::any, is unpacked by IntParam and written to the panel's label, and the
// invite panel also restyles its goal marks from it. A click goes through ButtonOf, which turns
// the tag text on the caller into a button of the panel's enum by way of the name tables here, and
// ends in the base click handling.
template <>
struct EnumMembers<PreAddOnCoffeeEvent::endButtonType> {
    using E = PreAddOnCoffeeEvent::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"},
                                                               {E::EVENT_BANNER, "EVENT_BANNER"},
                                                               {E::EVENT_INFO, "EVENT_INFO"},
                                                               {E::EVENT_PROGRESS, "EVENT_PROGRESS"},
                                                               {E::MAX_COUNT, "MAX_COUNT"}};
};

// Stands ahead of the click handlers because a specialisation has to be declared before the first
// use that would instantiate the general template.
template <>
struct EnumMembers<PreAddOnFriendInvite::endButtonType> {
    using E = PreAddOnFriendInvite::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"},
                                                               {E::ADD_ON_EVENT, "ADD_ON_EVENT"}};
};

namespace {

// A null root, a path that finds nothing and an object without the component all give a handle
// made from null, so callers test Get() before each use.
template <class T>
engine::Handle<T> Part(engine::GameObject* root, std::string_view path) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

// The int an add-on is asked to show; none (logged) for any other value.
std::optional<int> IntParam(const std::any& vaParam, std::string_view stAddOn) {
    // The pointer form of any_cast gives null instead of throwing, and it matches the exact type:
    // a long, an unsigned or an empty any is refused, so callers must pass a plain int.
    if (const int* value = std::any_cast<int>(&vaParam)) return *value;
    Debug::LogWarning("[경고] 에드온에 숫자가 아닌 값이 전달됨 (PreAddOn : " + std::string(stAddOn) + ")");
    return std::nullopt;
}

// Without a caller or a message component, the result is empty and *message is null. With one,
// *message is set even if the tag names no button, so the two outcomes have to be tested
// separately.
template <class Button>
std::optional<Button> ButtonOf(engine::GameObject* goCaller, const engine::UIButtonMessage** message) {
    *message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    return *message ? ParseMember<Button>((*message)->tag) : std::nullopt;
}

}  // namespace

// --- coffee event ---

void PreAddOnCoffeeEvent::cldComponents::Initialize(engine::GameObject* ctrTransformMain) {
    cldDefaultComponents::Initialize(ctrTransformMain);
    // Same order as endButtonType, so TagArray[1] belongs to EVENT_INFO. The loop runs to the size
    // of TagArray, so both arrays must grow together.
    const std::string_view tagged[] = {"_spBanner", "_btEvent_Info", "_btEvent_Progress"};
    for (std::size_t i = 0; i < TagArray.size(); ++i) TagArray[i] = Part<Tag>(ctrTransformMain, tagged[i]);
    LBValue = Part<engine::UILabel>(ctrTransformMain, "_spCurrent_Value_BG/_lbValue");
}

// Until this has run the label handle is empty, and a value given to ProcessState is dropped
// without a message.
void PreAddOnCoffeeEvent::Awake() {
    PreAddOn::Awake();
    Initialize();
}

void PreAddOnCoffeeEvent::Initialize() {
    Components.Initialize(Owner());
}

void PreAddOnCoffeeEvent::Coordinate(engine::GameObject* cgoContainer, Menu* cmAttachmentMenu) {
    Components.Coordinate(cgoContainer);
    PreAddOn::Coordinate(cgoContainer, cmAttachmentMenu);
}

void PreAddOnCoffeeEvent::ProcessState(const std::any& vaParam) {
    const auto value = IntParam(vaParam, kClassName);
    // A value of the wrong type leaves the number already on show.
    if (!value) return;
    if (engine::UILabel* label = Components.LBValue.Get()) label->SetText(API::IntToStr(*value, false));
}

engine::Routine PreAddOnCoffeeEvent::OnClickFunc(engine::GameObject* goCaller) {
    const engine::UIButtonMessage* message = nullptr;
    const auto button = ButtonOf<endButtonType>(goCaller, &message);
    // The banner and the info button carry the event page's address as their second tag text;
    // the progress page is not opened.
    if ((button == endButtonType::EVENT_BANNER || button == endButtonType::EVENT_INFO) && message) {
        // An empty optional equals no button, so unknown tags never get here. A non-null message
        // also implies a non-null goCaller, which the warning relies on for its path.
        if (message->tag2.empty()) {
            Debug::LogWarning("[경고] 이벤트 주소가 없는 버튼 (" + goCaller->Path() + ")");
        } else {
            engine::Device::Instance().OpenUrl(message->tag2);
        }
    }
    // Reached for every click, including unrecognised buttons and those without an address.
    co_await PreAddOn::OnClickFunc(goCaller);
}

// --- friend invite ---

void PreAddOnFriendInvite::cldComponents::Initialize(engine::GameObject* ctrTransformMain) {
    cldDefaultComponents::Initialize(ctrTransformMain);
    for (int i = 0; i < COUNT_INVITE_PURPOSE_ARRAY; ++i) {
        // Marks are numbered from 0; a missing one leaves its whole entry with empty handles, and
        // the other marks still work.
        engine::GameObject* mark =
            ctrTransformMain
                ? ctrTransformMain->Find("_spPurpose_" + TextFormat::FormatOne(FormatValue(i), "00"))
                : nullptr;
        srdInvitePurpose& purpose = ArrayPurpose[i];
        purpose.SPBG =
            engine::Handle<engine::UISprite>(mark ? mark->GetComponent<engine::UISprite>() : nullptr);
        purpose.SPIcon = Part<engine::UISprite>(mark, "_spIcon");
        purpose.SPComplete = Part<engine::UISprite>(mark, "_spComplete");
        purpose.LBValue = Part<engine::UILabel>(mark, "_lbValue");
        // The same child as SPComplete, held as an object because ProcessState switches it on and
        // off as well as tinting it. It starts hidden, so no goal looks reached before the first
        // count arrives.
        purpose.GOComplete = engine::Handle<engine::GameObject>(mark ? mark->Find("_spComplete") : nullptr);
        if (engine::GameObject* complete = purpose.GOComplete.Get()) complete->SetActive(false);
    }
    LBValue = Part<engine::UILabel>(ctrTransformMain, "_spCurrent_Value_BG/_lbValue");
}

void PreAddOnFriendInvite::Awake() {
    PreAddOn::Awake();
    Initialize();
}

void PreAddOnFriendInvite::Initialize() {
    Components.Initialize(Owner());
}

void PreAddOnFriendInvite::Coordinate(engine::GameObject* cgoContainer, Menu* cmAttachmentMenu) {
    Components.Coordinate(cgoContainer);
    PreAddOn::Coordinate(cgoContainer, cmAttachmentMenu);
}

void PreAddOnFriendInvite::ProcessState(const std::any& vaParam) {
    const auto count = IntParam(vaParam, kClassName);
    if (!count) return;
    InviteCount = *count;
    if (engine::UILabel* label = Components.LBValue.Get()) label->SetText(API::IntToStr(InviteCount, false));
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    const engine::Color white{1, 1, 1, 1};
    for (int i = 0; i < COUNT_INVITE_PURPOSE_ARRAY; ++i) {
        srdInvitePurpose& purpose = Components.ArrayPurpose[i];
        // Integer division counts the full tens: 25 gives 2, so marks 0 and 1 are reached and mark
        // 2 is not; 9 gives 0, and 30 or more reaches all three. Every mark is set again on each
        // call, so a lower count also takes marks back.
        const bool reached = i < InviteCount / INVITES_PER_PURPOSE;
        // The list type is spelled out because sprite and label pointers differ, and a bare braced
        // list could not deduce a common type.
        for (engine::UIWidget* widget : std::initializer_list<engine::UIWidget*>{
                 purpose.SPComplete.Get(), purpose.SPIcon.Get(), purpose.LBValue.Get(), purpose.SPBG.Get()})
            if (widget) widget->SetColor(reached ? grey : white);
        if (engine::GameObject* complete = purpose.GOComplete.Get()) complete->SetActive(reached);
    }
}

engine::Routine PreAddOnFriendInvite::OnClickFunc(engine::GameObject* goCaller) {
    const engine::UIButtonMessage* message = nullptr;
    (void)ButtonOf<endButtonType>(goCaller, &message);
    MenuClickLog::Clicked(kClassName, goCaller);
    co_await PreAddOn::OnClickFunc(goCaller);
}

}  // namespace game
