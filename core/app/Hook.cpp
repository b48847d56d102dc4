/*
 * Each hook adds its own address to its table when constructed and builds its dotted name on
 * request.
 */
#include "core/app/Hook.h"

namespace game {

HookBase::HookBase(HookTable& table, std::string_view member) : table_(&table), member_(member) {
    table.hooks_.push_back(this);
}

std::string HookBase::Name() const {
    return std::string(table_->name_) + "." + std::string(member_);
}

void HookBase::Missing() const {
    if (table_->missing_) table_->missing_(Name());
}

}  // namespace game
