#pragma once
// PreAddOn is a small panel that a menu's template can carry (an event banner, an invite
// counter): it registers itself by its class while it lives, one live add-on per class (a newer
// one takes the place of an older one), anchors itself into its menu, and shows a value given
// to its class by name. Owned by the template that carries it; the registry holds weak handles.
// Use: PreAddOn::OpenPreAddOn("PreAddOnFriendInvite", menu, container);
//      PreAddOn::OnProcessState("PreAddOnFriendInvite", 12);

#include <any>
#include <map>
#include <string>
#include <string_view>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class UIAnchor;
}  // namespace engine

namespace game {

class Menu;

class PreAddOn : public engine::Component {
  public:
    class cldDefaultComponents {
      public:
        virtual ~cldDefaultComponents() = default;
        virtual void Initialize(engine::GameObject* ctrTransformMain);
        // The main anchor follows the container, at once.
        virtual void Coordinate(engine::GameObject* cgoContainer);

        engine::Handle<engine::GameObject> TransformMain;
        engine::Handle<engine::UIAnchor> AnchorMain;
    };

    PreAddOn();
    // The class name, which is also the name of the template that carries the add-on.
    [[nodiscard]] virtual std::string_view ClassName() const = 0;

    void Awake() override;
    void Start() override {}
    virtual void Initialize() {}
    virtual void Coordinate(engine::GameObject* cgoContainer, Menu* cmAttachmentMenu);
    virtual void ProcessState(const std::any& /*vaParam*/) {}
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override;
    virtual engine::Routine OnClickFunc(engine::GameObject* goCaller);

    void SetActive(bool blVisible);
    [[nodiscard]] bool GetActive() const;

    // The live add-on of the class, else a new one cloned from the template of that name under
    // the container; none without such a template.
    static PreAddOn* GetPreAddOn(std::string_view stPrefabName, Menu* cmAttachmentMenu,
                                 engine::GameObject* cmAnchorContainer);
    static PreAddOn* OpenPreAddOn(std::string_view stPrefabName, Menu* cmAttachmentMenu,
                                  engine::GameObject* cmAnchorContainer);
    // Hands a value to the live add-on of the class, if there is one.
    static void OnProcessState(std::string_view stPrefabName, const std::any& vaParam);
    [[nodiscard]] static std::map<std::string, engine::Handle<PreAddOn>, std::less<>>& ActivePreAddOnList();

    engine::Handle<Menu> AttachmentMenu;
    std::string DataType;
};

}  // namespace game
