#pragma once
// SourceLocation is the file, line and function of the calling code, taken as a default
// argument: void Log(std::string_view text, SourceLocation where = SourceLocation::Current()).
// It stands in for std::source_location, which clang 14 cannot provide with libstdc++ 12 (the
// library needs a builtin that compiler lacks); the builtins used here exist in gcc and clang.
// A plain value; the texts it points at are string literals that live for the whole run.

#include <cstdint>

namespace engine {

class SourceLocation {
  public:
    [[nodiscard]] static constexpr SourceLocation Current(
        const char* file = __builtin_FILE(), std::uint_least32_t line = __builtin_LINE(),
        const char* function = __builtin_FUNCTION()) noexcept {
        return SourceLocation(file, line, function);
    }

    constexpr SourceLocation() noexcept = default;

    [[nodiscard]] constexpr const char* FileName() const noexcept { return file_; }
    [[nodiscard]] constexpr std::uint_least32_t Line() const noexcept { return line_; }
    [[nodiscard]] constexpr const char* FunctionName() const noexcept { return function_; }

  private:
    constexpr SourceLocation(const char* file, std::uint_least32_t line, const char* function) noexcept
        : file_(file), line_(line), function_(function) {}

    const char* file_ = "";
    std::uint_least32_t line_ = 0;
    const char* function_ = "";
};

}  // namespace engine
