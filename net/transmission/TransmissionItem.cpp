// Transmission: the item commands.
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "core/values/EnumText.h"
#include "net/transmission/Transmission.h"

namespace game {

void Transmission::Func_COMMAND_CTOS_ITEM_USE(endItemIndex enItemIndex, int itX, int itY,
                                              WWWCallBack cbFailure) {
    // The number serves twice, as the ItemIndex text and as the parameter handed along for the
    // failure callback. That parameter holds an int, so it must be read back as int; a cast to
    // endItemIndex would not match the stored type.
    const int item = static_cast<int>(enItemIndex);
    // The item manager's failure step undoes the pending use of this item.
    Send(endCTOSCommand::ITEM_USE, endCommCallFlag::CANCEL_POSTCALL | endCommCallFlag::ALERT_ERROR,
         WithPrefix({"ItemIndex", API::IntToStr(item, false), "ItemX", API::IntToStr(itX, false), "ItemY",
                     API::IntToStr(itY, false)}),
         std::move(cbFailure), {}, std::any(item));
    Debug::Log(TextFormat::Format("[안내] 아이템 사용 송신 (Index : {0})", {EnumText::Name(enItemIndex)}));
}

void Transmission::Func_COMMAND_CTOS_ITEM_PURCHASE(const srd_COMMAND_CTOS_ITEM_PURCHASE& srPurchase,
                                                   WWWCallBack cbFailure) {
    std::vector<std::string> fields;
    // Each pair is flattened into two neighbouring strings, name first, so two pairs become four
    // entries. Pushing them in any other order would break the alternation that WithPrefix
    // continues.
    for (auto& [name, value] : srPurchase.CommandFields()) {
        fields.push_back(std::move(name));
        fields.push_back(std::move(value));
    }
    Send(endCTOSCommand::ITEM_PURCHASE, endCommCallFlag::CANCEL_POSTCALL | endCommCallFlag::ALERT_ERROR,
         WithPrefix(std::move(fields)), std::move(cbFailure));
    // The log reads srPurchase and not the fields, whose contents were moved away above.
    Debug::Log(TextFormat::Format("[안내] 아이템 구입 정보 송신 (Product : {0}, Action : {1})",
                                  {srPurchase.ProductID, MemberName(srPurchase.Action)}));
}

}  // namespace game
