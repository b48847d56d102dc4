/*
 * Checks, stores and remembers downloaded pictures. Keep decodes the bytes to prove they are an
 * image, writes them unchanged to a numbered file, records the size under that path and parks the
 * decoded pixels. Find reads the record; TakePixels empties the parking place. Both need the exact
 * path string Keep returned.
 */
#include "engine/render/PictureFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"

namespace engine {
namespace {

std::map<std::string, PictureFiles::Picture>& Kept() {
    static std::map<std::string, PictureFiles::Picture> kept;
    return kept;
}

// Pixels decoded by Keep and not drawn yet, the newest last; a few at most, so pictures fetched
// and never shown don't pile up.
constexpr size_t kHeldPixels = 4;

std::vector<std::pair<std::string, SDL_Surface*>>& Held() {
    // Never destroyed: what it holds stays reachable until the process ends.
    static auto* held = new std::vector<std::pair<std::string, SDL_Surface*>>;
    return *held;
}

void Hold(const std::string& file, SDL_Surface* pixels) {
    auto& held = Held();
    // With four held, a fifth frees the oldest; that picture's file and record stay, so it can
    // still be decoded from disk.
    if (held.size() >= kHeldPixels) {
        SDL_FreeSurface(held.front().second);
        held.erase(held.begin());
    }
    held.emplace_back(file, pixels);
}

}  // namespace

std::optional<PictureFiles::Picture> PictureFiles::Keep(std::string_view bytes) {
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close the source, also when decoding fails.
    SDL_Surface* image = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!image) {
        Log::Warning(std::string("PictureFiles: the bytes are no picture (") + IMG_GetError() + ")");
        return std::nullopt;
    }
    Picture picture;
    picture.width = image->w;
    picture.height = image->h;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(image);
    if (picture.width <= 0 || picture.height <= 0) {
        SDL_FreeSurface(pixels);
        return std::nullopt;
    }

    // Counts from 1 in each run, so picture-1.img of an earlier run is overwritten.
    static int next = 0;
    const std::filesystem::path folder = DataFolder::Get() / "pictures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / ("picture-" + std::to_string(++next) + ".img");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a late write error, as well as a
    // folder that could not be created.
    out.close();
    if (!out) {
        Log::Warning("PictureFiles: " + file.string() + " cannot be written");
        SDL_FreeSurface(pixels);
        return std::nullopt;
    }
    picture.file = file.string();
    Kept()[picture.file] = picture;
    // A failed conversion is no failure of Keep: the file is already written, only the shortcut is
    // lost.
    if (pixels) Hold(picture.file, pixels);
    return picture;
}

SDL_Surface* PictureFiles::TakePixels(const std::string& file) {
    auto& held = Held();
    for (auto it = held.begin(); it != held.end(); ++it)
        if (it->first == file) {
            SDL_Surface* pixels = it->second;
            // Dropping the entry without freeing it passes ownership to the caller.
            held.erase(it);
            return pixels;
        }
    return nullptr;
}

std::optional<PictureFiles::Picture> PictureFiles::Find(const std::string& file) {
    const auto found = Kept().find(file);
    if (found == Kept().end()) return std::nullopt;
    return found->second;
}

}  // namespace engine
