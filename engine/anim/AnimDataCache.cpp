/*
 * Keeps one map per kind of animation data, keyed by path, behind two shared templates: LoadInto
 * reads a file on first request, and AddInto parses text handed in. Both store a null pointer for
 * data that failed to parse. Results are shared pointers to const data, so a user's copy outlives
 * replacement or clearing of the cache.
 */
#include "engine/anim/AnimDataCache.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SpriteClipLibrary.h"
#include "engine/render/DataFile.h"

namespace engine {
namespace {

template <class T, class ParseFn>
std::shared_ptr<const T> LoadInto(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                                  std::string_view path, std::string_view kind, ParseFn parse) {
    // A hit may be a remembered null: a missing file stays missing until ClearCache runs or an Add
    // call supplies that path.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const T> loaded;
    if (auto json = DataFile::Load(kind, path)) loaded = parse(*json, std::string(path) + ".json");
    cache.emplace(std::string(path), loaded);  // a failure is remembered, so it is logged once
    return loaded;
}

template <class T, class ParseFn>
bool AddInto(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache, std::string_view path,
             std::string_view text, std::string_view kind, ParseFn parse) {
    std::shared_ptr<const T> parsed;
    if (auto json = DataFile::Parse(kind, text, path)) parsed = parse(*json, std::string(path));
    // Unlike LoadInto, this replaces an existing entry, even a good one with null when the new
    // text is malformed. Those who already hold the old data keep it.
    cache.insert_or_assign(std::string(path), parsed);
    return parsed != nullptr;
}

auto ParseSkeleton = [](const nlohmann::ordered_json& j, const std::string& s) {
    return SkeletonData::Parse(j, s);
};
auto ParseClips = [](const nlohmann::ordered_json& j, const std::string& s) {
    return SpriteClipLibrary::Parse(j, s);
};
auto ParseController = [](const nlohmann::ordered_json& j, const std::string& s) {
    return AnimatorController::Parse(j, s);
};

}  // namespace

// Built on first use, so other static objects may call it during start-up.
AnimDataCache& AnimDataCache::Main() {
    static AnimDataCache cache;
    return cache;
}

std::shared_ptr<const SkeletonData> AnimDataCache::Skeleton(std::string_view path) {
    return LoadInto(skeletons_, path, "skeleton", ParseSkeleton);
}
std::shared_ptr<const SpriteClipLibrary> AnimDataCache::Clips(std::string_view path) {
    return LoadInto(clips_, path, "sprite clips", ParseClips);
}
std::shared_ptr<const AnimatorController> AnimDataCache::Controller(std::string_view path) {
    return LoadInto(controllers_, path, "animator", ParseController);
}

bool AnimDataCache::AddSkeleton(std::string_view path, std::string_view text) {
    return AddInto(skeletons_, path, text, "skeleton", ParseSkeleton);
}
bool AnimDataCache::AddClips(std::string_view path, std::string_view text) {
    return AddInto(clips_, path, text, "sprite clips", ParseClips);
}
bool AnimDataCache::AddController(std::string_view path, std::string_view text) {
    return AddInto(controllers_, path, text, "animator", ParseController);
}

// The next request for each path reads its file again, including paths that had failed.
void AnimDataCache::ClearCache() {
    skeletons_.clear();
    clips_.clear();
    controllers_.clear();
}

}  // namespace engine
