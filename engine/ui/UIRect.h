#pragma once
// UIRect is the common base of panels and widgets: the part of a UI element that has an alpha
// which fades its whole subtree (the final alpha multiplies the nearest UI rectangle above).
// Tweens and fades drive it through SetAlpha. Owned by its GameObject like any component.
// What a rectangle finds above it (its parent rectangle, a widget's panel) is kept between
// frames, as the draw pass asks for it every frame; it is looked up again once the tree changes
// around it: a rectangle is added anywhere, the one found goes, or this object moves.
// Use: if (auto* r = object->GetComponent<UIRect>()) r->SetAlpha(0.5f);

#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"

namespace engine {

class UIRect : public Component {
  public:
    UIRect();

    [[nodiscard]] virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // Alpha times the alpha of every UI rectangle above, as drawn.
    [[nodiscard]] virtual float FinalAlpha() const;

    // The nearest UI rectangle above this one (a panel on the same object counts for a widget).
    [[nodiscard]] UIRect* ParentRect() const;

    void OnParentChanged() override;

  protected:
    // One lookup up the tree, kept while no rectangle was added since and the one found lives.
    template <class T>
    class KeptLookup {
      public:
        template <class Find>
        T* Get(const Find& find) {
            if (stamp_ == addedCount_) {
                if (!found_) return nullptr;
                if (T* t = handle_.Get()) return t;
            }
            T* t = find();
            handle_ = Handle<T>(t);
            found_ = t != nullptr;
            stamp_ = addedCount_;
            return t;
        }
        void Forget() { stamp_ = 0; }

      private:
        Handle<T> handle_;
        bool found_ = false;
        uint64_t stamp_ = 0;
    };

  private:
    // Rectangles made so far (from 1): a new one may stand between another and what it found.
    static inline uint64_t addedCount_ = 1;
    mutable KeptLookup<UIRect> parentRect_;
};

}  // namespace engine
