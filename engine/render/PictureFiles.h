#pragma once
// PictureFiles turns the bytes of a downloaded picture into a file the renderer draws: they are
// decoded once (a text or a damaged image is refused and writes nothing), written under the data
// folder's "pictures" with a name of their own (the renderer keeps what it drew by file name, so
// a picture fetched again never shows the old one) and their size is kept with them.
// Use: if (auto picture = engine::PictureFiles::Keep(reply.body)) texture->SetFile(picture->file);

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PictureFiles {
  public:
    struct Picture {
        std::string file;
        int width = 0;
        int height = 0;
    };

    // The decoded picture kept as a file; nothing when the bytes are no image or cannot be written.
    [[nodiscard]] static std::optional<Picture> Keep(std::string_view bytes);
    // A picture kept in this run, by its file.
    [[nodiscard]] static std::optional<Picture> Find(const std::string& file);
    // The pixels (ARGB8888) Keep decoded, handed over once so that the first draw doesn't decode
    // the file again; the caller frees them. nullptr when taken already, or none are held.
    [[nodiscard]] static SDL_Surface* TakePixels(const std::string& file);
};

}  // namespace engine
