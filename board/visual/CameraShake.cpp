#include "board/visual/CameraShake.h"

#include <cmath>
#include <random>
#include <string_view>

#include "engine/objects/World.h"
#include "engine/time/Clock.h"

namespace game {

namespace {

std::function<engine::Vec3()>& RandomPoint() {
    static std::function<engine::Vec3()> source;
    return source;
}

engine::Vec3 InsideUnitSphere() {
    if (RandomPoint()) return RandomPoint()();
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    for (;;) {
        const engine::Vec3 p{axis(engine), axis(engine), axis(engine)};
        if (p.Length() <= 1.0f) return p;
    }
}

engine::GameObject* FindNamed(engine::GameObject* node, std::string_view name) {
    if (!node || node->IsDestroyed()) return nullptr;
    if (node->Name() == name) return node;
    for (int i = 0; i < node->ChildCount(); ++i) {
        if (engine::GameObject* found = FindNamed(node->Child(i), name)) return found;
    }
    return nullptr;
}

// The first object of that name in the scene, depth first from the roots in order.
engine::GameObject* FindFirstNamed(std::string_view name) {
    engine::World& world = engine::World::Main();
    for (int i = 0; i < world.RootCount(); ++i) {
        if (engine::GameObject* found = FindNamed(world.Root(i), name)) return found;
    }
    return nullptr;
}

// The offset held to whole world units, the design pixels (the frame's pixels at the game's own
// size): a node shaken that way lands where its pictures at rest fit pixel for pixel, so the
// renderer copies them as they are instead of rasterising every look again at each new
// sub-pixel place.
engine::Vec3 WholePixels(const engine::GameObject* node, engine::Vec3 local) {
    const engine::Vec3 scale = node->Parent() ? node->Parent()->LossyScale() : engine::Vec3::One();
    const auto held = [](float v, float s) { return s == 0.0f ? std::round(v) : std::round(v * s) / s; };
    return {held(local.x, scale.x), held(local.y, scale.y), held(local.z, scale.z)};
}

}  // namespace

void CameraShake::SetRandomPoint(std::function<engine::Vec3()> source) {
    RandomPoint() = std::move(source);
}

void CameraShake::Initialize(engine::GameObject* menu, Targets targets) {
    ObjectList.emplace();
    const auto record = [this](engine::GameObject* node) {
        if (node) ObjectList->emplace_back(engine::Handle<engine::GameObject>(node), node->LocalPosition());
    };
    if (targets == Targets::RoomDisplay) {
        for (std::string_view name : {"01. Board", "02. TopPanel", "04. Quest", "01. Unit"})
            record(FindFirstNamed(name));
    } else if (targets == Targets::CardReward) {
        record(menu);
    }
    ShakeTime = 0.0f;
    Active = false;
}

void CameraShake::Shake(float amount, float duration) {
    ShakeAmount = amount;
    ShakeTime = duration;
    Active = true;
}

void CameraShake::Update() {
    if (!ObjectList || ObjectList->empty() || !Active) return;
    if (ShakeTime > 0.0f) {
        const engine::Vec3 offset = InsideUnitSphere() * ShakeAmount;
        for (auto& [node, rest] : *ObjectList) {
            if (engine::GameObject* object = node.Get())
                object->SetLocalPosition(rest + WholePixels(object, offset));
        }
        ShakeTime -= static_cast<float>(engine::Clock::Main().DeltaTime()) * DecreaseFactor;
        return;
    }
    Active = false;
    ShakeTime = 0.0f;
    for (auto& [node, rest] : *ObjectList) {
        if (engine::GameObject* object = node.Get()) object->SetLocalPosition(rest);
    }
}

}  // namespace game
