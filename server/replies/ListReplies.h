#pragma once
// ListReplies holds the table entries of the login reply (worlds, stages, products, item
// properties, the card tables and the achievement definitions), built once per content pack, since they are
// the largest part of any reply and never change while the pack is served. The stage list's goals are the
// very records the stage start sends, so the two can never disagree. Use: ListReplies lists(pack);
// reply.Add(STOC::ROOM_WORLD_LIST, lists.Table(STOC::ROOM_WORLD_LIST, 0, false));

#include <cstdint>
#include <filesystem>
#include <string>

#include "server/wire/Reply.h"

namespace server {

class ContentPack;

class ListReplies {
  public:
    explicit ListReplies(const ContentPack& pack);

    [[nodiscard]] const Json& Worlds() const { return worlds_; }
    [[nodiscard]] const Json& Stages() const { return stages_; }
    [[nodiscard]] const Json& Products() const { return products_; }
    [[nodiscard]] const Json& ItemProperties() const { return properties_; }
    [[nodiscard]] const Json& CardDefinition() const { return cards_; }
    [[nodiscard]] const Json& Achievements() const { return achievements_; }

    // A cached table for the login reply: the whole table, or, when the client's cached version
    // is ours and the server trusts client caches, only the note to use that cache.
    [[nodiscard]] Json Table(STOC table, std::int64_t clientVersion, bool trustClientCache) const;
    // The four tables the app ships a snapshot of, as one reply: products, item properties,
    // worlds, stages, each in full.
    [[nodiscard]] Json Snapshot() const;
    // Writes the snapshot's tables into `folder` as the app packages them: one file per table,
    // the standard Base64 of its JSON on one line. False, with `error` saying why, on a failure.
    bool ExportSnapshot(const std::filesystem::path& folder, std::string& error) const;

  private:
    std::int64_t version_;
    Json worlds_;
    Json stages_;
    Json products_;
    Json properties_;
    Json cards_;
    Json achievements_;
};

}  // namespace server
