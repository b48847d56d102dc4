/*
 * Keeps the chosen language and the table of text rows behind each lookup. A language change runs
 * from SetLanguageType, which stores the choice, through RefreshLanguageElement to
 * InitializeLanguageElement, which re-reads the rows and then has the dependent tables reload; the
 * menu hook runs last. Language, fonts and service hooks are static state, while the rows belong
 * to the manager object. Two flags stop nested work: LanguageProcess drops a refresh started
 * inside a refresh, and loading_ keeps a lookup from starting a second load.
 */
#include "core/text/DepotLocalization.h"

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/Confirm.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

// Built on the first call, so static functions can read or set this state before a manager object
// exists.
DepotLocalization::ClassState& DepotLocalization::Shared() {
    static ClassState state{endLanguageType::ENG, {"Font_GodoM", ""}, {}};
    return state;
}

void DepotLocalization::Awake() {
    // The Hangul font by its logical name (the renderer maps it to its file); the engine's
    // default font for Arial.
    Shared().fonts = {"Font_GodoM", ""};
}

void DepotLocalization::Initialize() {
    InitializeLanguageType();
}

void DepotLocalization::InitializeLanguageType() {
    Debug::Log("[안내] InitializeLanguageType");
    endLanguageType language = endLanguageType::ENG;
    auto& prefs = engine::PreferenceStore::Main();
    if (prefs.HasKey(PREFERENCE_KEY)) {
        const std::string stored = prefs.GetString(PREFERENCE_KEY);
        if (auto chosen = EnumText::Parse<endLanguageType>(stored)) {
            language = *chosen;
        } else {
            Debug::LogWarning("[경고] 저장된 언어 값이 올바르지 않음 (SelectLanguage : " + stored +
                              "; ENG 사용)");
        }
    }
    // When the result is already the present language, as English is on a fresh start, this
    // returns at once: nothing is stored or loaded, and the first lookup loads the table.
    SetLanguageType(language);
}

void DepotLocalization::SetLanguageType(endLanguageType enLanguage) {
    if (enLanguage == Shared().presentType) return;
    // Keeps NONE and MAX_COUNT out of the preference store and the present type.
    if (enLanguage != endLanguageType::ENG && enLanguage != endLanguageType::KOR) {
        Debug::LogWarning("[경고] 지원하지 않는 언어 (Language : " + EnumText::Name(enLanguage) +
                          "; 변경 안 함)");
        return;
    }
    // Must precede the refresh, because LocalizationPlatform derives the table suffix from this
    // value.
    Shared().presentType = enLanguage;
    engine::PreferenceStore::Main().SetString(PREFERENCE_KEY, EnumText::Name(enLanguage));
    RefreshLanguageElement();
}

endLanguageType DepotLocalization::GetLanguageType() {
    return Shared().presentType;
}

// Without a manager object there are no rows to refresh. A nested call, for instance from a hook,
// is dropped, not queued.
void DepotLocalization::RefreshLanguageElement() {
    DepotLocalization* depot = Instance();
    if (depot == nullptr || depot->LanguageProcess) return;
    depot->LanguageProcess = true;
    depot->InitializeLanguageElement();
    // Runs after the tables so that menus pick up new rows; LanguageProcess is still set here.
    if (const auto& hook = Shared().services.MenuOnChangeLocalizationType) hook();
    depot->LanguageProcess = false;
}

void DepotLocalization::InitializeLanguageElement() {
    Debug::Log("[안내] InitializeLanguageElement");
    if (Shared().presentType == endLanguageType::NONE) {
        InitializeLanguageType();
        return;
    }
    loading_ = true;
    std::unique_ptr<engine::XmlDocument> document = API::LoadXML("XML_Localization");
    if (!document) {
        Debug::Log("[안내] XML 다국어 로드 실패");
        // Needed on this exit too, or EnsureLoaded would never retry. Old rows stay, and the
        // dependent tables are not reloaded.
        loading_ = false;
        return;
    }
    for (const engine::XmlNode& node : document->SelectNodes("LocalizationSet/Localization")) {
        if (!node.HasAttribute("type")) {
            Debug::LogError("[안내] XML 로드 실패 Localization row without the attribute \"type\" (skipped)");
            continue;
        }
        const std::string key = node.Attribute("type");
        auto found = MapLanguage.find(key);
        if (found == MapLanguage.end())
            found = MapLanguage.emplace(key, std::make_unique<cldLocalizationElement>(node)).first;
        // An existing row is read in place, which keeps handed-out pointers valid. Of two nodes
        // with one key the later is read last, and a key absent from the new table keeps its old
        // row.
        found->second->Read(node);
    }

    const srdServices& services = Shared().services;
    if (services.TipInitialize) services.TipInitialize();
    if (services.ItemInitialize) services.ItemInitialize();
    if (services.TutorialInitialize) services.TutorialInitialize();
    Confirm::InitializeProperty();
    if (services.HurdleInitialize) services.HurdleInitialize();

    Debug::Log("[안내] InitializeLanguageElement_System");
    Debug::Log("[안내] InitializeLanguageElement_Achievement");
    Debug::Log("[안내] InitializeLanguageElement_Obstacle");
    Debug::Log("[안내] InitializeLanguageElement_MonsterInformation");
    Debug::Log("[안내] InitializeLanguageElement Succese");
    loading_ = false;
}

void DepotLocalization::EnsureLoaded() {
    // A table that failed to load is tried again on every lookup; lookups made by the
    // dependants while a load runs do not start another one.
    if (MapLanguage.empty() && !loading_) InitializeLanguageElement();
}

std::optional<std::string> DepotLocalization::GetLanguageString(std::string_view stTag) {
    if (stTag.empty()) return std::nullopt;
    DepotLocalization* depot = Instance();
    if (depot == nullptr) return std::nullopt;
    const cldLocalizationElement* row = depot->GetLanguageElement(stTag);
    return row ? row->Message : std::string();
}

const cldLocalizationElement* DepotLocalization::GetLanguageElement(std::string_view stTag) {
    if (stTag.empty()) return nullptr;
    EnsureLoaded();
    const auto found = MapLanguage.find(stTag);
    return found == MapLanguage.end() ? nullptr : found->second.get();
}

bool DepotLocalization::TryGetLanguageElement(std::string_view stTag,
                                              const cldLocalizationElement*& clElement) {
    clElement = GetLanguageElement(stTag);
    return clElement != nullptr;
}

// NONE (-1) and MAX_COUNT (2) fall outside the array and get the empty name, which is static
// because a reference is returned.
const std::string& DepotLocalization::TrueTypeFont(endFontType enFont) {
    static const std::string none;
    const int index = static_cast<int>(enFont);
    if (index < 0 || index >= static_cast<int>(Shared().fonts.size())) return none;
    return Shared().fonts[static_cast<std::size_t>(index)];
}

// Replaces the whole set, so hooks left unset in the argument are lost even if registered before.
void DepotLocalization::SetServices(srdServices services) {
    Shared().services = std::move(services);
}

const DepotLocalization::srdServices& DepotLocalization::Services() {
    return Shared().services;
}

void DepotLocalization::ResetForTests() {
    Shared() = ClassState{endLanguageType::ENG, {"Font_GodoM", ""}, {}};
    Singleton<DepotLocalization>::ResetForTests();
}

}  // namespace game
