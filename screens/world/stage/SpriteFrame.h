#pragma once
// SetSpriteFrame shows one frame of a sprite's animation: the frames are sprites named alike
// with the frame number at the end ("Image_Stage_Ribbon_1" .. "_4"), and the frame shown is the
// name with that number. A sprite whose name has no frame number is left as it is.
// Use: SetSpriteFrame(ribbon, stageIndex % 4 + 1);

#include <string>

#include "engine/ui/UISprite.h"

namespace game {

inline void SetSpriteFrame(engine::UISprite* sprite, int itFrame) {
    if (sprite == nullptr) return;
    const std::string& name = sprite->SpriteName();
    const size_t mark = name.find_last_of('_');
    if (mark == std::string::npos || mark + 1 == name.size()) return;
    if (name.find_first_not_of("0123456789", mark + 1) != std::string::npos) return;
    sprite->SetSpriteName(name.substr(0, mark + 1) + std::to_string(itFrame));
}

}  // namespace game
