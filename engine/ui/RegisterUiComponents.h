#pragma once
// Registers every UI kit and widget tween component under its type name, for template files
// ("UIPanel", "UISprite", "UILabel", ... "TweenAlpha"). Safe to call more than once.

namespace engine {

void RegisterUiComponents();

}  // namespace engine
