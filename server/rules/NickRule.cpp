/*
 * Passes the raw text to proto's NickText and returns its answer unchanged.
 */
#include "server/rules/NickRule.h"

#include "proto/NickText.h"

namespace server {

std::optional<std::string> NickRule::Sanitize(std::string_view raw) {
    return proto::NickText::Accept(raw);
}

}  // namespace server
