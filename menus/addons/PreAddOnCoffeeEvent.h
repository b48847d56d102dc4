#pragma once
// PreAddOnCoffeeEvent is the coffee-event banner panel: a banner and an info button that open
// the event's page outside the app, a progress button, and the player's present value. Lives in
// the template of the menu that carries it.
// Use: PreAddOn::OnProcessState("PreAddOnCoffeeEvent", 3);

#include <array>
#include <string_view>

#include "menus/addons/PreAddOn.h"

namespace engine {
class UILabel;
}

namespace game {

class Tag;

class PreAddOnCoffeeEvent : public PreAddOn {
  public:
    static constexpr std::string_view kClassName = "PreAddOnCoffeeEvent";
    enum class endButtonType : std::int32_t {
        NONE = -1,
        EVENT_BANNER = 0,
        EVENT_INFO = 1,
        EVENT_PROGRESS = 2,
        MAX_COUNT = 3
    };

    class cldComponents : public cldDefaultComponents {
      public:
        void Initialize(engine::GameObject* ctrTransformMain) override;
        std::array<engine::Handle<Tag>, 3> TagArray;
        engine::Handle<engine::UILabel> LBValue;
    };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }
    void Awake() override;
    void Initialize() override;
    void Coordinate(engine::GameObject* cgoContainer, Menu* cmAttachmentMenu) override;
    // The value to show: an int.
    void ProcessState(const std::any& vaParam) override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    cldComponents Components;
};

}  // namespace game
