#include "engine/objects/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
    bool live = false;
};

// Slot 0 is a sentinel so that a default ObjectId never resolves.
struct SlotTable {
    std::vector<Slot> slots{1};
    std::vector<uint32_t> free;
    size_t live = 0;
};

// Never freed: objects owned by other statics (the world's roots among them) are freed by
// those statics' destructors at exit, in whatever order they run, and still need the table.
SlotTable& Table() {
    static SlotTable* const table = new SlotTable;
    return *table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    ++s.generation;
    s.object = this;
    s.live = true;
    ++t.live;
    id_ = {index, s.generation};
}

Object::~Object() {
    auto& t = Table();
    Slot& s = t.slots[id_.slot];
    s.object = nullptr;
    s.live = false;
    t.free.push_back(id_.slot);
    --t.live;
}

void Object::MarkDestroyRequested() {
    destroyRequested_ = true;
    Table().slots[id_.slot].live = false;
}

Object* Object::Resolve(ObjectId id) {
    auto& t = Table();
    if (id.slot == 0 || id.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.slot];
    if (!s.live || s.generation != id.generation) return nullptr;
    return s.object;
}

Object* Object::ResolveIncludingPending(ObjectId id) {
    auto& t = Table();
    if (id.slot == 0 || id.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.slot];
    if (s.generation != id.generation) return nullptr;
    return s.object;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace engine
