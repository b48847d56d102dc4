#pragma once
// SceneManager holds the engine scenes by name and loads them. A scene is a builder that
// makes the scene's root objects; loading one destroys the roots of the scene left (objects
// marked persistent stay) and runs the builder. Asynchronous loads complete over a few frames
// in the loop's scene-switch phase.
// Use: SceneManager::Main().Register("Title", BuildTitle);
//      auto load = SceneManager::Main().LoadSceneAsync("Title");
//      co_await WaitUntil{[load] { return SceneManager::Main().IsLoadDone(load); }};

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

class SceneManager {
  public:
    using Builder = std::function<void()>;
    static constexpr int kAsyncLoadFrames = 3;

    static SceneManager& Main();

    void Register(std::string name, Builder builder);
    [[nodiscard]] bool Has(const std::string& name) const { return builders_.count(name) != 0; }

    // Replaces the active scene now. Returns false (and logs) for an unknown name.
    bool LoadScene(const std::string& name);
    // Starts a load that completes over frames; returns its id (0 for an unknown name).
    uint64_t LoadSceneAsync(const std::string& name);
    [[nodiscard]] bool IsLoadDone(uint64_t load) const;
    [[nodiscard]] float LoadProgress(uint64_t load) const;

    [[nodiscard]] const std::string& ActiveSceneName() const { return activeName_; }

    // The loop's scene-switch phase.
    void Update();
    void Reset();

  private:
    struct PendingLoad {
        uint64_t id = 0;
        std::string name;
        int framesLeft = 0;
    };
    void Activate(const std::string& name);

    std::map<std::string, Builder> builders_;
    std::string activeName_;
    PendingLoad pending_;
    uint64_t nextLoad_ = 1;
    uint64_t lastDone_ = 0;
    int nextSceneId_ = 1;
};

}  // namespace engine
