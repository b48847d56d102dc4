/*
 * Matches texts and pictures fetched by address with the objects that show them, through three
 * tables in one static struct. AddURLRequestObjectTo enters a waiting object in two of them, and
 * ApplyTextReply takes it out again when the text arrives. Pictures go from FetchPicture through
 * OnWebSuccess_Texture or OnWebFailure_Texture into the third table, and ShowPicture puts a file
 * from there on an object.
 */
#include "menus/helpers/MenuWebContent.h"

#include <algorithm>

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/render/PictureFiles.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "menus/popups/LoadingCircle.h"

namespace game {
namespace {

// `requests` and `waiting` hold the same relation in both directions. ForgetTextRequest drops only
// the list, so `waiting` may name an address that `requests` no longer has, and lookups from one
// to the other must test for a miss.
struct Tables {
    std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> requests;
    std::map<engine::ObjectId, std::string, MenuWebContent::IdOrder> waiting;
    std::map<std::string, MenuWebContent::Picture> pictures;
};

// Built on the first call, so the tables exist even for a caller that runs during static start-up.
Tables& Shared() {
    static Tables tables;
    return tables;
}

// The spinner of a picture: on the object or an active child, else on "PreLoadingCircle".
LoadingCircle* SpinnerOf(engine::GameObject& object) {
    if (auto* own = object.GetComponent<LoadingCircle>()) return own;
    for (int i = 0; i < object.ChildCount(); ++i) {
        engine::GameObject* child = object.Child(i);
        if (!child->ActiveSelf()) continue;
        if (auto* spinner = child->GetComponentInChildren<LoadingCircle>(false)) return spinner;
    }
    // The loop passes over children that are switched off, so a hidden spinner can be reached
    // again only by this name.
    engine::GameObject* named = object.Find(LoadingCircle::CHILD_NAME);
    return named ? named->GetComponent<LoadingCircle>() : nullptr;
}

}  // namespace

std::map<std::string, std::vector<engine::Handle<engine::GameObject>>>& MenuWebContent::URLRequestList() {
    return Shared().requests;
}

std::map<engine::ObjectId, std::string, MenuWebContent::IdOrder>& MenuWebContent::URLRequestObjectList() {
    return Shared().waiting;
}

std::map<std::string, MenuWebContent::Picture>& MenuWebContent::URLTexutreList() {
    return Shared().pictures;
}

void MenuWebContent::AddURLRequestObjectTo(const std::string& stURL, engine::GameObject* goObject) {
    if (!goObject) return;
    Tables& tables = Shared();
    const engine::Handle<engine::GameObject> handle(goObject);
    // An earlier wait is undone first, so a late reply cannot overwrite the newer text. An object
    // that waited for A and now asks for B leaves A's list, and A's reply passes it by.
    if (auto it = tables.waiting.find(handle.Id()); it != tables.waiting.end()) {
        if (auto list = tables.requests.find(it->second); list != tables.requests.end())
            std::erase(list->second, handle);
        tables.waiting.erase(it);
    }
    auto& list = tables.requests[stURL];
    if (std::find(list.begin(), list.end(), handle) == list.end()) {
        list.push_back(handle);
        tables.waiting[handle.Id()] = stURL;
    }
}

void MenuWebContent::ApplyTextReply(const srdWebReply& reply) {
    Tables& tables = Shared();
    const auto found = tables.requests.find(reply.URL);
    if (found == tables.requests.end()) return;
    // A copy, because the loop erases from the live list as it goes.
    const std::vector<engine::Handle<engine::GameObject>> objects = found->second;
    for (const auto& handle : objects) {
        if (auto list = tables.requests.find(reply.URL); list != tables.requests.end())
            std::erase(list->second, handle);
        // Both tables are cleared before the error check, so a failed reply also ends the wait.
        // The object then keeps its text and its active state.
        tables.waiting.erase(handle.Id());
        engine::GameObject* object = handle.Get();
        if (!object || reply.IsError) continue;
        auto* label = object->GetComponent<engine::UILabel>();
        if (!label) label = object->AddComponent<engine::UILabel>();
        object->SetActive(true);
        label->SetText(reply.Text);
    }
    tables.requests.erase(reply.URL);
}

// A reply that comes after this finds no list in ApplyTextReply and changes no label.
void MenuWebContent::ForgetTextRequest(const std::string& stURL) {
    Shared().requests.erase(stURL);
}

void MenuWebContent::ShowPicture(engine::GameObject* goObject, const Picture& picture) {
    if (!goObject) return;
    auto* sprite = goObject->GetComponent<engine::UISprite>();
    auto* texture = goObject->GetComponent<engine::UITexture>();
    if (picture) {
        if (!texture) {
            texture = goObject->AddComponent<engine::UITexture>();
            // A new texture takes over the sprite's size and depth, so the picture fills the same
            // place. The sprite is only disabled below, which lets a later call without a picture
            // bring it back.
            if (sprite) {
                texture->SetDimensions(sprite->Width(), sprite->Height());
                texture->SetDepth(sprite->Depth());
            }
        }
        texture->SetFile(*picture);
        texture->SetEnabled(true);
        if (sprite) sprite->SetEnabled(false);
    } else {
        if (texture) texture->SetEnabled(false);
        if (sprite) sprite->SetEnabled(true);
    }
    goObject->SetActive(true);
    ShowSpinner(goObject, false);
}

void MenuWebContent::FetchPicture(const std::string& stURL, MenuHooks::WebAnswer onSuccess,
                                  MenuHooks::WebAnswer onFailure) {
    const auto& get = MenuHooks::Main().GetHTTP;
    // Answered on the spot and without a table entry, so GetTextureByURL can still ask for the
    // address later.
    if (stURL.empty() || !get) {
        if (!stURL.empty())
            Debug::LogWarning("[경고] 그림을 받을 수 없음: 전송이 연결되지 않음 (URL : " + stURL + ")");
        if (onFailure) onFailure({stURL, true, {}});
        return;
    }
    // Marks the address as asked for before the request leaves. try_emplace keeps a file that is
    // already there, so it stays usable during a second fetch.
    Shared().pictures.try_emplace(stURL, std::nullopt);
    get(
        stURL,
        [onSuccess, onFailure](const srdWebReply& reply) {
            // A transfer that succeeded still counts as failed when its bytes cannot be decoded.
            if (OnWebSuccess_Texture(reply)) {
                if (onSuccess) onSuccess({reply.URL, false, reply.URL});
            } else if (onFailure) {
                onFailure({reply.URL, true, {}});
            }
        },
        [onFailure](const srdWebReply& reply) {
            OnWebFailure_Texture(reply);
            if (onFailure) onFailure(reply);
        });
}

void MenuWebContent::GetTextureByURL(const std::string& stURL) {
    // An entry without a file counts as asked too, so a picture that failed is not fetched again
    // from here; FetchPicture itself has no such check.
    if (stURL.empty() || Shared().pictures.count(stURL)) return;
    FetchPicture(stURL, {}, {});
}

bool MenuWebContent::OnWebSuccess_Texture(const srdWebReply& reply) {
    const std::optional<engine::PictureFiles::Picture> picture = engine::PictureFiles::Keep(reply.Text);
    if (!picture) {
        Debug::LogWarning("[경고] 받은 그림을 읽을 수 없음 (URL : " + reply.URL + ")");
        Shared().pictures[reply.URL] = std::nullopt;
        return false;
    }
    Shared().pictures[reply.URL] = picture->file;
    return true;
}

// Also drops the file name an earlier fetch had stored for the address.
void MenuWebContent::OnWebFailure_Texture(const srdWebReply& reply) {
    Shared().pictures[reply.URL] = std::nullopt;
}

std::optional<std::pair<int, int>> MenuWebContent::PictureSize(const std::string& stFile) {
    const std::optional<engine::PictureFiles::Picture> picture = engine::PictureFiles::Find(stFile);
    if (!picture) return std::nullopt;
    return std::pair{picture->width, picture->height};
}

void MenuWebContent::ShowSpinner(engine::GameObject* goObject, bool blShown) {
    if (!goObject) return;
    if (LoadingCircle* spinner = SpinnerOf(*goObject)) {
        // The circle is switched through the object that carries it; the branch below serves a
        // named child without a LoadingCircle component.
        spinner->Owner()->SetActive(blShown);
    } else if (engine::GameObject* named = goObject->Find(LoadingCircle::CHILD_NAME)) {
        named->SetActive(blShown);
    }
}

void MenuWebContent::ResetForTests() {
    Shared() = Tables{};
}

}  // namespace game
