// The shipped start-up leaves no seam empty that should be filled: every hook table's members
// after GameStartup's Connect* calls, against the short list of seams empty on purpose.

#include "app/SeamCheck.h"
#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

using SeamCheckTest = GameHarness;

TEST_F(SeamCheckTest, EverySeamIsConnectedOrEmptyOnPurpose) {
    std::string unexpected;
    for (const EmptySeam& seam : FindEmptySeams())
        if (!seam.reason) unexpected += "  " + seam.name + "\n";
    EXPECT_EQ(unexpected, "") << "seams the start-up leaves empty:\n" << unexpected;
    EXPECT_EQ(LogEmptySeams(), 0);
}

TEST_F(SeamCheckTest, AnEmptiedSeamIsFoundByName) {
    Comm::Hooks().ShowConfirm = nullptr;
    bool found = false;
    for (const EmptySeam& seam : FindEmptySeams())
        if (seam.name == "CommHooks.ShowConfirm") found = !seam.reason;
    EXPECT_TRUE(found);
    EXPECT_GE(LogEmptySeams(), 1);
}

}  // namespace
}  // namespace game::app_tests
