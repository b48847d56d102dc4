#pragma once
// StoredReply is the form in which a reply is kept for a later replay: the player's own login id
// (which a reply may carry back, in the player's own leaderboard row) is replaced by a marker,
// and a login key is left out, so neither is ever written to the database. Unpacking puts the
// login id of the replaying request back; that request's fields match the first one's, so it is
// the same id.
// Use: std::string kept = StoredReply::Pack(reply, loginId); Json again = StoredReply::Unpack(kept, loginId);

#include <string>
#include <string_view>

#include "server/wire/Reply.h"

namespace server {

class StoredReply {
  public:
    [[nodiscard]] static std::string Pack(const Json& reply, std::string_view loginId);
    // The same from the reply's JSON text (ReplyEncoder::Text), so a reply is written out once;
    // the login key the text carries, when given, is left out as well.
    [[nodiscard]] static std::string PackText(std::string text, std::string_view loginId,
                                              std::string_view loginKey = {});
    [[nodiscard]] static Json Unpack(std::string_view stored, std::string_view loginId);
};

}  // namespace server
