#pragma once
// GoalLimitStrip is the limit line under a screen's goals ("_spDesc"): a turn or a time icon,
// the limit and its caption. The start popup and the goal popup bind and fill it alike; the
// parts are the screens' own handles, and a missing part is passed over. Static.
// Use: GoalLimitStrip::Bind(root, "04. Content/_obTarget/_spDesc/", c.TurnTypeIcon, c.TimeTypeIcon,
//                           c.TurnLimit, c.TurnDesc);
//      GoalLimitStrip::Show(clearType, 20, c.TurnTypeIcon, c.TimeTypeIcon, c.TurnLimit, c.TurnDesc);

#include <string>

#include "board/model/BoardEnums.h"
#include "engine/objects/Handle.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

struct GoalLimitStrip {
    using Icon = engine::Handle<engine::UISprite>;
    using Label = engine::Handle<engine::UILabel>;

    // Finds the icons "_spIconTurn", "_spIconTime" and the labels "_lbValue", "_lbTextRight"
    // under `descPath` (ending in '/') of `root`.
    static void Bind(const engine::GameObject* root, const std::string& descPath, Icon& turnIcon,
                     Icon& timeIcon, Label& limit, Label& caption);
    // Shows the icon and the caption of a turn or a time stage with the limit; another clear
    // type leaves the strip as it was.
    static void Show(endRoomStageClearType enClearType, int itLimit, const Icon& turnIcon,
                     const Icon& timeIcon, const Label& limit, const Label& caption);
};

}  // namespace game
