#pragma once
// Device answers what the game asks of the machine and the app: a stable unique device id
// (derived from the machine id with an app-specific HMAC, never the raw id; a random id kept
// in the data folder where the machine has none), name, model, operating system, install mode
// and installer (settings), app version, screen size and safe area, target frame rate, quit
// requests, and opening http/https links in the desktop's browser.
// Use: engine::Device::Instance().UniqueId(); Device::Instance().OpenUrl("https://...");

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class InstallMode { Store, Developer, Editor };

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Device {
  public:
    // Runs the opener with argv (argv[0] the program); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static Device& Instance();
    static void ResetForTests();

    Device();

    // 32 lowercase hex digits, the same on every run on this machine.
    [[nodiscard]] std::string UniqueId();
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] std::string Model() const;
    [[nodiscard]] std::string OperatingSystem() const;

    [[nodiscard]] InstallMode GetInstallMode() const { return installMode_; }
    void SetInstallMode(InstallMode mode) { installMode_ = mode; }
    // "store", "developer" or "editor" (any case); nothing for other texts.
    [[nodiscard]] static std::optional<InstallMode> ParseInstallMode(std::string_view text);
    [[nodiscard]] static const char* InstallModeName(InstallMode mode);
    [[nodiscard]] const std::string& InstallerName() const { return installer_; }
    void SetInstallerName(std::string name) { installer_ = std::move(name); }

    [[nodiscard]] static std::string AppVersion();

    // The window (or headless surface) in pixels; the renderer keeps these current.
    void SetScreenSize(int width, int height);
    [[nodiscard]] int ScreenWidth() const { return screenWidth_; }
    [[nodiscard]] int ScreenHeight() const { return screenHeight_; }
    // Defaults to the whole screen.
    void SetSafeArea(ScreenRect area) { safeArea_ = area; }
    [[nodiscard]] ScreenRect SafeArea() const { return safeArea_; }

    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }

    // The loop ends the run at the end of the frame in which this was asked.
    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool IsQuitRequested() const { return quitRequested_; }

    // Opens an http or https link in the desktop's opener (argv, no shell); anything else is
    // refused and logged. True when the opener started.
    bool OpenUrl(std::string_view url);
    [[nodiscard]] static bool IsOpenableUrl(std::string_view url);

    // Test seams: where the machine id is read from, and who runs the opener.
    void SetMachineIdFile(std::filesystem::path file) {
        machineIdFile_ = std::move(file);
        uniqueId_.clear();
    }
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  private:
    std::string DeriveUniqueId() const;
    void ReapOpeners();

    InstallMode installMode_ = InstallMode::Store;
    std::string installer_ = "direct";
    int screenWidth_ = 768;
    int screenHeight_ = 1366;
    ScreenRect safeArea_{0, 0, 768, 1366};
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    std::string uniqueId_;
    std::filesystem::path machineIdFile_;
    Launcher launcher_;
    std::vector<pid_t> openers_;  // started openers not yet reaped
};

}  // namespace engine
