#pragma once
// Names one running step routine; stale handles are harmless (the routine is just gone).

#include <cstdint>

namespace engine {

struct RoutineHandle {
    uint64_t id = 0;
    [[nodiscard]] bool IsNull() const { return id == 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) = default;
};

}  // namespace engine
