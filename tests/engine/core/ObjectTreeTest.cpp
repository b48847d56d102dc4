/*
 * Builds small object trees through GameObject::Create and checks what the tree, the world's
 * searches and the component lookups report as objects are switched off, moved, reparented, tagged
 * and destroyed. World::Main() holds the state that the searches read, so a case sees just the
 * objects it made itself. Destruction takes two steps here: World::Destroy takes effect on handles
 * and searches at once, while the memory goes when the next Frame() runs. Cases about destruction
 * therefore check before or after stepping a frame, depending on which half they mean.
 */
#include "engine/objects/Handle.h"
#include "engine/objects/World.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

// Inherits the engine reset before and after each case. The exact result lists and the root count
// of zero below rely on that, since an object left over from another case would show up in them.
class ObjectTreeTest : public EngineTest {};

TEST_F(ObjectTreeTest, FindByPathReachesInactiveChildrenAndStopsAtMissingNames) {
    auto* menu = GameObject::Create("Menu_Pause");
    auto* main = GameObject::Create("02. Main", menu);
    auto* title = GameObject::Create("_lbTitle", main);
    main->SetActive(false);

    EXPECT_EQ(menu->Find("02. Main/_lbTitle"), title);
    EXPECT_EQ(menu->Find("02. Main"), main);
    EXPECT_EQ(menu->Find("02. Main/_lbMissing"), nullptr);
    EXPECT_EQ(menu->Find("_lbTitle"), nullptr);  // paths are relative, not searches
    EXPECT_EQ(World::Main().Find("Menu_Pause/02. Main/_lbTitle"), title);
    // Switching off the parent leaves the child's own flag alone: title is inactive only through
    // main, so the two queries differ.
    EXPECT_FALSE(title->ActiveInHierarchy());
    EXPECT_TRUE(title->ActiveSelf());
}

TEST_F(ObjectTreeTest, LayerSetRecursivelyReachesInactiveDescendants) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", a);
    a->SetActive(false);
    root->SetLayerRecursively(15);
    EXPECT_EQ(a->Layer(), 15);
    EXPECT_EQ(b->Layer(), 15);
}

TEST_F(ObjectTreeTest, WorldTransformComposesParentScaleAndDepth) {
    auto* parent = GameObject::Create("parent");
    parent->SetLocalPosition({100, 50, -10});
    parent->SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("child", parent);
    child->SetLocalPosition({10, 5, -20});
    // Parent scale applies to the child's offset before the parent's position is added: 100 + 2*10
    // = 120, 50 + 2*5 = 60, and -10 + 1*-20 = -30 for depth.
    EXPECT_EQ(child->Position(), (Vec3{120, 60, -30}));
    child->SetPosition({0, 0, 0});
    // Setting a world position runs the same sum backwards: (0 - 100) / 2 = -50, (0 - 50) / 2 =
    // -25, (0 + 10) / 1 = 10.
    EXPECT_EQ(child->LocalPosition(), (Vec3{-50, -25, 10}));
    EXPECT_EQ(child->LossyScale(), (Vec3{2, 2, 1}));
}

TEST_F(ObjectTreeTest, ReparentKeepsWorldPositionWhenAskedAndRefusesCycles) {
    auto* a = GameObject::Create("a");
    a->SetLocalPosition({100, 0, 0});
    auto* b = GameObject::Create("b");
    b->SetLocalPosition({30, 0, 0});
    // With true the world position is kept, so b's local x has to become 30 - 100 = -70 under a.
    // Had the local 30 been kept instead, b would land at 130.
    b->SetParent(a, true);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(b->Position(), (Vec3{30, 0, 0}));
    EXPECT_EQ(a->ChildCount(), 1);
    a->SetParent(b);  // would be a cycle
    EXPECT_EQ(a->Parent(), nullptr);
    // A null parent makes b a root again, which is why the world finds it by its bare name.
    b->SetParent(nullptr);
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_EQ(World::Main().Find("b"), b);
}

TEST_F(ObjectTreeTest, DestroyIsDeferredAndHandlesSeeItAtOnce) {
    Journal journal;
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(&journal);
    Handle<GameObject> parentHandle(parent), childHandle(child);
    // Counted once all three are alive: parent, child and the Recorder, as components count as
    // live objects too.
    const size_t before = Object::LiveCount();

    World::Main().Destroy(parent);
    EXPECT_FALSE(parentHandle.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(Object::LiveCount(), before);  // still in memory until the frame ends
    // OnDisable runs inside Destroy itself, and reaches the child although only the parent was
    // named. OnDestroy waits for the frame.
    EXPECT_EQ(journal.lines.back(), "child.OnDisable");

    Frame();
    EXPECT_EQ(journal.lines.back(), "child.OnDestroy");
    EXPECT_EQ(Object::LiveCount(), before - 3);  // two objects and the component
    EXPECT_EQ(World::Main().Find("parent"), nullptr);
}

TEST_F(ObjectTreeTest, DestroyingAChildAndItsParentInOneFrameFreesEachOnce) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    // The child is already waiting for destruction when the parent's tree, which contains it, is
    // destroyed as well, so the same object is reached by two routes before the frame frees
    // anything.
    World::Main().Destroy(child);
    World::Main().Destroy(parent);
    Frame();
    EXPECT_EQ(World::Main().RootCount(), 0);
}

TEST_F(ObjectTreeTest, ComponentsAreFoundOnChildrenInChildOrderAndInParents) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", root);
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    a->SetActive(false);
    // Inactive objects are included unless false is passed: the default finds ra on the
    // switched-off a, while false passes over it to rb.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(false), rb);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    auto* leaf = GameObject::Create("leaf", b);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), rb);
    EXPECT_EQ(World::Main().FindObjectOfType<Recorder>(), ra);
    EXPECT_EQ(World::Main().FindObjectOfType<Recorder>(false), rb);
}

TEST_F(ObjectTreeTest, MessagesByNameReachHandlersAndMissesAreCountedNotRaised) {
    auto* button = GameObject::Create("button");
    auto* target = button->AddComponent<Recorder>();
    std::string got;
    // any_cast needs the exact stored type and throws on another, so the sender below wraps its
    // text in std::string; a bare literal would arrive as a const char pointer.
    target->SetHandler("OnClick", [&](const Message& m) { got = std::any_cast<std::string>(m); });
    EXPECT_TRUE(button->SendMessage("OnClick", std::string("BUTTON_CLOSE")));
    EXPECT_EQ(got, "BUTTON_CLOSE");
    // The miss counter is static, so the case compares against its value just before the send
    // rather than against a fixed number.
    const long misses = MessageStats::misses;
    EXPECT_FALSE(button->SendMessage("OnClik"));
    EXPECT_EQ(MessageStats::misses, misses + 1);
    EXPECT_EQ(MessageStats::lastMiss, "OnClik");
}

TEST_F(ObjectTreeTest, TagsAreFoundAcrossTheWorld) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a);
    b->SetTag("Player");
    b->SetActive(false);
    EXPECT_EQ(World::Main().FindObjectsWithTag("Player"), std::vector<GameObject*>{b});
}

// Callers take the first or the last one found, so the order is the world's: each object
// before its children, children and roots in their order; a destroyed object's tree is gone.
TEST_F(ObjectTreeTest, TaggedObjectsComeInTheWorldsOrder) {
    auto* first = GameObject::Create("first");
    auto* inner = GameObject::Create("inner", first);
    auto* deep = GameObject::Create("deep", inner);
    auto* after = GameObject::Create("after", first);
    auto* second = GameObject::Create("second");
    auto* gone = GameObject::Create("gone", second);
    auto* under = GameObject::Create("under", gone);
    auto* last = GameObject::Create("last", second);
    for (GameObject* o : {first, deep, after, second, under, last}) o->SetTag("MainCamera");
    // An object with another tag is left out of the result but still walked through, otherwise
    // deep below it would be lost.
    inner->SetTag("Other");
    EXPECT_EQ(World::Main().FindObjectsWithTag("MainCamera"),
              (std::vector<GameObject*>{first, deep, after, second, under, last}));
    // No frame runs before the next search: under drops out with its destroyed parent immediately.
    World::Main().Destroy(gone);
    EXPECT_EQ(World::Main().FindObjectsWithTag("MainCamera"),
              (std::vector<GameObject*>{first, deep, after, second, last}));
    EXPECT_EQ(World::Main().FindObjectsWithTag("Other"), std::vector<GameObject*>{inner});
}

}  // namespace
}  // namespace engine::testing
