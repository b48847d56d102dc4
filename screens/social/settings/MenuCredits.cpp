/*
 * Finds a scroll view and a panel on the same content object, and keeps that panel one depth above
 * the popup whenever depths are set again. Closing and click handling are left to Menu.
 */
#include "screens/social/settings/MenuCredits.h"

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "screens/social/SocialUi.h"

namespace game {

void MenuCredits::Awake() {
    UsePreventPanelClickClose = true;
    PreventPanelClickCloseFunctionName = "OnClickClose";
    Menu::Awake();
    scrollView_ = social::FindHandle<engine::UIScrollView>(Owner(), "02. Content/_pnContents");
    contentPanel_ = social::FindHandle<engine::UIPanel>(Owner(), "02. Content/_pnContents");
}

void MenuCredits::CoordinatePanelDepth() {
    // The scrolling list is a panel of its own: it keeps drawing just above the popup.
    if (engine::UIPanel* panel = contentPanel_.Get()) panel->SetDepth(DataDepth + 1);
    Menu::CoordinatePanelDepth();
}

engine::UIScrollView* MenuCredits::GetScrollView() const {
    return scrollView_.Get();
}

// The parsed tag is thrown away, as no button here has an action of its own; the click is logged
// and passed on to Menu.
engine::Routine MenuCredits::OnClickFunc(engine::GameObject* goCaller) {
    (void)ParseMember<endButtonType>(social::ClickedTag(goCaller));
    social::LogClick("MenuCredits", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
