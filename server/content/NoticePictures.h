#pragma once
// NoticePictures: a picture notice ("IMAGE" or "IMAGE_NOHIDE") of a content pack shows a PNG kept
// beside the notice list as notices/<index>.png, and a language's own as notices/<index>.<LANG>.png
// (LANG as the game names it, "KOR"); the server hands it out at "/notice/<index>.png", the address
// a picture notice gets when it names none of its own, and a language's at
// "/notice/<index>.<LANG>.png" (the common one where the language has none).
// Use: if (auto index = NoticePictures::IndexOfPath(path)) body = *pack.NoticePicture(*index);

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server::NoticePictures {

// The notice kinds that show a picture.
[[nodiscard]] bool IsPictureKind(std::string_view kind);
// The bytes of notices/<index>.png under the pack folder: nothing when there is no such file,
// an error when the file is no PNG.
struct Loaded {
    std::optional<std::string> bytes;
    std::string error;
};
// `language` empty for the common picture.
[[nodiscard]] Loaded Load(const std::filesystem::path& packFolder, const std::string& index,
                          const std::string& language = {});
// The languages a pack may hold pictures of.
inline constexpr std::string_view kLanguages[] = {"ENG", "KOR"};
// The notice index of a path "/notice/<index>.png" or "/notice/<index>.<LANG>.png", or nothing.
[[nodiscard]] std::optional<int> IndexOfPath(std::string_view path);
// The language a picture path asks for ("KOR"), empty for the common one.
[[nodiscard]] std::string LanguageOfPath(std::string_view path);
// The path a notice's picture is served at.
[[nodiscard]] std::string PathOf(std::string_view index);

}  // namespace server::NoticePictures
