/*
 * Fills the main component registry with one type and name pair per component, so that a name in a
 * template file leads to the C++ type. A new component needs its include and a line here before
 * templates can name it.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/AnimatedAlpha.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITouchArea.h"

namespace engine {

void RegisterUiComponents() {
    auto& r = ComponentRegistry::Main();
    // The string is what template files spell, so renaming a class must not change it unless the
    // templates change too. SpringPanel has no entry: SpringPanel::Begin adds it from code.
    r.Register<UIRoot>("UIRoot");
    r.Register<UICamera>("UICamera");
    r.Register<UIPanel>("UIPanel");
    r.Register<UISprite>("UISprite");
    r.Register<UILabel>("UILabel");
    r.Register<UITexture>("UITexture");
    r.Register<UIAnchor>("UIAnchor");
    r.Register<AnimatedAlpha>("AnimatedAlpha");
    r.Register<UITouchArea>("UITouchArea");
    r.Register<UIEventListener>("UIEventListener");
    // UIButton::Awake adds a UITouchArea when its object has none, so a template may name UIButton
    // alone.
    r.Register<UIButton>("UIButton");
    r.Register<UIButtonMessage>("UIButtonMessage");
    r.Register<UIToggle>("UIToggle");
    r.Register<UIScrollView>("UIScrollView");
    r.Register<UIDragScrollView>("UIDragScrollView");
    r.Register<UIScrollBar>("UIScrollBar");
    r.Register<UIGrid>("UIGrid");
    r.Register<UITable>("UITable");
    r.Register<UIPopupList>("UIPopupList");
    r.Register<UISlider>("UISlider");
    r.Register<UIInput>("UIInput");
    r.Register<TweenAlpha>("TweenAlpha");
    r.Register<TweenPosition>("TweenPosition");
    r.Register<TweenScale>("TweenScale");
    r.Register<TweenRotation>("TweenRotation");
}

}  // namespace engine
