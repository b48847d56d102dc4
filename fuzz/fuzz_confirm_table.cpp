// The dialog table ("XML_Confirm") as packaged: any text loads through the table loader into
// layouts, or into none, without harm, and every message the dialog would show has the four
// anchors it places the message by.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text/Confirm.h"
#include "fuzz/support/TextTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::TextTables tables;
    tables.Write("XML_Confirm", std::string_view(reinterpret_cast<const char*>(data), size));
    game::Confirm::InitializeProperty();
    for (const auto& [type, layout] : game::Confirm::MapProperty()) {
        fuzz::Check(layout != nullptr && layout->Type == type, "a layout is stored under its own type");
        for (const auto& message : layout->Message) {
            fuzz::Check(message.has_value(), "a read layout has its three slots");
            if (!message->String.empty())
                fuzz::Check(message->Anchor.size() >= 4, "a message has four anchors");
        }
    }
    return 0;
}
