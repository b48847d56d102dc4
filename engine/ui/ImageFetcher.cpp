/*
 * Holds the one process-wide fetcher as an unowned pointer, null until SetCurrent installs one.
 */
#include "engine/ui/ImageFetcher.h"

namespace engine {
namespace {
ImageFetcher* g_fetcher = nullptr;
}
ImageFetcher* ImageFetcher::Current() {
    return g_fetcher;
}
void ImageFetcher::SetCurrent(ImageFetcher* fetcher) {
    g_fetcher = fetcher;
}
}  // namespace engine
