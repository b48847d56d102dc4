#pragma once
// DepotLocalization resolves every shown text: it holds the present language's table of text
// keys to rows (message plus label style), loads it on first use and on every language change,
// and then has the language-dependent tables of the other managers and the open menus follow
// in a fixed order. The chosen language is kept in the preference store ("SelectLanguage") and
// read again at start-up. Rows are never dropped during a run and are re-read in place, so a
// row pointer stays valid and shows the new language after a change. A manager singleton.
// Use: std::optional<std::string> text = DepotLocalization::GetLanguageString("Text_Turn");

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/Singleton.h"
#include "core/text/LanguageTypes.h"
#include "core/text/cldLocalizationElement.h"

namespace game {

class DepotLocalization : public Singleton<DepotLocalization> {
  public:
    // What the depot calls beyond itself; the owners register these as they come up. An unset
    // entry is skipped.
    struct srdServices {
        // Language-dependent tables, reloaded in this order (the dialog layouts run between
        // the tutorial and the goal tables).
        std::function<void()> TipInitialize;
        std::function<void()> ItemInitialize;
        std::function<void()> TutorialInitialize;
        std::function<void()> HurdleInitialize;
        // Every open menu re-applies the rows of its labels.
        std::function<void()> MenuOnChangeLocalizationType;
        // The product catalogue, for label arguments that name a product.
        std::function<bool(std::string_view)> ShopHasProduct;
        std::function<std::string(std::string_view)> ShopGetProductName;
    };

    static constexpr const char* PREFERENCE_KEY = "SelectLanguage";

    void Awake() override;

    // Start-up: runs InitializeLanguageType.
    void Initialize();
    // Takes the language the player chose (or English when none was stored).
    void InitializeLanguageType();
    // Loads the present language's table and the tables that depend on it.
    void InitializeLanguageElement();

    static void SetLanguageType(endLanguageType enLanguage);
    [[nodiscard]] static endLanguageType GetLanguageType();
    static void RefreshLanguageElement();

    // Nothing for an empty key; the empty text for a key without a row; else the row's message.
    [[nodiscard]] static std::optional<std::string> GetLanguageString(std::string_view stTag);
    // The row of a key, or null; valid for the whole run.
    [[nodiscard]] const cldLocalizationElement* GetLanguageElement(std::string_view stTag);
    bool TryGetLanguageElement(std::string_view stTag, const cldLocalizationElement*& clElement);

    // The logical font name of a row's font kind; the empty name is the engine's default font.
    [[nodiscard]] static const std::string& TrueTypeFont(endFontType enFont);

    static void SetServices(srdServices services);
    [[nodiscard]] static const srdServices& Services();

    [[nodiscard]] bool IsLanguageProcess() const { return LanguageProcess; }
    [[nodiscard]] std::size_t RowCount() const { return MapLanguage.size(); }

    // English again, no services, and the manager object forgotten.
    static void ResetForTests();

  private:
    struct ClassState {
        endLanguageType presentType = endLanguageType::ENG;
        std::array<std::string, 2> fonts;
        srdServices services;
    };
    static ClassState& Shared();
    void EnsureLoaded();

    std::map<std::string, std::unique_ptr<cldLocalizationElement>, std::less<>> MapLanguage;
    bool LanguageProcess = false;
    bool loading_ = false;
};

}  // namespace game
