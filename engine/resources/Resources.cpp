/*
 * Turns logical paths, written without an extension, into files under one root folder and reads
 * them whole. Loads go through Resolve to Find, which checks the path's text, tries the kind's
 * extensions in order and checks where links lead, and then to ReadFile. Failures are logged and
 * come back as an empty result, so callers need no error handling to carry on. The shared object
 * lives in Slot and is made on the first call to Instance.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "engine/log/Log.h"

#ifndef GAME_RESOURCE_DIR
#define GAME_RESOURCE_DIR "resources"
#endif

namespace engine {
namespace {

// Find tries these lists from left to right and the first regular file wins, so the order is a
// priority: with both a.txt and a.json present, a Text lookup of "a" gives a.txt. Some extensions
// stand in several lists, so one .json file can be found as more than one kind.
constexpr const char* kText[] = {".txt", ".xml", ".json", ".bytes", ""};
constexpr const char* kTemplate[] = {".json", ".template.json"};
constexpr const char* kImage[] = {".png", ".jpg", ".bmp"};
constexpr const char* kFont[] = {".ttf", ".otf", ".ttc"};
constexpr const char* kAudio[] = {".wav", ".ogg"};
constexpr const char* kVideo[] = {".video.json", ".json"};

std::unique_ptr<Resources>& Slot() {
    static std::unique_ptr<Resources> resources;
    return resources;
}

// A NUL is spelled out as a backslash and 0, so a refused path shows in the log where it held one.
std::string Printable(std::string_view path) {
    std::string text;
    for (char c : path) text += (c == '\0') ? std::string("\\0") : std::string(1, c);
    return "\"" + text + "\"";
}

}  // namespace

const char* ResourceKindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return "text";
        case ResourceKind::Template:
            return "template";
        case ResourceKind::Image:
            return "image";
        case ResourceKind::Font:
            return "font";
        case ResourceKind::Audio:
            return "audio";
        case ResourceKind::Video:
            return "video";
    }
    return "?";
}

Resources& Resources::Instance() {
    std::unique_ptr<Resources>& slot = Slot();
    if (!slot) slot = std::make_unique<Resources>();
    return *slot;
}

// Replacing the object ends the old one, so a reference taken from Instance earlier must be
// fetched again.
void Resources::ResetForTests() {
    Slot() = std::make_unique<Resources>();
}

Resources::Resources() : root_(GAME_RESOURCE_DIR) {}

void Resources::SetRoot(const std::filesystem::path& root) {
    root_ = root;
}

std::span<const char* const> Resources::Extensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return kText;
        case ResourceKind::Template:
            return kTemplate;
        case ResourceKind::Image:
            return kImage;
        case ResourceKind::Font:
            return kFont;
        case ResourceKind::Audio:
            return kAudio;
        case ResourceKind::Video:
            return kVideo;
    }
    return {};
}

bool Resources::IsSafeLogicalPath(std::string_view path) {
    // The empty test comes first because front() is undefined on an empty view.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    if (path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        // Whole segments are compared, so "a/../b" is refused while "a..b" passes. This looks only
        // at the text; links are checked in Find.
        if (segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Find(ResourceKind kind, std::string_view logicalPath,
                                                     bool logMiss) const {
    if (!IsSafeLogicalPath(logicalPath)) {
        Log::Warning(std::string("Resource path ") + Printable(logicalPath) + " refused (" +
                     ResourceKindName(kind) + "): empty, absolute, or holding \"..\", a backslash or a NUL");
        return std::nullopt;
    }
    std::error_code ec;
    // The root's own links are resolved too, so that it compares in the same form as the resolved
    // candidate below.
    std::filesystem::path root = std::filesystem::weakly_canonical(root_, ec);
    for (const char* extension : Extensions(kind)) {
        std::filesystem::path candidate = root / (std::string(logicalPath) + extension);
        // Directories and files that can't be examined count as not found, and the next extension
        // is tried.
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        // A link inside the package must not lead outside it.
        std::filesystem::path real = std::filesystem::weakly_canonical(candidate, ec);
        // Compares path component by component: with root /data/res, a file in /data/res2 differs
        // at the last root component and is refused, where a plain text prefix test would accept
        // it.
        auto [rootEnd, realPos] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        // The root must be used up entirely by the match. A failure ends the lookup instead of
        // trying the next extension.
        if (ec || rootEnd != root.end()) {
            Log::Warning("Resource " + Printable(logicalPath) +
                         " leads outside the resource folder; refused");
            return std::nullopt;
        }
        return candidate;
    }
    // Only a plain miss is silenced for Exists; a refused path or a link leading outside is logged
    // either way.
    if (logMiss) {
        Log::Warning(std::string("Resource ") + Printable(logicalPath) + " (" + ResourceKindName(kind) +
                     ") not found under " + root_.string() + "; using an empty result");
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Resolve(ResourceKind kind,
                                                        std::string_view logicalPath) const {
    return Find(kind, logicalPath, true);
}

bool Resources::Exists(ResourceKind kind, std::string_view logicalPath) const {
    return Find(kind, logicalPath, false).has_value();
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) const {
    // Binary mode keeps the bytes as they are, with no newline translation, which LoadBytes needs
    // for images and audio.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Resource file " + file.string() + " cannot be read; using an empty result");
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string Resources::LoadText(std::string_view logicalPath) const {
    auto file = Resolve(ResourceKind::Text, logicalPath);
    if (!file) return {};
    // A missing file, an unreadable one and an empty one all give an empty string here; a caller
    // that must tell a missing file apart can ask Exists first.
    return ReadFile(*file).value_or(std::string());
}

std::string Resources::LoadTemplate(std::string_view logicalPath) const {
    auto file = Resolve(ResourceKind::Template, logicalPath);
    if (!file) return {};
    return ReadFile(*file).value_or(std::string());
}

std::vector<uint8_t> Resources::LoadBytes(ResourceKind kind, std::string_view logicalPath) const {
    auto file = Resolve(kind, logicalPath);
    if (!file) return {};
    std::optional<std::string> content = ReadFile(*file);
    if (!content) return {};
    return std::vector<uint8_t>(content->begin(), content->end());
}

}  // namespace engine
