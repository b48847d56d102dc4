#pragma once
// ContentValidator checks a content pack before the server serves any of it: every stage's
// level design, goals, disturbs, limit, figure and rewards, the worlds and their conditions,
// the products and item properties. What it reports would otherwise reach the client, which
// reads stage data unchecked. Each message names the file's record and what is wrong.
// Use: std::vector<std::string> errors = ContentValidator::Validate(pack);

#include <string>
#include <vector>

#include "server/content/ContentTypes.h"

namespace server {

class ContentPack;

class ContentValidator {
  public:
    [[nodiscard]] static std::vector<std::string> Validate(const ContentPack& pack);
    // One stage on its own; products are looked up in `pack` when it is given.
    [[nodiscard]] static std::vector<std::string> ValidateStage(const StageDef& stage,
                                                                const ContentPack* pack);
    [[nodiscard]] static std::vector<std::string> ValidateProduct(const ProductDef& product);
};

}  // namespace server
