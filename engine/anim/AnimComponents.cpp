/*
 * Binds the type names used in template data to the animation component classes in the main
 * registry. The strings are part of the data format, so renaming one breaks the templates that
 * still use it.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SheetSprite.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    auto& registry = ComponentRegistry::Main();
    registry.Register<SkeletonAnimation>("SkeletonAnimation");
    registry.Register<SheetSprite>("SheetSprite");
    registry.Register<SpriteAnimator>("SpriteAnimator");
    registry.Register<Animator>("Animator");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
