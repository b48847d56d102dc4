/*
 * Turns a skeleton file into parts, skins and animations, and samples animation poses by time.
 * Parse reads the parts first, because skins are built by overlaying them and animation keys refer
 * to them by index. Each skin holds one finished form per part in part order, so an index is valid
 * across parts, forms and poses. Lengths are multiplied by the load scale during parsing, so later
 * lookups and Sample need no further scaling.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/templates/TemplateFields.h"

namespace engine {
namespace {

// Only the offset is a length and takes the load scale; the pose's own scale is a factor. It may
// be one number for both axes, so 2 gives {2, 2}, or a pair. Missing members give the rest pose.
SkeletonPose ReadPose(const nlohmann::ordered_json& node, float scale) {
    const TemplateFields f(node);
    SkeletonPose pose;
    pose.offset = f.Vector2("offset", {}) * scale;
    if (f.Has("scale") && node["scale"].is_number()) {
        const float s = node["scale"].get<float>();
        pose.scale = {s, s};
    } else {
        pose.scale = f.Vector2("scale", {1, 1});
    }
    pose.rotation = f.Float("rotation", 0);
    pose.alpha = f.Float("alpha", 1);
    return pose;
}

// Angles are mixed as plain numbers: halfway from 350 to 10 is 180, not 0.
SkeletonPose Lerp(const SkeletonPose& a, const SkeletonPose& b, float t) {
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {{mix(a.offset.x, b.offset.x), mix(a.offset.y, b.offset.y)},
            {mix(a.scale.x, b.scale.x), mix(a.scale.y, b.scale.y)},
            mix(a.rotation, b.rotation),
            mix(a.alpha, b.alpha)};
}

}  // namespace

// Only a missing, empty or non-array "parts" fails the whole file. Other malformed entries are
// skipped, so the rest still loads.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(const nlohmann::ordered_json& json,
                                                        const std::string& source, float scale) {
    const auto fault = [&source](const std::string& what) { Log::Error("skeleton " + source + ": " + what); };
    auto parts = json.find("parts");
    if (parts == json.end() || !parts->is_array() || parts->empty()) {
        fault("malformed: no \"parts\" list");
        return nullptr;
    }
    // Written as a negation so that NaN, like zero and negative scales, becomes 1.
    if (!(scale > 0)) scale = 1;
    auto data = std::make_shared<SkeletonData>();
    data->source_ = source;
    data->scale_ = scale;
    for (const auto& node : *parts) {
        if (!node.is_object()) {
            fault("a part is not an object; skipped");
            continue;
        }
        const TemplateFields f(node);
        // Indices and default names count the parts kept, not the file's entries: if the second
        // entry is skipped, an unnamed third one becomes "part1". The node is stored whole, as the
        // base for each skin's form.
        data->parts_.push_back({f.String("name", "part" + std::to_string(data->parts_.size())),
                                f.Vector2("offset", {}) * scale, node});
    }
    const auto formsWith = [&](const nlohmann::ordered_json* skin) {
        std::vector<SpriteForm> forms;
        for (const auto& part : data->parts_) {
            nlohmann::ordered_json node = part.form;
            // The skin's members replace the part's members of the same key and the others stay,
            // so a skin lists only what differs. A nested object is replaced whole, not merged. A
            // part the skin doesn't mention keeps its base form, which keeps the list as long as
            // parts_.
            if (skin && skin->contains(part.name) && (*skin)[part.name].is_object())
                for (auto it = (*skin)[part.name].begin(); it != (*skin)[part.name].end(); ++it)
                    node[it.key()] = *it;
            SpriteForm form = SpriteForm::FromJson(node);
            form.size = form.size * scale;
            form.shape.borderWidth *= scale;
            form.shape.cornerRadius *= scale;
            forms.push_back(std::move(form));
        }
        return forms;
    };
    // Stored even when the file has no skins, because Forms falls back to it without a check. A
    // skin of the same name in the file replaces it.
    data->skins_[kDefaultSkin] = formsWith(nullptr);
    if (auto skins = json.find("skins"); skins != json.end() && skins->is_object()) {
        for (auto it = skins->begin(); it != skins->end(); ++it) {
            if (!it->is_object()) {
                fault("skin '" + it.key() + "' is not an object; skipped");
                continue;
            }
            data->skins_[it.key()] = formsWith(&*it);
        }
    }
    if (auto anims = json.find("animations"); anims != json.end() && anims->is_object()) {
        for (auto it = anims->begin(); it != anims->end(); ++it) {
            if (!it->is_object()) {
                fault("animation '" + it.key() + "' is not an object; skipped");
                continue;
            }
            Animation anim;
            anim.name = it.key();
            anim.length = std::max(0.0f, TemplateFields(*it).Float("length", 0));
            if (auto keys = it->find("keys"); keys != it->end() && keys->is_object()) {
                for (auto k = keys->begin(); k != keys->end(); ++k) {
                    // Names are resolved to indices here, so sampling needs no name lookup. When
                    // parts share a name, the first one gets the keys.
                    const auto part = std::find_if(data->parts_.begin(), data->parts_.end(),
                                                   [&](const Part& p) { return p.name == k.key(); });
                    if (part == data->parts_.end() || !k->is_array()) {
                        fault("animation '" + anim.name + "' keys unknown part '" + k.key() + "'; ignored");
                        continue;
                    }
                    std::vector<Key> list;
                    for (const auto& key : *k)
                        if (key.is_object())
                            list.push_back({TemplateFields(key).Float("time", 0), ReadPose(key, scale)});
                    // Sample walks the keys in time order, so the file may list them in any order.
                    // Stability keeps keys with equal times in file order.
                    std::stable_sort(list.begin(), list.end(),
                                     [](const Key& a, const Key& b) { return a.time < b.time; });
                    anim.keys[static_cast<int>(part - data->parts_.begin())] = std::move(list);
                }
            }
            data->animations_.emplace(anim.name, std::move(anim));
        }
    }
    return data;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

bool SkeletonData::HasSkin(std::string_view skin) const {
    return skins_.find(skin) != skins_.end();
}

// An unknown skin gives the default forms, so callers always get a list.
const std::vector<SpriteForm>& SkeletonData::Forms(std::string_view skin) const {
    auto it = skins_.find(skin);
    return it != skins_.end() ? it->second : skins_.find(kDefaultSkin)->second;
}

SkeletonPose SkeletonData::Sample(const Animation& animation, int part, float time) {
    auto it = animation.keys.find(part);
    if (it == animation.keys.end() || it->second.empty()) return {};
    const auto& keys = it->second;
    if (time <= keys.front().time) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0 ? (time - keys[i - 1].time) / span : 1;
            return Lerp(keys[i - 1].pose, keys[i].pose, t);
        }
    }
    return keys.back().pose;
}

}  // namespace engine
