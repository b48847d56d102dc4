// UI components built from template files: fields read, bad fields logged, never a crash.

#include "UiTestSupport.h"
#include "engine/log/Log.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace engine::testing {
namespace {

// Registers JSON templates, instantiates them and reads the resulting components back through
// their getters. A template must be added under its key before it is instantiated, and the
// component types it names come from the registration in the base fixture. Good fields have to
// arrive converted to enums, colours and anchors, while a bad field costs a warning and leaves its
// default, without stopping the rest of the tree.
class UiTemplateTest : public UiTest {};

TEST_F(UiTemplateTest, FieldsOfAScreenTemplateReachTheWidgets) {
    // The label's anchor names "00. BG", which is not among its own siblings but a child of the
    // template's root, so the target lookup has to reach beyond the label's parent.
    TemplateLibrary::Main().Add("Test/Menu_Info", R"({
        "name": "Menu_Info", "components": [{"type": "UIPanel", "depth": 30, "alpha": 0.5}],
        "children": [
          {"name": "00. BG", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "Panel",
             "spriteType": "Sliced", "width": 600, "height": 400, "depth": 1, "color": "#FF000080", "pivot": "Top"}]},
          {"name": "01. Title", "children": [{"name": "_lbTitle", "components": [
             {"type": "UILabel", "text": "Hello", "fontSize": 32, "overflow": "ClampContent",
              "effect": "Outline", "effectColor": [0, 0, 1, 1], "depth": 5,
              "anchor": {"target": "00. BG", "left": 10, "right": -10, "bottom": 10, "top": -10}}]}]},
          {"name": "_obFade", "components": [{"type": "UISprite"}, {"type": "TweenAlpha", "from": 1, "to": 0,
             "duration": 0.5, "method": "easeOutQuad", "style": "PingPong"}]}]})");
    GameObject* menu = TemplateLibrary::Main().Instantiate("Test/Menu_Info");
    ASSERT_NE(menu, nullptr);
    auto* panel = menu->GetComponent<UIPanel>();
    EXPECT_EQ(panel->Depth(), 30);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.5f);
    auto* bg = menu->Find("00. BG")->GetComponent<UISprite>();
    EXPECT_EQ(bg->GetType(), UISprite::Type::Sliced);
    EXPECT_EQ(bg->Width(), 600);
    EXPECT_EQ(bg->GetPivot(), UIWidget::Pivot::Top);
    // The last two digits of #FF000080 are the alpha: 0x80 is 128, about 0.502.
    EXPECT_NEAR(bg->GetColor().a, 128.0f / 255, 1e-4);
    // A slash separates the steps of a path; dots and spaces are ordinary parts of a name.
    auto* title = menu->Find("01. Title/_lbTitle")->GetComponent<UILabel>();
    EXPECT_EQ(title->Text(), "Hello");
    EXPECT_EQ(title->EffectStyle(), UILabel::Effect::Outline);
    EXPECT_TRUE(title->IsAnchored());
    // The anchor is already known after instantiation, but the size is checked after a frame has
    // laid the label out.
    Frame();
    // The background is 600 wide; 10 in from the left and 10 in from the right leave 580.
    EXPECT_EQ(title->Width(), 580);
    auto* fade = menu->Find("_obFade")->GetComponent<TweenAlpha>();
    EXPECT_EQ(fade->style, UITweener::Style::PingPong);
    EXPECT_EQ(fade->method, EaseType::EaseOutQuad);
    EXPECT_FALSE(fade->Enabled());  // waits to be played
}

// A hidden part laid out by code before it ever showed still sits on its template's container.
TEST_F(UiTemplateTest, AnAnchorPlacedBeforeItWokeFindsItsTemplateContainer) {
    // The container ".." stands for the badge's parent, here the node at (100, 50).
    TemplateLibrary::Main().Add("Test/Node", R"({
        "name": "Node", "position": [100, 50, 0], "children": [
          {"name": "_spBadge", "active": false, "components": [{"type": "UISprite"},
             {"type": "UIAnchor", "container": "..", "pixelOffset": [10, 20], "runOnlyOnce": true}]}]})");
    GameObject* node = TemplateLibrary::Main().Instantiate("Test/Node");
    ASSERT_NE(node, nullptr);
    GameObject* badge = node->Find("_spBadge");
    // The badge is inactive, so the layout is asked for directly instead of being left to a frame.
    badge->GetComponent<UIAnchor>()->UpdateAnchor();
    // World position: the parent's (100, 50) plus the offset (10, 20).
    EXPECT_EQ(badge->Position(), (Vec3{110, 70, 0}));
    // Shown later, it stays where it was laid.
    node->SetLocalPosition({0, 0, 0});
    badge->SetActive(true);
    Frame();
    // The parent now sits at the origin, so the world position equals the offset of (10, 20) that
    // the badge kept from its parent.
    EXPECT_EQ(badge->Position(), (Vec3{10, 20, 0}));
}

TEST_F(UiTemplateTest, WronglyTypedFieldsAreLoggedAndKeepTheirDefaults) {
    // Must exist before the template is instantiated, or the warnings raised while fields are read
    // would be missed.
    LogCapture capture;
    // The mistakes differ in kind: text for a number, a number for text, unknown enum names,
    // arrays in the wrong place or too short, a boolean as depth, and names of nodes that do not
    // exist.
    TemplateLibrary::Main().Add("Test/Bad", R"({
        "name": "Bad", "children": [
          {"name": "_spIcon", "components": [{"type": "UISprite", "width": "wide", "height": 50,
             "pivot": "Middle", "color": "#XYZ", "fillAmount": [1], "depth": true}]},
          {"name": "_lbText", "components": [{"type": "UILabel", "text": 12, "fontSize": "big",
             "overflow": 3, "anchor": {"target": "NoSuchNode", "left": 1}}]},
          {"name": "_obAnchor", "components": [{"type": "UIAnchor", "side": "Up", "pixelOffset": "10,20",
             "container": "Missing"}]},
          {"name": "_pnList", "components": [{"type": "UIPanel", "clipSize": [100], "clipping": "Soft"}]}]})");
    GameObject* root = TemplateLibrary::Main().Instantiate("Test/Bad");
    // Bad fields do not make the instantiation fail; a root still comes back.
    ASSERT_NE(root, nullptr);
    auto* icon = root->Find("_spIcon")->GetComponent<UISprite>();
    EXPECT_EQ(icon->Width(), 100);  // default kept
    EXPECT_EQ(icon->Height(), 50);  // the good field still applies
    EXPECT_EQ(icon->GetPivot(), UIWidget::Pivot::Center);
    EXPECT_EQ(icon->GetColor(), (Color{1, 1, 1, 1}));
    // The boolean true is not taken as 1.
    EXPECT_EQ(icon->Depth(), 0);
    auto* label = root->Find("_lbText")->GetComponent<UILabel>();
    // The number 12 is refused, not turned into the text "12".
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(label->FontSize(), 24);
    // Without a target the whole anchor is dropped, even though its "left" was valid.
    EXPECT_FALSE(label->IsAnchored());
    // The warning gives the component type, the node's path from the template's root and the
    // field, enough to find the mistake in a template.
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "UISprite Bad/_spIcon: field \"width\" should be a number"));
    EXPECT_TRUE(capture.Contains("field \"pivot\" should be one of"));
    EXPECT_TRUE(capture.Contains("field \"color\""));
    EXPECT_TRUE(capture.Contains("field \"fillAmount\""));
    EXPECT_TRUE(capture.Contains("UILabel Bad/_lbText: field \"text\" should be a text"));
    EXPECT_TRUE(capture.Contains("anchor target \"NoSuchNode\" not found"));
    EXPECT_TRUE(capture.Contains("UIAnchor Bad/_obAnchor: field \"side\""));
    EXPECT_TRUE(capture.Contains("container \"Missing\" not found"));
    EXPECT_TRUE(capture.Contains("UIPanel Bad/_pnList: field \"clipSize\""));
    Frames(3);  // and the tree runs and draws as usual
    EXPECT_EQ(root->Find("_obAnchor")->Position(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace engine::testing
