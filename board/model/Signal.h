#pragma once
// Signal is how the board tells the layers above it what happened without knowing them: the
// owner emits, listeners connect a callable and keep the returned Connection, which disconnects
// when it goes. A listener may connect or disconnect (itself or others) while an emission runs:
// the walk is over a copy, and a slot disconnected meanwhile is skipped. A Connection outliving
// its signal is harmless.
// Use: Signal<void(const TurnEnded&)> turnEnded;
//      Connection c = turnEnded.Connect([](const TurnEnded& t) { ... });  turnEnded({3, 120});

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

namespace detail {
// What a connection needs of its signal, whatever the signal's arguments.
class SlotList {
  public:
    virtual ~SlotList() = default;
    virtual void Remove(std::size_t id) = 0;
};
}  // namespace detail

class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SlotList> slots, std::size_t id) : slots_(std::move(slots)), id_(id) {}
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept : slots_(std::move(other.slots_)), id_(other.id_) {
        other.slots_.reset();
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            slots_ = std::move(other.slots_);
            id_ = other.id_;
            other.slots_.reset();
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect() {
        if (auto slots = slots_.lock()) slots->Remove(id_);
        slots_.reset();
    }
    [[nodiscard]] bool Connected() const { return !slots_.expired(); }

  private:
    std::weak_ptr<detail::SlotList> slots_;
    std::size_t id_ = 0;
};

// The connections of one listener, ended together when it goes.
class Connections {
  public:
    Connections& operator+=(Connection connection) {
        list_.push_back(std::move(connection));
        return *this;
    }
    void Clear() { list_.clear(); }
    [[nodiscard]] std::size_t Size() const { return list_.size(); }

  private:
    std::vector<Connection> list_;
};

template <class Signature>
class Signal;

template <class... Args>
class Signal<void(Args...)> {
  public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    // A signal belongs to its owner: copying one would leave the copy's listeners behind.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Slot slot) {
        const std::size_t id = ++slots_->lastId;
        slots_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(slot), true}));
        return Connection(slots_, id);
    }

    // A member function of a listener, which must outlive the connection (keep it in the listener).
    template <class Listener, class Method>
    [[nodiscard]] Connection Connect(Listener* listener, Method method) {
        return Connect([listener, method](Args... args) { (listener->*method)(args...); });
    }

    void operator()(Args... args) const {
        // A copy, so a listener may connect or disconnect while the walk runs.
        const std::vector<std::shared_ptr<Entry>> entries = slots_->entries;
        for (const std::shared_ptr<Entry>& entry : entries) {
            if (entry->connected) entry->slot(args...);
        }
    }

    [[nodiscard]] bool Empty() const { return slots_->entries.empty(); }

  private:
    struct Entry {
        std::size_t id = 0;
        Slot slot;
        bool connected = true;
    };
    struct Slots : detail::SlotList {
        std::vector<std::shared_ptr<Entry>> entries;
        std::size_t lastId = 0;
        void Remove(std::size_t id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id != id) continue;
                // An emission walking a copy skips it; the callable lives on while it may run.
                (*it)->connected = false;
                entries.erase(it);
                return;
            }
        }
    };
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace game
