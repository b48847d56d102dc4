/*
 * Turns a JSON text into a tree of nodes once, then builds game objects from that tree on request.
 * Parse checks the whole text through ReadNode and gives either a complete template or nothing,
 * with the first fault logged. Instantiate walks the nodes through Build, which creates objects
 * and components while inactive, and activates the root last. Component data stays as JSON in the
 * nodes until ApplyFields reads it.
 */
#include "engine/templates/Template.h"

#include <cstdint>
#include <limits>

#include "engine/json/Json.h"
#include "engine/json/JsonNesting.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFields.h"

namespace engine {
namespace {

using JsonValue = nlohmann::ordered_json;

bool ReadVec(const JsonValue& node, const char* key, Vec3& out, std::string& fault) {
    auto it = node.find(key);
    // A missing key is no fault and leaves out as it was; likewise an array of two numbers leaves
    // z untouched.
    if (it == node.end()) return true;
    if (!it->is_array() || it->size() < 2 || it->size() > 3) {
        fault = std::string("'") + key + "' must be an array of 2 or 3 numbers";
        return false;
    }
    for (const auto& v : *it)
        if (!v.is_number()) {
            fault = std::string("'") + key + "' must hold numbers";
            return false;
        }
    out.x = (*it)[0].get<float>();
    out.y = (*it)[1].get<float>();
    if (it->size() == 3) out.z = (*it)[2].get<float>();
    return true;
}

// An optional text member; a member of another type is a fault, not a thrown type error.
bool ReadText(const JsonValue& node, const char* key, std::string& out, const std::string& where,
              std::string& fault) {
    auto it = node.find(key);
    if (it == node.end()) return true;
    if (!it->is_string()) {
        fault = where + ": '" + key + "' must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Takes the components out of `json`: they are most of a template, and a copy of them would
// double the parse.
bool ReadNode(JsonValue& json, Template::Node& node, const std::string& where, std::string& fault) {
    if (!json.is_object()) {
        fault = where + " is not an object";
        return false;
    }
    if (!ReadText(json, "name", node.name, where, fault)) return false;
    // Catches a missing name as well as an empty one, since ReadText accepts an absent key.
    if (node.name.empty()) {
        fault = where + " has no name";
        return false;
    }
    const std::string here = where + " '" + node.name + "'";
    // Checked first because value() throws when the key is present with another type.
    if (json.contains("active") && !json["active"].is_boolean()) {
        fault = here + ": 'active' must be true or false";
        return false;
    }
    node.active = json.value("active", true);
    if (json.contains("layer")) {
        const JsonValue& layer = json["layer"];
        // Unsigned numbers are compared as unsigned. Read as a signed 64-bit number,
        // 18446744073709551615 would become -1 and pass the range check.
        const bool fits =
            layer.is_number_unsigned()
                ? layer.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : layer.is_number_integer() && layer.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      layer.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            fault = here + ": 'layer' must be an integer";
            return false;
        }
        node.layer = static_cast<int>(layer.get<std::int64_t>());
    }
    if (!ReadText(json, "tag", node.tag, here, fault)) return false;
    if (!ReadVec(json, "position", node.position, fault) || !ReadVec(json, "scale", node.scale, fault)) {
        // ReadVec names only the key, so the node's place is put in front here.
        fault = here + ": " + fault;
        return false;
    }
    if (json.contains("rotation")) {
        if (!json["rotation"].is_number()) {
            fault = here + ": 'rotation' must be a number";
            return false;
        }
        node.rotation = json["rotation"].get<float>();
    }
    if (json.contains("components")) {
        JsonValue& list = json["components"];
        if (!list.is_array()) {
            fault = here + ": 'components' must be an array";
            return false;
        }
        for (auto& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                fault = here + ": a component has no 'type'";
                return false;
            }
            const std::string type = c["type"].get<std::string>();
            // An unknown type refuses the whole template now, before any object has been created.
            if (!ComponentRegistry::Main().Has(type)) {
                fault = here + ": unknown component type '" + type + "'";
                return false;
            }
            // Moving leaves an empty value behind in the list, so type is copied out beforehand
            // and the parsed JSON can't be read for components again.
            node.components.push_back(std::move(c));
        }
    }
    if (json.contains("children")) {
        JsonValue& list = json["children"];
        if (!list.is_array()) {
            fault = here + ": 'children' must be an array";
            return false;
        }
        for (auto& c : list) {
            Template::Node child;
            // The place grows with each level, giving faults such as "root 'Panel' child 'Icon':
            // 'tag' must be a text". The recursion goes as deep as the text is nested, which the
            // JSON reader has already limited.
            if (!ReadNode(c, child, here + " child", fault)) return false;
            node.children.push_back(std::move(child));
        }
    }
    return true;
}

// Builds the objects inactive, so components get their fields before any hook runs.
GameObject* Build(const Template::Node& node, GameObject* parent, const std::string& source) {
    GameObject* object = GameObject::Create(node.name, parent);
    object->SetActive(false);
    object->SetTag(node.tag);
    // Without a layer in the template the object keeps the one it was created with.
    if (node.layer) object->SetLayer(*node.layer);
    object->SetLocalPosition(node.position);
    object->SetLocalScale(node.scale);
    object->SetLocalRotation(node.rotation);
    for (const auto& c : node.components) {
        const std::string type = c["type"].get<std::string>();
        auto component = ComponentRegistry::Main().Create(type);
        if (!component) continue;  // registry changed since parsing; the parse check stands
        // Ownership moves into the object, so the raw pointer is kept to reach the component for
        // its fields.
        Component* raw = object->AddComponent(std::move(component), false);
        raw->ApplyFields(TemplateFields(c, source + " (" + type + " of '" + node.name + "')"));
    }
    for (const auto& child : node.children) {
        GameObject* built = Build(child, object, source);
        // Set once the child's own subtree is complete; the parent is still inactive at this
        // point, as its flag is set by its caller in turn.
        built->SetActive(child.active);
    }
    return object;
}

}  // namespace

std::optional<Template> Template::Parse(std::string_view text, const std::string& source) {
    // The reader refuses a text nested too deeply; only then is the nesting measured, to say so.
    std::optional<JsonValue> json = Json::Parse(text);
    if (!json) {
        const auto fault = JsonNestingFault(text);
        Log::Error("template " + source + ": " + fault.value_or("not valid JSON") + "; nothing cloned");
        return std::nullopt;
    }
    Template result;
    result.source_ = source;
    std::string fault;
    // On a fault the partly filled result is dropped, so callers never get half a tree.
    if (!ReadNode(*json, result.root_, "root", fault)) {
        Log::Error("template " + source + ": " + fault + "; nothing cloned");
        return std::nullopt;
    }
    return result;
}

GameObject* Template::Instantiate(GameObject* parent) const {
    GameObject* root = Build(root_, parent, source_);
    // Comes after Build has applied the layers of the template, so under a parent the parent's
    // layer wins; without a parent the template's own layers stand. It also precedes activation,
    // so the layer is settled by then.
    if (parent) root->SetLayerRecursively(parent->Layer());
    root->SetActive(root_.active);
    return root;
}

}  // namespace engine
