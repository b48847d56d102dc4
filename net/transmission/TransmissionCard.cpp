// Transmission: the card and magic-ball commands.
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "net/transmission/Transmission.h"

namespace game {
namespace {

using F = endCommCallFlag;

// The request's fields are a flat list of texts, so numbers pass through here before they are
// added.
std::string Int(int value) {
    return API::IntToStr(value, false);
}

}  // namespace

// Sends all three slots at once, each as a name followed by its value; the list relies on that
// pairing and on the order given here.
void Transmission::Func_COMMAND_CTOS_CARD_EQUIPMENT(int itCardSlot1, int itCardSlot2, int itCardSlot3) {
    Send(endCTOSCommand::CARD_EQUIPMENT, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix(
             {"CardSlot1", Int(itCardSlot1), "CardSlot2", Int(itCardSlot2), "CardSlot3", Int(itCardSlot3)}));
    Debug::Log(TextFormat::Format("[안내] 카드 장착 송신 (Card(1) {0} Card(2) {1} Card(3) {2})",
                                  {itCardSlot1, itCardSlot2, itCardSlot3}));
}

void Transmission::Func_COMMAND_CTOS_CARD_USE(int itSlotIndex, const cldCardElement& clCardElement, int itX,
                                              int itY) {
    const Mine* mine = Mine::Existing();
    // Unlike the other card commands here, this one carries no call flags, so ALERT_ERROR is not
    // asked for.
    Send(endCTOSCommand::CARD_USE, F::NONE,
         WithPrefix({"SlotIndex", Int(itSlotIndex), "CardIndex", Int(clCardElement.Index), "CardTurn",
                     mine ? mine->GetAllCardChangedRegenTurn() : std::string(), "ItemX", Int(itX), "ItemY",
                     Int(itY)}));
    Debug::Log(TextFormat::Format("[안내] 카드 사용 송신 (Slot {0})", {itSlotIndex}));
}

void Transmission::Func_COMMAND_CTOS_CARD_SELL(int itCardIndex) {
    Send(endCTOSCommand::CARD_SELL, F::CANCEL_POSTCALL | F::ALERT_ERROR,
         WithPrefix({"CardIndex", Int(itCardIndex)}));
    Debug::Log(TextFormat::Format("[안내] 카드 판매 송신 (Index {0})", {itCardIndex}));
}

// The ball type travels as its enumeration number, while the log line shows its name; renumbering
// the enumeration would change what the server receives.
void Transmission::Func_COMMAND_CTOS_BALL_MAKE(endPlayerBallType enBallType) {
    Send(endCTOSCommand::BALL_MAKE, F::CANCEL_POSTCALL | F::ALERT_ERROR,
         WithPrefix({"BallType", Int(static_cast<int>(enBallType))}));
    Debug::Log(TextFormat::Format("[안내] 마법구슬 만들기 송신 (BallType : {0})", {MemberName(enBallType)}));
}

// Takes the same field and flags as BALL_MAKE, so only the command tells the two requests apart.
void Transmission::Func_COMMAND_CTOS_BALL_COMPLETE(endPlayerBallType enBallType) {
    Send(endCTOSCommand::BALL_COMPLETE, F::CANCEL_POSTCALL | F::ALERT_ERROR,
         WithPrefix({"BallType", Int(static_cast<int>(enBallType))}));
    Debug::Log(TextFormat::Format("[안내] 마법구슬 완료 송신 (BallType : {0})", {MemberName(enBallType)}));
}

}  // namespace game
