#pragma once
// Object is the common base of game objects and components: a name and a weak id. Anything
// that may outlive an object keeps its ObjectId (or a Handle<T>) rather than a pointer; the
// id resolves to nothing once the object is destroyed, so a late callback finds nothing.

#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
    uint32_t slot = 0;  // 0 is never used: a default id resolves to nothing
    uint32_t generation = 0;
    friend bool operator==(ObjectId a, ObjectId b) = default;
    [[nodiscard]] bool IsNull() const { return slot == 0; }
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId Id() const { return id_; }
    // True once destruction was asked for; the object is freed at the end of the frame.
    [[nodiscard]] bool IsDestroyed() const { return destroyRequested_; }

    // Resolves an id to its live object, or nullptr when it was destroyed (or never existed).
    [[nodiscard]] static Object* Resolve(ObjectId id);
    // The same, but also finds objects whose destruction is pending (for the destroy queue).
    [[nodiscard]] static Object* ResolveIncludingPending(ObjectId id);
    // Number of live objects (for tests and leak checks).
    [[nodiscard]] static size_t LiveCount();

  protected:
    // Called by the owner when destruction is requested: the id stops resolving at once.
    void MarkDestroyRequested();

  private:
    ObjectId id_;
    bool destroyRequested_ = false;
};

}  // namespace engine
