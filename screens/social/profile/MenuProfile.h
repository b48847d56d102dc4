#pragma once
// MenuProfile shows one player's profile as the server sends it in the FRIEND_INFO reply:
// portrait, nickname, stage, stars, achievement stars and the bronze, silver and gold trophy
// counts, with the buttons that fit the player's place in the friend list (add, remove, close).
// Made on the first reply and reused; a reply for another player replaces the content in place,
// and hiding forgets the shown player so the same one can be shown again.
// Use: MenuProfile::Show(entry);   // the FRIEND_INFO reply's entry

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/EnumMembers.h"
#include "data/friend/FriendTypes.h"
#include "data/json/JsonNode.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace game {

class MenuProfile : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuProfile";
    enum class endButtonType : std::int32_t {
        NONE = -1,
        CONFIRM = 0,
        ADD_FRIEND = 1,
        DELETE_FRIEND = 2,
        BLOCK_DIALOG = 3,
        CONFIRM_MINI = 4,
        MAX_COUNT = 5,
    };

    struct srdComponents {
        engine::Handle<engine::GameObject> ObjectButtonAddFriend;
        engine::Handle<engine::GameObject> ObjectButtonDeleteFriend;
        engine::Handle<engine::GameObject> ObjectButtonConfirm;
        engine::Handle<engine::GameObject> ObjectButtonConfirmMini;
        engine::Handle<engine::GameObject> ObjectButtonBlockDialog;
        engine::Handle<engine::GameObject> TextureProfile;
        engine::Handle<engine::UILabel> LableNick;
        engine::Handle<engine::UILabel> LabelStageValue;
        engine::Handle<engine::UILabel> LabelStarValue;
        engine::Handle<engine::UILabel> LabelAchievement;
        std::array<engine::Handle<engine::UILabel>, 7> LabelGemArray;
        std::array<engine::Handle<engine::UILabel>, 3> ArrayLabelGradeCount;
    };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Lays the reply out and opens the popup over the highest menu, unless it shows that reply.
    static MenuProfile* Show(const JsonNode& jsNode);
    // False, with nothing changed, for the reply already shown.
    bool Coordinate(const JsonNode& jsNode);

    void Awake() override;
    void OnAfterInvisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    // The answers of the add-friend and remove-friend dialogs.
    ConfirmTypes::endConfirmReturnType OnConfirmAddFriend(bool blAnswer,
                                                          ConfirmTypes::endButtonType enButton);
    ConfirmTypes::endConfirmReturnType OnConfirmDeleteFriend(bool blAnswer,
                                                             ConfirmTypes::endButtonType enButton);
    ConfirmTypes::endConfirmReturnType OnConfirmBlock(bool, ConfirmTypes::endButtonType) {
        return ConfirmTypes::endConfirmReturnType::CLOSE;
    }

    [[nodiscard]] engine::GameObject* Button(endButtonType enType) const;

    srdComponents Components;
    std::optional<JsonNode> DataJsonNode;
    bool IsMine = false;
    FriendTypes::endFriendType FriendType = FriendTypes::endFriendType::NONE;
    std::string ID;
    std::string Nick;
    // The portrait's address as asked for: the friend list's for an app friend, else the reply's.
    std::string PortraitURL;
};

template <>
struct EnumMembers<MenuProfile::endButtonType> {
    using E = MenuProfile::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"},
        {E::CONFIRM, "CONFIRM"},
        {E::ADD_FRIEND, "ADD_FRIEND"},
        {E::DELETE_FRIEND, "DELETE_FRIEND"},
        {E::BLOCK_DIALOG, "BLOCK_DIALOG"},
        {E::CONFIRM_MINI, "CONFIRM_MINI"},
        {E::MAX_COUNT, "MAX_COUNT"},
    };
};

}  // namespace game
