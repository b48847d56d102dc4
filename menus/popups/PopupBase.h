#pragma once
// PopupBase is a small popup that is not a menu: it is moved into a place of another screen
// (under a given parent, its anchor following a given object) and goes back under the parent it
// was created under when it hides. Owned by its object; the places it is put are weak handles.
// Use: popup->Coordinate({parent, container, UIAnchor::Side::Center, PopupBase::KEEP, PopupBase::KEEP});

#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/ui/UIAnchor.h"

namespace engine {
class GameObject;
}

namespace game {

class PopupBase : public engine::Component {
  public:
    // An X or Y of KEEP stands for the offset recorded at creation; both KEEP keep its side too.
    static constexpr int KEEP = -3000;

    struct srdPopupProperty {
        engine::Handle<engine::GameObject> TransfromParent;
        engine::Handle<engine::GameObject> ObjectContainer;
        engine::UIAnchor::Side Side = engine::UIAnchor::Side::Center;
        int X = KEEP;
        int Y = KEEP;
    };
    struct cldComponentsBase {
        engine::Handle<engine::UIAnchor> AnchorMain;
        srdPopupProperty OriginalProperty;
    };

    PopupBase();

    void Awake() override { Initialize(); }
    virtual void Initialize();
    virtual void Coordinate(const srdPopupProperty& srProperty);
    // Hides the popup when it shows; whether it showed.
    virtual bool Hide();
    virtual void SetActive(bool blVisible);
    [[nodiscard]] virtual bool GetActive() const;
    void OnDisable() override {}
    virtual engine::Routine OnClickFunc(engine::GameObject* goCaller);
    virtual engine::Routine OnClickClose(engine::GameObject* goCaller);

    // The fields the subclasses extend (their own records derive from cldComponentsBase).
    [[nodiscard]] virtual cldComponentsBase& BaseComponents() = 0;
};

}  // namespace game
