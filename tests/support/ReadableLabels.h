#pragma once
// What the screenshot tests check of the words a player sees: a label prints its whole text, at
// a size a player reads, inside its box; and the switch of the shown language by its short name
// ("ENG", "KOR"), which the pictures are named after.
// Use: ExpectFits(*label, "Menu_Pause title", {.minimumSize = 22});
//      ExpectShownTextFits(root->Find("_lbTitle"), "title", {.minimumSize = 16, .height = false});
//      ExpectShownLabelsFit(*menu->Owner(), "pause_ENG.png", {.height = false});
//      UseLanguage("KOR");  // and every open menu lays its texts out again

#include <gtest/gtest.h>

#include <string>

#include "core/text/DepotLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "menus/base/Menu.h"

namespace game {

struct LabelFit {
    int minimumSize = 20;
    bool height = true;  // the printed height inside the box as well as the width
    // A label that grows with its text has no width to stay inside.
    bool widthOfResizingLabels = true;
};

inline void ExpectFits(engine::UILabel& label, const std::string& where, LabelFit fit = {}) {
    SCOPED_TRACE(where + ": " + label.Text());
    EXPECT_GE(label.FinalFontSize(), fit.minimumSize);
    const engine::Vec2 printed = label.PrintedSize();
    if (fit.widthOfResizingLabels || label.OverflowMethod() != engine::UILabel::Overflow::ResizeFreely) {
        EXPECT_LE(printed.x, static_cast<float>(label.Width()) + 1);
    }
    if (fit.height) {
        EXPECT_LE(printed.y, static_cast<float>(label.Height()) + 1);
    }
}

// Every shown label with a text under the root.
inline void ExpectShownLabelsFit(const engine::GameObject& root, const std::string& where,
                                 LabelFit fit = {}) {
    for (engine::UILabel* label : root.GetComponentsInChildren<engine::UILabel>(false)) {
        if (!label->Owner()->ActiveInHierarchy() || label->Text().empty()) continue;
        const std::string path = label->Owner()->Path();
        ExpectFits(*label, where.empty() ? path : where + " " + path, fit);
    }
}

// The object's own label is shown, has a text and fits.
inline void ExpectShownTextFits(const engine::GameObject* object, const std::string& where,
                                LabelFit fit = {}) {
    auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
    ASSERT_NE(label, nullptr) << where;
    ASSERT_TRUE(label->Owner()->ActiveInHierarchy()) << where;
    EXPECT_FALSE(label->Text().empty()) << where;
    ExpectFits(*label, where, fit);
}

[[nodiscard]] inline endLanguageType LanguageNamed(const std::string& name) {
    return name == "KOR" ? endLanguageType::KOR : endLanguageType::ENG;
}

// Shows the language and has the open menus lay their texts out in it.
inline void UseLanguage(const std::string& name) {
    DepotLocalization::SetLanguageType(LanguageNamed(name));
    Menu::OnChangeLocalizationType();
}

}  // namespace game
