#pragma once
// How the play screens write their labels: a text key through the label's localisation (so a
// language change rewrites it), a plain text that drops any key bound before (so a language
// change leaves it alone), or a text that is a key when the language table knows it and plain
// otherwise. Each tolerates a missing label.
// Use: PlayLabels::SetKey(title, "TEXT_PAUSE_TITLE"); PlayLabels::SetText(count, "12");

#include <string>
#include <string_view>

#include "core/text/TextFormat.h"

namespace engine {
class UILabel;
}

namespace game {

struct PlayLabels {
    static void SetKey(engine::UILabel* label, std::string_view stKey, const FormatArgs& vaArgs = {});
    static void SetText(engine::UILabel* label, const std::string& stText);
    static void SetKeyOrText(engine::UILabel* label, const std::string& stKeyOrText);
    // The text of a key in the present language; empty for an unknown key.
    [[nodiscard]] static std::string Text(std::string_view stKey);
};

}  // namespace game
