#pragma once
// Confirm holds the layouts of the game's one modal dialog: a map from each dialog type to the
// layout read from the present language's "XML_Confirm" table, and the built-in properties
// of the text-input dialogs. The localisation manager reloads the layouts whenever it loads
// its own table. Layouts are replaced, never edited, on reload, so a dialog that holds one
// keeps what it is showing. A manager singleton that lives for the run.
// Use: Confirm::LayoutPtr layout; if (Confirm::TryGetConfirmProperty(type, layout)) ...

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/app/Singleton.h"
#include "core/text/cldConfirmProperty.h"

namespace game {

class Confirm : public Singleton<Confirm> {
  public:
    // The on-screen keyboard kinds of the UI kit's input field.
    enum class endKeyboardType {
        Default = 0,
        ASCIICapable = 1,
        NumbersAndPunctuation = 2,
        URL = 3,
        NumberPad = 4,
        PhonePad = 5,
        NamePhonePad = 6,
        EmailAddress = 7,
    };

    struct srdInputProperty {
        srdInputProperty() = default;
        srdInputProperty(std::string stInputStarting, endKeyboardType enKeyboard, int itLimitCharacter,
                         bool blToUpper, bool blSelectedResetValue, bool blCheckEastern)
            : StringInputStarting(std::move(stInputStarting)),
              TypeKeyboard(enKeyboard),
              LimitCharacter(itLimitCharacter),
              IsToUpper(blToUpper),
              IsSeletedResetValue(blSelectedResetValue),
              CheckEastern(blCheckEastern) {}

        std::string StringInputStarting;  // text key of the field's starting text
        endKeyboardType TypeKeyboard = endKeyboardType::Default;
        int LimitCharacter = 0;
        bool IsToUpper = false;
        bool IsSeletedResetValue = false;
        bool CheckEastern = false;  // East Asian characters count double towards the limit
    };

    using LayoutPtr = std::shared_ptr<const cldConfirmProperty>;

    void Awake() override;

    // Reloads every layout from the present language's table; a missing table keeps the old ones.
    static void InitializeProperty();
    static void Initialize() { InitializeProperty(); }

    [[nodiscard]] static LayoutPtr GetConfirmProperty(endConfirmType enConfirmType);
    static bool TryGetConfirmProperty(endConfirmType enConfirmType, LayoutPtr& srProperty);
    [[nodiscard]] static std::optional<srdInputProperty> GetInputProperty(endConfirmType enConfirmType);
    static bool TryGetInputProperty(endConfirmType enConfirmType, srdInputProperty& srProperty);

    [[nodiscard]] static const std::map<endConfirmType, LayoutPtr>& MapProperty();

    // Empties the layouts, rebuilds the input properties and forgets the manager object.
    static void ResetForTests();

  private:
    struct State {
        std::map<endConfirmType, LayoutPtr> layouts;
        std::map<endConfirmType, srdInputProperty> inputs;
    };
    static State& Data();
    static std::map<endConfirmType, srdInputProperty> BuiltInInputProperties();
};

}  // namespace game
