#pragma once
// MiscMessage builds the MISC_MESSAGE entry by which the server makes the client open a dialog:
// its kind by full member name and, for the kinds that name a dialog, that dialog's member
// name. Only the dialogs on this server's allow-list may be named, each of them a member of the
// shared dialog list, since the client fails on any other name; the kinds that name no dialog
// carry the dialog's argument text instead. ERROR and PURCHASE_ERROR name their dialogs by kind
// (the server-error and purchase-error dialogs) and would print "ParamStr1" into them as is, so
// their text, a sentence for the logs, goes in "ParamStr2" and "ParamStr1" stays empty: a
// player sees only the dialog table's text, in the player's language.
// Use: reply.Add(STOC::MISC_MESSAGE, MiscMessage::Make(MiscKind::ERROR_MESSAGE, "REQUEST_UNLOCK_WORLD_YET"));

#include <span>
#include <string_view>

#include "server/wire/Reply.h"
#include "server/wire/WireNames.h"

namespace server {

class MiscMessage {
  public:
    // Throws std::logic_error when a dialog-naming kind is given a name off the allow-list.
    [[nodiscard]] static Json Make(MiscKind kind, std::string_view paramStr1,
                                   std::string_view paramStr2 = {});
    [[nodiscard]] static bool NamesDialog(MiscKind kind);
    // The kinds whose "ParamStr1" the client shows inside its dialog.
    [[nodiscard]] static bool ShowsArgument(MiscKind kind);
    [[nodiscard]] static std::span<const std::string_view> AllowedDialogs();
};

}  // namespace server
