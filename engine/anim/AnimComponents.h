#pragma once
// Registers the animation components by their template type names: "SkeletonAnimation",
// "SheetSprite", "SpriteAnimator", "Animator" and "ParticleSystem". Call once at start-up
// (and in tests that clone templates using them).
// Use: RegisterAnimComponents(); TemplateLibrary::Main().Instantiate("Prefabs/Sprite_Unit_Skeletal");

namespace engine {

void RegisterAnimComponents();

}  // namespace engine
