#pragma once
// EncryptBool holds one bool only in masked form: a fixed byte for true or false, and that
// byte again under a mask. Read and written like a bool; the default holder is masked false.
// Use: EncryptBool combined = false; if (combined) ...

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace game {

class EncryptBool {
  public:
    static constexpr std::size_t MemorySize = 1;

    EncryptBool() : EncryptBool(false) {}
    EncryptBool(bool blValue);  // NOLINT(google-explicit-constructor)

    operator bool() const { return Value(); }  // NOLINT(google-explicit-constructor)
    // The stored byte (not the bool's own value).
    explicit operator std::uint8_t() const { return memory_[0]; }
    [[nodiscard]] std::span<std::uint8_t, 2> Memory() { return memory_; }
    [[nodiscard]] std::span<const std::uint8_t, 2> Memory() const { return memory_; }
    explicit operator std::span<const std::uint8_t>() const { return memory_; }

    [[nodiscard]] bool Value() const;

    // True for an equal bool or holder; nullptr counts as false; other types are not equal.
    template <typename U>
    [[nodiscard]] bool Equals(const U& other) const {
        if constexpr (std::is_same_v<U, bool>)
            return Value() == other;
        else if constexpr (std::is_same_v<U, EncryptBool>)
            return Value() == other.Value();
        else if constexpr (std::is_same_v<U, std::nullptr_t>)
            return !Value();
        else
            return false;
    }
    [[nodiscard]] int GetHashCode() const;

    friend bool operator==(const EncryptBool& a, const EncryptBool& b) { return a.Value() == b.Value(); }
    friend bool operator==(const EncryptBool& a, bool b) { return a.Value() == b; }

  private:
    std::array<std::uint8_t, 2> memory_;
};

}  // namespace game
