/*
 * Answers questions about the machine and the app through one Device made on first use, and opens
 * web links. UniqueId caches what DeriveUniqueId works out: a keyed hash of the machine id or,
 * failing that, a random id kept in the data folder. A link must pass IsOpenableUrl before a
 * program is started for it, and the pid of that program is held until a later OpenUrl finds it
 * ended. Host name, model and system text are read afresh on each call, with a fallback when the
 * system gives none.
 */
#include "engine/device/Device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>

#include "engine/device/Sha256.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"

#ifndef GAME_APP_VERSION
#define GAME_APP_VERSION "0.1.0"
#endif

extern char** environ;

namespace engine {
namespace {

// Fixed per app, so the id means nothing to any other program on the machine.
constexpr uint8_t kAppKey[16] = {0x5a, 0x3e, 0x91, 0x0c, 0x7d, 0x22, 0x48, 0xb6,
                                 0x9f, 0x13, 0xe4, 0x61, 0x2b, 0xc8, 0x05, 0x77};
constexpr const char* kDeviceIdFile = "device-id";

// Held by pointer so that ResetForTests can swap the object; a reference taken from Instance()
// before the swap is dead afterwards.
std::unique_ptr<Device>& Slot() {
    static std::unique_ptr<Device> device;
    return device;
}

std::string Trim(std::string text) {
    // Takes unsigned char because isspace is undefined for negative char values.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// A missing or unreadable file gives the empty text, which the callers treat as no answer.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

bool IsHex128(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Check the text with IsHex128 first: stoi throws on a pair without a leading hex digit. "5a3e"
// gives the bytes 0x5a and 0x3e.
std::vector<uint8_t> HexBytes(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Hex only spells the 16 bytes as 32 digits, without hashing, so the result passes IsHex128 when a
// later run reads it back.
std::string RandomId() {
    std::random_device entropy;
    std::vector<uint8_t> bytes(16);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(entropy());
    return Sha256::Hex(bytes);
}

bool SpawnOpener(const std::vector<std::string>& argv, pid_t& pid) {
    std::vector<char*> args;
    // The pointers reach into argv's own strings, which outlive the call; the list must end with a
    // null pointer.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // posix_spawnp returns the error number itself and does not promise to set errno, hence
    // strerror(rc) below.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::Warning("Device: cannot start " + argv[0] + " (" + std::strerror(rc) + ")");
        return false;
    }
    return true;
}

}  // namespace

Device& Device::Instance() {
    std::unique_ptr<Device>& slot = Slot();
    if (!slot) slot = std::make_unique<Device>();
    return *slot;
}

void Device::ResetForTests() {
    Slot() = std::make_unique<Device>();
}

Device::Device() : machineIdFile_("/etc/machine-id") {}

std::string Device::UniqueId() {
    if (uniqueId_.empty()) uniqueId_ = DeriveUniqueId();
    return uniqueId_;
}

std::string Device::DeriveUniqueId() const {
    std::string machineId = FirstLine(machineIdFile_);
    if (IsHex128(machineId)) {
        std::vector<uint8_t> key = HexBytes(machineId);
        // The machine id is the HMAC key and kAppKey the message; the first 16 of the 32 digest
        // bytes make the 32 digits.
        Sha256::Digest digest = Sha256::Hmac(key, kAppKey);
        return Sha256::Hex(std::span<const uint8_t>(digest.data(), 16));
    }
    // No machine id: a random id, kept so that it stays the same across runs.
    std::filesystem::path file = DataFolder::Get() / kDeviceIdFile;
    std::string stored = FirstLine(file);
    if (IsHex128(stored)) return stored;
    std::string fresh = RandomId();
    std::error_code ec;
    // The error is not looked at here: without the folder the stream below fails to open, and that
    // is what gets logged.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << fresh << '\n';
    if (!out) {
        Log::Warning("Device: no machine id and " + file.string() +
                     " cannot be written; the device id lasts this run only");
    } else {
        Log::Info("Device: no machine id; made a device id in " + file.string());
    }
    return fresh;
}

std::string Device::Name() const {
    // Zero-filled with the last byte held back, so a name cut short still ends in a zero.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
    return "localhost";
}

std::string Device::Model() const {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string Device::OperatingSystem() const {
    std::string pretty;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=". The loop reads on to the end, so a later such
            // line would win.
            pretty = line.substr(12);
            pretty.erase(std::remove(pretty.begin(), pretty.end(), '"'), pretty.end());
        }
    }
    utsname name{};
    std::string kernel = uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : "Linux";
    return pretty.empty() ? kernel : pretty + " (" + kernel + ")";
}

std::optional<InstallMode> Device::ParseInstallMode(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "store") return InstallMode::Store;
    if (lower == "developer") return InstallMode::Developer;
    if (lower == "editor") return InstallMode::Editor;
    return std::nullopt;
}

const char* Device::InstallModeName(InstallMode mode) {
    switch (mode) {
        case InstallMode::Store:
            return "Store";
        case InstallMode::Developer:
            return "Developer";
        case InstallMode::Editor:
            return "Editor";
    }
    return "?";
}

std::string Device::AppVersion() {
    return GAME_APP_VERSION;
}

void Device::SetScreenSize(int width, int height) {
    // Compared with the old size, so this must come before the new one is stored. A safe area of
    // 768x1366 on a 768x1366 screen follows a change to 1080x1920; one that starts at y = 40 was
    // set on purpose and stays as it is.
    bool wholeScreen = safeArea_.x == 0 && safeArea_.y == 0 && safeArea_.width == screenWidth_ &&
                       safeArea_.height == screenHeight_;
    screenWidth_ = width;
    screenHeight_ = height;
    if (wholeScreen) safeArea_ = {0, 0, width, height};
}

bool Device::IsOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // Blanks and control bytes have no place in a link and could split it for the opener.
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7f;
    });
}

bool Device::OpenUrl(std::string_view url) {
    ReapOpeners();
    if (!IsOpenableUrl(url)) {
        Log::Warning("Device: link \"" + std::string(url) +
                     "\" refused; only http and https links are opened");
        return false;
    }
    std::vector<std::string> argv = {"xdg-open", std::string(url)};
    // A launcher that has been set replaces the spawn entirely, so there is no pid to record.
    if (launcher_) return launcher_(argv);
    pid_t pid = 0;
    if (!SpawnOpener(argv, pid)) return false;
    openers_.push_back(pid);
    return true;
}

void Device::ReapOpeners() {
    // Openers are not waited for; those that have ended are collected here (only our own).
    std::erase_if(openers_, [](pid_t pid) {
        int status = 0;
        // 0 means the opener is still running, and its pid is kept. Its own pid (ended and now
        // collected) or -1 (nothing to wait for) drops it from the list.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace engine
