/*
 * Turns clip JSON into a map of clips by name that does not change afterwards. Parse returns null
 * only when the "clips" object is missing; a fault inside one clip is logged and that clip is
 * skipped or given a default, so the others stay usable.
 */
#include "engine/anim/SpriteClipLibrary.h"

#include "engine/log/Log.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

std::shared_ptr<const SpriteClipLibrary> SpriteClipLibrary::Parse(const nlohmann::ordered_json& json,
                                                                  const std::string& source) {
    const auto fault = [&source](const std::string& what) {
        Log::Error("sprite clips " + source + ": " + what);
    };
    auto clips = json.find("clips");
    if (clips == json.end() || !clips->is_object()) {
        fault("malformed: no \"clips\" object");
        return nullptr;
    }
    auto library = std::make_shared<SpriteClipLibrary>();
    library->source_ = source;
    const std::string atlas = TemplateFields(json).String("atlas");
    for (auto it = clips->begin(); it != clips->end(); ++it) {
        if (!it->is_object()) {
            fault("clip '" + it.key() + "' is not an object; skipped");
            continue;
        }
        const TemplateFields f(*it);
        SpriteClip clip;
        clip.name = it.key();
        // The file's own atlas serves clips that name none; if both are empty, the animator keeps
        // the atlas its sprite already has.
        clip.atlas = f.String("atlas", atlas);
        clip.frames = f.Strings("frames");
        clip.fps = f.Float("fps", 30);
        // Beyond a thousand frames a second a clip only skips frames (and its frame count
        // overflows within seconds); infinity and NaN are no rate at all.
        if (!(clip.fps > 0 && clip.fps <= SpriteClip::kMaxFps)) {
            fault("clip '" + clip.name + "' has frame rate " + f.String("fps") + "; using 30");
            clip.fps = 30;
        }
        const std::string wrap = f.String("wrap", "Loop");
        if (wrap == "Once") {
            clip.wrap = ClipWrapMode::Once;
        } else if (wrap == "PingPong") {
            clip.wrap = ClipWrapMode::PingPong;
        } else if (wrap == "Single") {
            clip.wrap = ClipWrapMode::Single;
        } else if (wrap != "Loop") {
            fault("clip '" + clip.name + "' has unknown wrap mode '" + wrap + "'; it loops");
        }
        // The map's pair builds its key first, so the name is copied before the clip is moved
        // from.
        library->clips_.emplace(clip.name, std::move(clip));
    }
    return library;
}

const SpriteClip* SpriteClipLibrary::Find(std::string_view clip) const {
    auto it = clips_.find(clip);
    // The pointer leads into this library's map, so it is good only while the caller keeps the
    // library alive.
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
