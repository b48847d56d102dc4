#pragma once
// Shared pieces of the fuzz targets: a silent log (every reader logs each fault it meets, and
// printing would cost more than the reading), a check that stops the run on a broken
// invariant so the fuzzer keeps the input, a reader that splits one input into typed parts,
// and a scratch resource folder for readers that only load from files. Used only by fuzz/.
// Use: fuzz::QuietLog(); fuzz::Check(Decode(Encode(x)) == x, "decode of an encode");

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/util/SourceLocation.h"

namespace fuzz {

inline void QuietLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

// A broken invariant is a finding: say which, and abort so the fuzzer saves the input.
inline void Check(bool holds, const char* invariant,
                  engine::SourceLocation where = engine::SourceLocation::Current()) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s (%s:%u)\n", invariant, where.FileName(),
                 static_cast<unsigned>(where.Line()));
    std::abort();
}

// Takes fixed-size values off the front of an input; what is left is the rest. A short input
// reads as zeros, so every input is usable.
class InputReader {
  public:
    InputReader(const std::uint8_t* data, std::size_t size)
        : text_(reinterpret_cast<const char*>(data), size) {}

    template <typename T>
    T Take() {
        T value{};
        const std::size_t n = std::min(sizeof(T), text_.size());
        std::memcpy(&value, text_.data(), n);
        text_.remove_prefix(n);
        return value;
    }
    // Up to the next `separator` (dropped), or the whole rest.
    std::string_view TakeUntil(char separator) {
        const std::size_t at = text_.find(separator);
        const std::string_view part = text_.substr(0, at);
        text_.remove_prefix(at == std::string_view::npos ? text_.size() : at + 1);
        return part;
    }
    [[nodiscard]] std::string_view Rest() const { return text_; }

  private:
    std::string_view text_;
};

// The names of the entries of an object member of a JSON text whose values are objects (the
// sprites of an atlas, the clips of a clip file; the readers skip other entries, logged), at
// most `most`; none when the text or the member is no object.
inline std::vector<std::string> MemberNames(std::string_view text, const char* member,
                                            std::size_t most = 16) {
    std::vector<std::string> names;
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) return names;
    const auto found = json.find(member);
    if (found == json.end() || !found->is_object()) return names;
    for (const auto& item : found->items()) {
        if (names.size() == most) break;
        if (item.value().is_object()) names.push_back(item.key());
    }
    return names;
}

// A resource folder of this process, removed at exit; readers that load by logical path read
// the input from a file written there.
class ScratchResources {
  public:
    ScratchResources()
        : root_(std::filesystem::temp_directory_path() / ("game-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_);
    }
    ~ScratchResources() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchResources(const ScratchResources&) = delete;
    ScratchResources& operator=(const ScratchResources&) = delete;

    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
    void Write(const std::string& relativePath, std::string_view content) const {
        const std::filesystem::path file = root_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
    }

  private:
    std::filesystem::path root_;
};

}  // namespace fuzz
