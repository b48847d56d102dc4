#pragma once
// PreAddOnFriendInvite is the invite-count panel: the number of friends invited and three goal
// marks reached at 10, 20 and 30 invitations. Lives in the template of the menu that carries it.
// Use: PreAddOn::OnProcessState("PreAddOnFriendInvite", inviteCount);

#include <array>
#include <string_view>

#include "menus/addons/PreAddOn.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class PreAddOnFriendInvite : public PreAddOn {
  public:
    static constexpr std::string_view kClassName = "PreAddOnFriendInvite";
    static constexpr int COUNT_INVITE_PURPOSE_ARRAY = 3;
    // Invitations per goal mark.
    static constexpr int INVITES_PER_PURPOSE = 10;
    enum class endButtonType : std::int32_t { NONE = -1, ADD_ON_EVENT = 0 };

    struct srdInvitePurpose {
        engine::Handle<engine::UISprite> SPBG;
        engine::Handle<engine::UISprite> SPIcon;
        engine::Handle<engine::UISprite> SPComplete;
        engine::Handle<engine::UILabel> LBValue;
        engine::Handle<engine::GameObject> GOComplete;
    };
    class cldComponents : public cldDefaultComponents {
      public:
        void Initialize(engine::GameObject* ctrTransformMain) override;
        std::array<srdInvitePurpose, COUNT_INVITE_PURPOSE_ARRAY> ArrayPurpose;
        engine::Handle<engine::UILabel> LBValue;
    };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }
    void Awake() override;
    void Initialize() override;
    void Coordinate(engine::GameObject* cgoContainer, Menu* cmAttachmentMenu) override;
    // The invitation count: an int.
    void ProcessState(const std::any& vaParam) override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    cldComponents Components;
    int InviteCount = 0;
};

}  // namespace game
