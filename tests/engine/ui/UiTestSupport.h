/*
 * Runs UI tests against the real application loop, with sprite lookup and drawing replaced by
 * fakes. A test builds objects, pushes input and steps frames; the touch helpers convert a UI
 * world point to design units, queue the event and run a frame, so its effect can be checked as
 * soon as they return. A fixture that overrides SetUp should call this one first, because it wipes
 * engine state before installing the kit.
 */
#pragma once
// Shared pieces of the UI kit tests: a fixture that resets the engine and the kit around each
// case, an atlas fake, a renderer that records what it was asked to draw, and touch helpers
// that speak UI world coordinates.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UiKit.h"

namespace engine::testing {

class FakeSprites : public SpriteSource {
  public:
    // The pointer refers into the map. Adding other sprites leaves it valid, since std::map does
    // not move its elements, but adding the same key again overwrites what it points to.
    const SpriteInfo* Find(std::string_view atlas, std::string_view sprite) override {
        auto it = sprites.find(std::string(atlas) + "/" + std::string(sprite));
        return it == sprites.end() ? nullptr : &it->second;
    }
    void Add(const std::string& atlas, const std::string& sprite, Color fill, Vec2 size = {64, 64}) {
        SpriteInfo info;
        info.shape.fill = fill;
        info.nativeSize = size;
        sprites[atlas + "/" + sprite] = info;
    }
    std::map<std::string, SpriteInfo> sprites;
};

// One recorded request, with the clip in force when it was made. For an image the text is the file
// path; for a shape the color is its fill.
struct DrawCall {
    std::string kind;  // "shape", "text", "image", "rect"
    Rect rect;
    Color color;
    std::string text;
    std::optional<Rect> clip;
};

class RecordingRenderer : public Renderer {
  public:
    // Keeps the calls of a single frame; the clip is left as it was.
    void BeginFrame(Color) override { calls.clear(); }
    void EndFrame() override {}
    void SetClip(std::optional<Rect> c) override { clip = c; }
    void FillRect(const Rect& r, Color c) override { calls.push_back({"rect", r, c, {}, clip}); }
    void DrawShape(const Rect& r, const Shape& s) override {
        calls.push_back({"shape", r, s.fill, {}, clip});
    }
    void DrawLine(Vec2, Vec2, Color, float) override {}
    void DrawText(std::string_view t, const Rect& box, const TextStyle& s, bool) override {
        calls.push_back({"text", box, s.color, std::string(t), clip});
    }
    // The width argument is ignored, so text is measured as one line: "Hello" at size 24 is 5 * 24
    // * 0.5 = 60 wide.
    Vec2 MeasureText(std::string_view t, const TextStyle& s, float) override {
        // Every character is half the font size wide: easy to reason about in tests.
        size_t n = 0;
        // Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter counts once.
        for (unsigned char c : t)
            if ((c & 0xC0) != 0x80) ++n;
        return {static_cast<float>(n) * static_cast<float>(s.size) * 0.5f, static_cast<float>(s.size)};
    }
    bool DrawImage(const std::string& f, const Rect& r, Color c) override {
        // Recorded before the result is known, so a failed load shows up in the calls too.
        calls.push_back({"image", r, c, f, clip});
        return imagesLoad;
    }
    bool SavePng(const std::string&) override { return false; }

    std::vector<DrawCall> calls;
    std::optional<Rect> clip;
    bool imagesLoad = true;
};

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The resets come before registration and Install, so they cannot undo what is set up
        // here.
        ResetEngineState();
        RenderSystem::Main().Reset();
        UiKit::Reset();
        RegisterUiComponents();
        UiKit::Install();
        SpriteSource::SetCurrent(&sprites);
    }
    void TearDown() override {
        // GoogleTest calls this before the fixture's members are destroyed, so the engine is reset
        // while the fakes still exist.
        ResetEngineState();
        UiKit::Reset();
        RenderSystem::Main().Reset();
    }
    static void Frame(double seconds = 1.0 / 60) { Application::Main().RunFrame(seconds); }
    static void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    // Touches at UI world points (origin at the screen centre, y up), one frame each.
    static void Press(Vec2 world, int finger = 0) {
        Application::Main().PushEvent(TouchBegan{finger, UIRoot::WorldToDesign(world)});
        Frame();
    }
    static void Move(Vec2 world, int finger = 0) {
        Application::Main().PushEvent(TouchMoved{finger, UIRoot::WorldToDesign(world)});
        Frame();
    }
    static void Release(Vec2 world, int finger = 0) {
        Application::Main().PushEvent(TouchEnded{finger, UIRoot::WorldToDesign(world)});
        Frame();
    }
    // Takes two frames, one for the press and one for the release.
    static void Tap(Vec2 world) {
        Press(world);
        Release(world);
    }
    // The position is relative to the parent when there is one.
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr, Vec3 position = {}) {
        GameObject* o = GameObject::Create(name, parent);
        o->SetLocalPosition(position);
        return o;
    }

    FakeSprites sprites;
};

}  // namespace engine::testing
