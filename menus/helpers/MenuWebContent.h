#pragma once
// MenuWebContent keeps the menus' texts and pictures fetched by address: which objects wait for
// the text of an address (an object waits for one address at a time), which picture addresses
// were asked for, and how a fetched text or picture is put on an object. The tables are
// class-wide; objects are held by weak handle, so one destroyed while it waits is skipped. A
// part of Menu (its base); the downloads go through MenuHooks::GetHTTP, a picture's bytes are
// decoded and kept as a file by the engine's PictureFiles.
// Use: AddURLRequestObject(url, label->Owner()); CoordinateLabelByURL(label->Owner(), url);

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/Handle.h"
#include "engine/objects/Object.h"
#include "menus/helpers/MenuHooks.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuWebContent {
  public:
    using srdWebReply = MenuHooks::srdWebReply;
    // A picture is the local file of a fetched image; none: asked for, not (or not yet) there.
    using Picture = std::optional<std::string>;

    static std::map<std::string, std::vector<engine::Handle<engine::GameObject>>>& URLRequestList();
    struct IdOrder {
        bool operator()(engine::ObjectId a, engine::ObjectId b) const {
            return a.slot != b.slot ? a.slot < b.slot : a.generation < b.generation;
        }
    };
    static std::map<engine::ObjectId, std::string, IdOrder>& URLRequestObjectList();
    static std::map<std::string, Picture>& URLTexutreList();

    // The object waits for the text of the address (and for no other address any more).
    static void AddURLRequestObjectTo(const std::string& stURL, engine::GameObject* goObject);
    // The base answers of a text request: the waiting labels take the text, unless it failed.
    static void ApplyTextReply(const srdWebReply& reply);
    static void ForgetTextRequest(const std::string& stURL);
    // A picture on an object in place of its sprite (its sprite again without one); the
    // object's spinner goes.
    static void ShowPicture(engine::GameObject* goObject, const Picture& picture);
    // Fetches the picture at the address; once its bytes are decoded and kept as a file it is
    // in URLTexutreList under the address, and `onSuccess` hears a reply whose text is that key.
    // Bytes that are no picture, like a failed fetch, reach `onFailure` and leave no picture.
    static void FetchPicture(const std::string& stURL, MenuHooks::WebAnswer onSuccess,
                             MenuHooks::WebAnswer onFailure);
    // Asks for a picture once per address.
    static void GetTextureByURL(const std::string& stURL);
    // Keeps the fetched bytes as the address's picture; false when they are no picture.
    static bool OnWebSuccess_Texture(const srdWebReply& reply);
    static void OnWebFailure_Texture(const srdWebReply& reply);
    // The size a kept picture was decoded with; none for a file this run did not fetch.
    [[nodiscard]] static std::optional<std::pair<int, int>> PictureSize(const std::string& stFile);
    // Shows or hides the loading circle of a picture's object.
    static void ShowSpinner(engine::GameObject* goObject, bool blShown);

    static void ResetForTests();
};

}  // namespace game
