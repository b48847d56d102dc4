#pragma once
// UILabelLocalization is the game's addition to the UI kit's label: it sits on the label's
// object, binds a text key and format arguments, and takes the label's text and style from the
// key's row of the language table. After a language change the menus call
// CoordinateLocalization again (CoordinateAllUnder). Arguments that are text keys or product
// ids are replaced by their texts in place, so a later application formats with those texts.
// It also marks its label for redrawing when the app resumes (the font textures are rebuilt).
// Use: UILabelLocalization::For(label)->SetLocalizationData("TEXT_TURN_GUIDE_TURNS", FormatArgs{5});

#include <optional>
#include <string>
#include <string_view>

#include "core/text/TextFormat.h"
#include "engine/objects/Component.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace game {

class cldLocalizationElement;

class UILabelLocalization : public engine::Component {
  public:
    // The addition of a label, attached on first use.
    [[nodiscard]] static UILabelLocalization* For(engine::UILabel* label);
    // Re-applies the rows of every bound label under `root`, inactive ones included.
    static void CoordinateAllUnder(const engine::GameObject* root);
    // Writes a text that is not a key: a key bound before is dropped, or the next language
    // reload would bring its text back over this one. Nothing for a missing label.
    static void SetPlainText(engine::UILabel* label, const std::string& stText);

    // Stores the key and the arguments; an empty key clears the label's text. True when a row
    // was applied.
    bool SetLocalizationData(std::string_view stTextKey, std::optional<FormatArgs> vaArgs = std::nullopt);
    // Applies the bound key's row; false (label unchanged) when the key has no row.
    bool CoordinateLocalization();
    // Applies a row's style, not its text.
    void CoordinateLocalizationElement(const cldLocalizationElement& clElement);

    void OnApplicationPause(bool paused) override;

    [[nodiscard]] engine::UILabel* Label() const;

    std::string mTextKey;
    std::optional<FormatArgs> mArrayArgs;

  private:
    void ApplyStyle(engine::UILabel& label, const cldLocalizationElement& row, bool withText);
    void ResolveArguments();
};

}  // namespace game
