/*
 * Checks that bytes decode as a picture, writes them unchanged to a numbered file in the data
 * folder and remembers the size under that file's path. Keep decodes only to learn the width and
 * height; Find answers from the in-memory map alone, so it knows just the files kept in this run.
 */
#include "engine/render/PictureFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"

namespace engine {
namespace {

std::map<std::string, PictureFiles::Picture>& Kept() {
    static std::map<std::string, PictureFiles::Picture> kept;
    return kept;
}

}  // namespace

std::optional<PictureFiles::Picture> PictureFiles::Keep(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close the stream, even when decoding fails.
    SDL_Surface* image = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!image) {
        Log::Warning(std::string("PictureFiles: the bytes are no picture (") + IMG_GetError() + ")");
        return std::nullopt;
    }
    Picture picture;
    picture.width = image->w;
    picture.height = image->h;
    SDL_FreeSurface(image);
    if (picture.width <= 0 || picture.height <= 0) return std::nullopt;

    // Counting restarts with each run, so a new picture-1.img replaces the one left before.
    static int next = 0;
    const std::filesystem::path folder = DataFolder::Get() / "pictures";
    // Not read afterwards: a folder that could not be made shows up as the failed write below.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / ("picture-" + std::to_string(++next) + ".img");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so the test also catches a failed flush.
    out.close();
    if (!out) {
        Log::Warning("PictureFiles: " + file.string() + " cannot be written");
        return std::nullopt;
    }
    picture.file = file.string();
    Kept()[picture.file] = picture;
    return picture;
}

std::optional<PictureFiles::Picture> PictureFiles::Find(const std::string& file) {
    const auto found = Kept().find(file);
    if (found == Kept().end()) return std::nullopt;
    return found->second;
}

}  // namespace engine
