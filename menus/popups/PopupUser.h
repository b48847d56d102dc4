#pragma once
// PopupUser is the popup on a lobby chat line's sender: the sender's nickname, a button to see
// the profile and one to whisper to the sender. The lobby world screen keeps one and shows it
// for a clicked line; a second click on the same sender closes it. Owned by the lobby's
// template.
// Use: popupUser->Show({chatButtons, clickedLine, UIAnchor::Side::Center, KEEP, KEEP}, id, nick);

#include <string>
#include <string_view>

#include "menus/popups/PopupBase.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class PopupUser : public PopupBase {
  public:
    static constexpr const char* kComponentName = "PopupUser";
    enum class endButtonType : std::int32_t { NONE = -1, VIEW_PROFILE = 0, WIHISPER = 1 };

    struct cldComponents : cldComponentsBase {
        engine::Handle<engine::UILabel> LabelNickName;
        engine::Handle<engine::UIButton> ButtonWhisper;
    };

    void Awake() override;
    void Initialize() override;
    void Coordinate(const srdPopupProperty& srProperty) override;
    void OnDisable() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    cldComponentsBase& BaseComponents() override { return Components; }

    // Shows the popup for a player there, or hides it when it shows that player already.
    void Show(const srdPopupProperty& srProperty, const std::string& stID, const std::string& stNick);

    std::string ID;
    std::string Nick;
    cldComponents Components;
};

}  // namespace game
