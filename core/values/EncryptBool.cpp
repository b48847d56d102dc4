/*
 * Builds both masked bytes of a bool in order, the second computed from the first, while Value
 * decodes the first byte alone.
 */
#include "core/values/EncryptBool.h"

#include <functional>

#include "proto/MaskedBytes.h"

namespace game {

EncryptBool::EncryptBool(bool blValue) {
    memory_[0] = proto::MaskedBytes::StoreBool(blValue);
    memory_[1] = proto::MaskedBytes::BoolSecondCopy(memory_[0]);
}

bool EncryptBool::Value() const {
    return proto::MaskedBytes::LoadBool(memory_[0]);
}

int EncryptBool::GetHashCode() const {
    return static_cast<int>(std::hash<const void*>{}(static_cast<const void*>(this)));
}

}  // namespace game
