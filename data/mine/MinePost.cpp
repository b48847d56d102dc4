// Mine: the mailbox: the post list (or the kept one when the reply says it is unchanged), taking
// and removing posts, the friend-request answer and the screens' refresh.
#include "core/define/DEFINE_ITEM.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/json/JsonRecord.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"

namespace game {

// Rebuilds the list from the new reply, or from the kept one when the reply is null or marked
// "Cache". With nothing kept, the reply itself is read whatever its mark.
void Mine::ParsePostList(const JsonNode& jsData) {
    const bool useKept = PostData.LastData && (jsData.IsNull() || jsData.GetBool("Cache", false));
    // A JsonNode of its own, so resetting or replacing LastData at the end does not pull the
    // source away.
    const JsonNode node = useKept ? *PostData.LastData : jsData;

    PostData.List.clear();
    // Advances only when a post is stored, so a rejected one leaves no gap: of three posts with a
    // faulty second, the others get positions 0 and 1.
    int position = 0;
    for (const JsonNode& child : node.Children()) {
        // The reply's own keys ("UpdateTime", "Cache") carry no "IDX": they are no posts.
        const std::string idx = child["IDX"].AsString("");
        if (idx.empty()) continue;
        JsonRecord row(child);
        srdPostElement post;
        post.Index = API::StrToInt64(idx);
        post.ProductID = row.String("ProductID");
        post.SenderID = row.String("SendID");
        post.Type = static_cast<endMessageType>(row.Int("Type", 10));
        post.Value = row.Int("Value", 0);
        post.Param = row.String("Param");
        // Checked once after all fields are read; a post with a faulty field is left out and the
        // rest of the list goes on.
        if (!row.Ok()) {
            Debug::LogError("[경고] 우편 파싱 에러 (IDX : " + idx + ") " + row.Failure());
            continue;
        }
        PostData.List.emplace(position++, std::move(post));
    }
    RefreshPostList();
    // Comes from the node really used, so an unchanged reply brings back the kept list's own time.
    PostData.LastTime = node.GetInt64("UpdateTime");
    if (node.IsNull())
        PostData.LastData.reset();
    else
        PostData.LastData = node;
}

// Looks up by display position, not by the post's Index. The pointer is good only until the list
// is rebuilt, as DeletePost and ParsePostList do.
const Mine::srdPostElement* Mine::GetPostElement(int itOrderIndex) const {
    const auto found = PostData.List.find(itOrderIndex);
    return found == PostData.List.end() ? nullptr : &found->second;
}

// Only sends the take command. The post stays in the list, and the result is true even when no
// hook is set.
bool Mine::ReadPost(std::int64_t lnPostIndex) {
    if (DataHooks::Main().Func_COMMAND_CTOS_FUNC_POST_TAKE)
        DataHooks::Main().Func_COMMAND_CTOS_FUNC_POST_TAKE(lnPostIndex);
    return true;
}

// False means the mailbox was empty and nothing was sent.
bool Mine::ReadAllPost() {
    if (PostData.List.empty()) return false;
    if (DataHooks::Main().Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL)
        DataHooks::Main().Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL();
    return true;
}

// Renumbers what remains: removing the post at 1 from positions 0, 1 and 2 leaves 0 and 1. An
// unknown index removes nothing but still returns true.
bool Mine::DeletePost(std::int64_t lnPostIndex) {
    std::map<int, srdPostElement> kept;
    int position = 0;
    for (auto& [order, post] : PostData.List)
        if (post.Index != lnPostIndex) kept.emplace(position++, std::move(post));
    PostData.List = std::move(kept);
    // LastData still contains the removed post, so the time is cleared to have the next list
    // fetched in full rather than answered as unchanged.
    PostData.LastTime = 0;
    return true;
}

// True lets the caller go on with the post as usual, also when the position is empty. False means
// a friend request, whose answer belongs to the dialog.
bool Mine::ProcessPost(int itOrderIndex, std::int64_t lnPostIndex) {
    const srdPostElement* post = GetPostElement(itOrderIndex);
    if (post == nullptr || post->Type != endMessageType::MESSAGE_TYPE_REQUEST_FRIEND) return true;
    if (DataHooks::Main().ShowFriendInviteRequest) {
        DataHooks::Main().ShowFriendInviteRequest(post->Param,
                                                  {post->SenderID, post->Param, itOrderIndex, lnPostIndex});
    }
    return false;
}

// Both screens belong to the lobby, so in other scenes the changed list is stored without a
// refresh.
void Mine::RefreshPostList() {
    if (SceneInformation.SceneType != endSceneType::LOBBY) return;
    DataHooks& hooks = DataHooks::Main();
    if (hooks.LobbyWorldOnChangePostList) hooks.LobbyWorldOnChangePostList();
    if (hooks.MessageManagementOnChangePostList) hooks.MessageManagementOnChangePostList();
}

// Fills the mailbox with 20 made-up posts for trying out the display, each with a random kind and
// a product from the icon table.
void Mine::MakeVirtualPostList() {
    PostData.List.clear();
    constexpr endMessageType kinds[] = {
        endMessageType::MESSAGE_TYPE_FRIEND, endMessageType::MESSAGE_TYPE_EVENT,
        endMessageType::MESSAGE_TYPE_MESSAGE, endMessageType::MESSAGE_TYPE_REQUEST_FRIEND};
    const auto& icons = DEFINE_ITEM::ICON_INFORMATION;
    for (int i = 0; i < 20; ++i) {
        srdPostElement post;
        post.Index = i;
        post.ProductID = std::string(
            icons[static_cast<std::size_t>(API::Random(0, static_cast<int>(icons.size()) - 1))].first);
        post.SenderID = "0";
        post.Param = "This message is to check if it is possible for the label to display three lines " +
                     std::to_string(i);
        // The upper bound is the last index of kinds, so it must change along with that array.
        post.Type = kinds[API::Random(0, 3)];
        post.Value = 0;
        PostData.List.emplace(i, std::move(post));
    }
    PostData.LastTime = API::GetStaticTime();
    // Without a kept reply, a later one marked as unchanged is read by itself and cannot bring
    // back the list from before.
    PostData.LastData.reset();
}

}  // namespace game
