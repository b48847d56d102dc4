#pragma once
// A Hook is one typed call a lower subsystem makes into a higher one, which fills it at
// start-up (tests fill it with a recording double). It is declared once, with HOOK in its
// table, and its name ("ScreenHooks.MenuGameEnd_SetState") is made from that declaration, so
// the log line of a call with nothing connected and the start-up's seam check cannot drift
// from the code. A call with nothing connected answers the neutral value; the table decides
// whether it also logs. A table lists its hooks as they are made, so whoever checks the seams
// walks them without naming them again.
// Use: struct DataHooks : HookTable {
//          DataHooks() : HookTable("DataHooks") {}
//          HOOK(OnUpdatePlayerStatus, void());
//      };
//      DataHooks::Main().OnUpdatePlayerStatus = [] { ... };   DataHooks::Main().OnUpdatePlayerStatus();

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

class HookTable;

class HookBase {
  public:
    HookBase(HookTable& table, std::string_view member);
    // A hook belongs to its table; a table's assignment copies the targets, not the hooks.
    HookBase(const HookBase&) = delete;
    virtual ~HookBase() = default;

    // "Table.Member".
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] virtual bool Connected() const = 0;
    virtual void Disconnect() = 0;

  protected:
    HookBase& operator=(const HookBase&) { return *this; }
    // A call reached the hook with nothing connected.
    void Missing() const;

  private:
    const HookTable* table_;
    std::string_view member_;
};

// The hooks of one subsystem's calls upward, class-wide for the run.
class HookTable {
  public:
    // The log line of a call with nothing connected, given the hook's name; none stays silent.
    using MissingLog = void (*)(const std::string& stHook);

    explicit HookTable(std::string_view name, MissingLog missing = nullptr)
        : name_(name), missing_(missing) {}
    HookTable(const HookTable&) = delete;
    // The other table's targets; this table keeps its own hooks.
    HookTable& operator=(const HookTable&) { return *this; }
    virtual ~HookTable() = default;

    [[nodiscard]] std::string_view TableName() const { return name_; }
    // In declaration order.
    [[nodiscard]] const std::vector<HookBase*>& Hooks() const { return hooks_; }
    // Every hook empty again.
    void DisconnectAll() {
        for (HookBase* hook : hooks_) hook->Disconnect();
    }

  private:
    friend class HookBase;
    std::string_view name_;
    MissingLog missing_;
    std::vector<HookBase*> hooks_;
};

// What a hook takes as its target: any callable of its signature, but not another hook.
template <class F, class H, class Function>
concept HookTarget = !std::is_same_v<std::remove_cvref_t<F>, H> && std::is_constructible_v<Function, F>;

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> final : public HookBase {
  public:
    using Function = std::function<R(Args...)>;

    Hook(HookTable& table, std::string_view member) : HookBase(table, member) {}
    Hook& operator=(const Hook& other) {
        target_ = other.target_;
        return *this;
    }
    template <HookTarget<Hook, Function> F>
    Hook& operator=(F&& target) {
        target_ = std::forward<F>(target);
        return *this;
    }

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(target_); }
    [[nodiscard]] bool Connected() const override { return static_cast<bool>(target_); }
    void Disconnect() override { target_ = nullptr; }
    // The callable itself, for one who keeps or wraps it.
    [[nodiscard]] const Function& Target() const { return target_; }

    R operator()(Args... args) const {
        if (target_) return target_(std::forward<Args>(args)...);
        Missing();
        if constexpr (!std::is_void_v<R>) return R{};
    }

  private:
    Function target_;
};

}  // namespace game

// Declares a hook member of a HookTable, named after the member.
#define HOOK(Name, ...) ::game::Hook<__VA_ARGS__> Name = ::game::Hook<__VA_ARGS__>(*this, #Name)
