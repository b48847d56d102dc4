/*
 * Maps notice picture paths to an index and a language, and loads the matching PNG file from the
 * pack's notices folder. IndexOfPath relies on LanguageOfPath to know how much of the path's end
 * is not part of the number.
 */
#include "server/content/NoticePictures.h"

#include <fstream>
#include <iterator>

namespace server::NoticePictures {
namespace {

constexpr std::string_view kPrefix = "/notice/";
constexpr std::string_view kSuffix = ".png";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// A notice picture is a screenful at most; anything larger is a mistake in the pack.
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

}  // namespace

bool IsPictureKind(std::string_view kind) {
    return kind == "IMAGE" || kind == "IMAGE_NOHIDE";
}

Loaded Load(const std::filesystem::path& packFolder, const std::string& index, const std::string& language) {
    Loaded loaded;
    const std::string name = index + (language.empty() ? "" : "." + language) + std::string(kSuffix);
    const std::filesystem::path file = packFolder / "notices" / name;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened leaves both bytes and error empty, so a caller can tell it from
    // a faulty picture, which sets error.
    if (!in) return loaded;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!bytes.starts_with(kPngSignature) || bytes.size() > kMaxBytes) {
        loaded.error = "notices/" + name + ": not a PNG picture of at most 4 MiB";
        return loaded;
    }
    loaded.bytes = std::move(bytes);
    return loaded;
}

std::string LanguageOfPath(std::string_view path) {
    if (!path.ends_with(kSuffix)) return {};
    path.remove_suffix(kSuffix.size());
    // For "/notice/12.xx.png" the text after the last remaining dot is "xx", which counts only if
    // kLanguages lists it.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return {};
    for (std::string_view language : kLanguages)
        if (path.substr(dot + 1) == language) return std::string(language);
    return {};
}

std::optional<int> IndexOfPath(std::string_view path) {
    if (!path.starts_with(kPrefix) || !path.ends_with(kSuffix)) return std::nullopt;
    const std::string language = LanguageOfPath(path);
    // The extra 1 is the dot before the language. An unlisted language stays among the digits and
    // fails the test below.
    const std::size_t tail = kSuffix.size() + (language.empty() ? 0 : language.size() + 1);
    const std::string_view digits = path.substr(kPrefix.size(), path.size() - kPrefix.size() - tail);
    // Nine digits give at most 999,999,999, which fits a 32-bit int, so stoi cannot overflow.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stoi(std::string(digits));
}

std::string PathOf(std::string_view index) {
    return std::string(kPrefix) + std::string(index) + std::string(kSuffix);
}

}  // namespace server::NoticePictures
