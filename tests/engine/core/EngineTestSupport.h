#pragma once
// Shared pieces of the engine core tests: a fixture that resets the engine around each case
// and a component that records its hooks into a shared journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override { ResetEngineState(); }
    // One frame of the loop at 60 frames per second (or the given length).
    static void Frame(double seconds = 1.0 / 60) { Application::Main().RunFrame(seconds); }
    static void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
};

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
};

class Recorder : public Component {
  public:
    Recorder() = default;
    explicit Recorder(Journal* journal) : journal_(journal) {}
    void SetJournal(Journal* journal) { journal_ = journal; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) {
        if (journal_) journal_->Add(Owner()->Name() + "." + hook);
    }
    Journal* journal_ = nullptr;
};

}  // namespace engine::testing
