// Button messages: tags reach the named method; clicks stay safe when handlers destroy things.

#include "UiTestSupport.h"
#include "engine/log/Log.h"
#include "engine/objects/Message.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"

namespace engine::testing {
namespace {

// Stands in for a menu script: it registers a handler under a method name and keeps a copy of each
// click event it gets.
class ClickReceiver : public Component {
  public:
    void Awake() override {
        SetHandler("OnClickFunc", [this](const Message& m) {
            // The pointer form of the cast gives null for another payload type, so such a message
            // is skipped instead of throwing.
            if (auto* e = std::any_cast<UIClickEvent>(&m)) events.push_back(*e);
        });
    }
    std::vector<UIClickEvent> events;
};

class UIButtonMessageTest : public UiTest {
  protected:
    // Builds a 200 by 80 button around the world origin, so taps near (0, 0) hit it. No touch area
    // is added by hand, yet the colour test reads one from the same object, so the button's
    // components must supply it. The target may be null.
    GameObject* MakeButton(const std::string& name, GameObject* target) {
        GameObject* b = Make(name, nullptr, {0, 0, 0});
        b->AddComponent<UISprite>()->SetDimensions(200, 80);
        b->AddComponent<UIButton>();
        auto* m = b->AddComponent<UIButtonMessage>();
        m->target = Handle<GameObject>(target);
        m->functionName = "OnClickFunc";
        return b;
    }
};

TEST_F(UIButtonMessageTest, ClickSendsEveryTagToTheNamedMethodOfTheTarget) {
    GameObject* menu = Make("Menu_Pause");
    auto* receiver = menu->AddComponent<ClickReceiver>();
    GameObject* button = MakeButton("_btResume", menu);
    auto* m = button->GetComponent<UIButtonMessage>();
    m->tag = "RESUME";
    m->tag2 = "310";
    m->tag3 = "player-7";
    m->tagInt = 42;
    m->tagBool = true;
    // The miss counter is shared by the whole process, so tests compare it with an earlier reading
    // instead of with zero.
    const long missesBefore = MessageStats::misses;

    Tap({10, 0});

    ASSERT_EQ(receiver->events.size(), 1u);
    const UIClickEvent& e = receiver->events[0];
    EXPECT_EQ(e.caller.Get(), button);
    EXPECT_EQ(e.tag, "RESUME");
    EXPECT_EQ(e.tag2, "310");
    EXPECT_EQ(e.tag3, "player-7");
    EXPECT_EQ(e.tagInt, 42);
    EXPECT_TRUE(e.tagBool);
    EXPECT_EQ(MessageStats::misses, missesBefore);
}

TEST_F(UIButtonMessageTest, DisabledButtonOrMessageSendsNothingAndMissingMethodIsSilent) {
    GameObject* menu = Make("Menu");
    auto* receiver = menu->AddComponent<ClickReceiver>();
    GameObject* button = MakeButton("_bt", menu);
    // Three cases run on one button: the button disabled, then just its message component, then
    // both enabled with a method name nobody handles.
    button->GetComponent<UIButton>()->SetEnabledState(false, true);
    Tap({0, 0});
    EXPECT_TRUE(receiver->events.empty());

    button->GetComponent<UIButton>()->SetEnabledState(true, true);
    button->GetComponent<UIButtonMessage>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_TRUE(receiver->events.empty());

    button->GetComponent<UIButtonMessage>()->SetEnabled(true);
    button->GetComponent<UIButtonMessage>()->functionName = "NoSuchMethod";
    const long missesBefore = MessageStats::misses;
    Tap({0, 0});
    EXPECT_TRUE(receiver->events.empty());
    // Tapping still sends the message; the unknown name shows up in the statistics and nowhere
    // else.
    EXPECT_EQ(MessageStats::misses, missesBefore + 1);
    EXPECT_EQ(MessageStats::lastMiss, "NoSuchMethod");
}

TEST_F(UIButtonMessageTest, HandlerThatDestroysTheButtonIsSafe) {
    GameObject* menu = Make("Menu");
    menu->AddComponent<ClickReceiver>();
    GameObject* button = MakeButton("_btClose", menu);
    int clicks = 0;
    // Destroys the button while its own handler list is being run, so the loop has to notice and
    // stop before the second handler.
    button->GetComponent<UIButton>()->onClick.push_back([&] {
        ++clicks;
        World::Main().Destroy(button);
    });
    button->GetComponent<UIButton>()->onClick.push_back([&] { ++clicks; });  // must not run: button gone
    // The raw pointer cannot tell that its object is gone; the handle can, so it is taken before
    // the tap.
    const Handle<GameObject> handle(button);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(handle.IsAlive());
    Tap({0, 0});  // nothing left there
    EXPECT_EQ(clicks, 1);
    // The message component goes with the button, so the menu is not told of this click either.
    EXPECT_EQ(menu->GetComponent<ClickReceiver>()->events.size(), 0u);
}

TEST_F(UIButtonMessageTest, TargetDestroyedBeforeTheClickReceivesNothing) {
    GameObject* menu = Make("Menu");
    GameObject* button = MakeButton("_bt", menu);
    World::Main().Destroy(menu);
    Frame();
    // Send is called directly, without a tap, to read its result: false when the target handle no
    // longer leads to an object.
    EXPECT_FALSE(button->GetComponent<UIButtonMessage>()->Send());
}

TEST_F(UIButtonMessageTest, ClickCallerReadsTheClickOrAForwardedObjectAndNothingElse) {
    GameObject* button = Make("_btOk");
    UIClickEvent click;
    click.caller = Handle<GameObject>(button);
    // Four payloads are tried: a click event, a bare object pointer, a string and an empty
    // message. The first two name a caller; the others give null.
    EXPECT_EQ(ClickCaller(Message(click)), button);
    EXPECT_EQ(ClickCaller(Message(button)), button);
    EXPECT_EQ(ClickCaller(Message(std::string("_btOk"))), nullptr);
    EXPECT_EQ(ClickCaller(Message()), nullptr);

    // A caller gone before its message is read is none, not a dangling object.
    const Message late(click);
    // The message holds its own copy of the click, whose caller is a handle, so the destroyed
    // object is detected when the message is read.
    World::Main().Destroy(button);
    Frame();
    EXPECT_EQ(ClickCaller(late), nullptr);
}

TEST_F(UIButtonMessageTest, ButtonStateColoursTintTheWidget) {
    GameObject* button = MakeButton("_bt", nullptr);
    auto* b = button->GetComponent<UIButton>();
    auto* sprite = button->GetComponent<UISprite>();
    // With no fade time the colour can be checked right after the press, without stepping through
    // a transition.
    b->duration = 0;
    Press({0, 0});
    EXPECT_FLOAT_EQ(sprite->GetColor().r, b->pressed.r);
    Release({0, 0});
    EXPECT_FLOAT_EQ(sprite->GetColor().r, 1);
    b->SetEnabledState(false, true);
    EXPECT_FLOAT_EQ(sprite->GetColor().r, b->disabledColor.r);
    EXPECT_FALSE(button->GetComponent<UITouchArea>()->Enabled());
}

TEST_F(UIButtonMessageTest, TemplateButtonFindsItsTargetByPath) {
    // The template refers to this component by its type name, so the name has to be registered
    // before the template is instantiated.
    ComponentRegistry::Main().Register<ClickReceiver>("ClickReceiver");
    TemplateLibrary::Main().Add("Test/Menu_Quest", R"({
        "name": "Menu_Quest", "components": [{"type": "ClickReceiver"}],
        "children": [{"name": "02. Main", "children": [{"name": "_btClose",
            "components": [{"type": "UISprite", "width": 120, "height": 60},
                           {"type": "UIButton"},
                           {"type": "UIButtonMessage", "target": "Menu_Quest", "functionName": "OnClickFunc",
                            "tag": "CLOSE", "tagInt": 3}]}]}]})");
    // The button names the template's root as its target, two levels above itself, and the link
    // must point at this new instance.
    GameObject* menu = TemplateLibrary::Main().Instantiate("Test/Menu_Quest");
    ASSERT_NE(menu, nullptr);
    // No node in the template sets a position, so the button lies at the origin under the tap.
    Tap({0, 0});
    auto& events = menu->GetComponent<ClickReceiver>()->events;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].tag, "CLOSE");
    EXPECT_EQ(events[0].tagInt, 3);
    EXPECT_EQ(events[0].caller.Get(), menu->Find("02. Main/_btClose"));
}

}  // namespace
}  // namespace engine::testing
