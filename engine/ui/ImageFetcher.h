#pragma once
// ImageFetcher is how a texture widget gets a picture from an https address: the HTTP side
// implements it (download into a cached file, answer on the main thread from the frame loop)
// and installs itself with SetCurrent; tests install a fake. A fetch answers exactly once, with
// the local file of the picture or with a failure. The fetcher outlives every request.
// Use: ImageFetcher::Current()->Fetch(url, [h](const ImageFetcher::Result& r) { ... });

#include <functional>
#include <string>

namespace engine {

class ImageFetcher {
  public:
    struct Result {
        bool ok = false;
        std::string file;   // the downloaded picture when ok
        std::string error;  // why not, otherwise
    };
    using Callback = std::function<void(const Result&)>;

    virtual ~ImageFetcher() = default;
    virtual void Fetch(const std::string& url, Callback done) = 0;

    [[nodiscard]] static ImageFetcher* Current();
    static void SetCurrent(ImageFetcher* fetcher);
};

}  // namespace engine
