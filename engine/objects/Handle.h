#pragma once
// Handle<T> is a weak reference to a game object or component: it resolves to the object while
// it lives and to nullptr once its destruction was requested. Copy it freely; it owns nothing.
// Use: Handle<Button> h(button); ... if (auto* b = h.Get()) b->SetEnabled(true);

#include "engine/objects/Object.h"

namespace engine {

template <class T>
class Handle {
  public:
    Handle() = default;
    explicit Handle(const T* object) : id_(object ? object->Id() : ObjectId{}) {}
    explicit Handle(ObjectId id) : id_(id) {}

    [[nodiscard]] T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    [[nodiscard]] ObjectId Id() const { return id_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return IsAlive(); }
    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

  private:
    ObjectId id_;
};

}  // namespace engine
