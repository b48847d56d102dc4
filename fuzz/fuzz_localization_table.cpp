// The language table ("XML_Localization") as packaged: any text loads through the table loader
// without harm, and every key it holds resolves to its row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/DepotLocalization.h"
#include "engine/xml/XmlDocument.h"
#include "fuzz/support/TextTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::TextTables tables;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tables.Write("XML_Localization", text);
    game::DepotLocalization* depot = game::DepotLocalization::Instance();
    if (depot == nullptr) return 0;
    depot->InitializeLanguageElement();

    engine::XmlDocument document;
    document.Parse(text, "fuzz");
    for (const engine::XmlNode& row : document.SelectNodes("LocalizationSet/Localization")) {
        const std::string key = row.Attribute("type");
        if (key.empty()) continue;
        fuzz::Check(depot->GetLanguageElement(key) != nullptr, "every key of the table has its row");
    }
    return 0;
}
