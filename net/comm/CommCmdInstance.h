#pragma once
// CommCmdInstance is the exchange of one game command: a CommWWWInstance whose answer is a
// reply object of server-to-client entries. Its success step decodes the body (the program's
// Base64 variant unless NO_ENCRYPT), parses it and hands each entry, in document order, to the
// reply queue; a body that cannot be read fails the exchange as a data-processing error. It
// also carries the caller's per-entry transfer callbacks. Owned by Comm like every exchange.
// Use: exchange->SetTransferCallBack(endSTOCCommand::ROOM_RECORD, onRecord);

#include <string>
#include <string_view>

#include "net/comm/CommWWWInstance.h"

namespace game {

class CommCmdInstance : public CommWWWInstance {
  public:
    CommCmdInstance(std::string stURL, endCTOSCommand enCommand);

    [[nodiscard]] endCTOSCommand GetCommand() const { return command_; }
    [[nodiscard]] bool IsCommand() const override { return true; }

    void SetTransferCallBack(CommTransferCallBacks vaCallBacks) {
        CallBack_Transfer = std::move(vaCallBacks);
    }
    void SetTransferCallBack(endSTOCCommand enCommand, CommCmdCallBack vaCallBack);
    // Starts the transfer callback registered for this entry command, if any, on Comm.
    void CallTransferCallBack(endSTOCCommand enCommand, const engine::OrderedJson& jsData);

    // Decodes and dispatches a reply body as the success step does with the answer: each
    // entry to the reply queue in document order, then the exchange ends once, failed when
    // the body cannot be read or any entry failed, else with the success callback. The body
    // is not kept.
    void ProcessReply(std::string_view stBody);

  protected:
    void OnSuccess() override;
    void DropCallBacks() override;

  private:
    // The body as a reply object with at least one entry, or the failure's message.
    [[nodiscard]] bool ReadReply(std::string_view body, engine::OrderedJson& jsReply,
                                 std::string& stError) const;

    endCTOSCommand command_;
    CommTransferCallBacks CallBack_Transfer;
};

}  // namespace game
