/*
 * Covers SHA-256 with its keyed form, and the device service: its persistent id, link opening,
 * install mode, screen and quit flag. The id is derived from a machine id file when that is
 * usable, and otherwise made at random and stored in the data folder. Tests point both places at a
 * scratch folder and reset the device singleton to imitate a new start of the program. Links go to
 * a recording launcher, so no browser opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/device/Device.h"
#include "engine/device/Sha256.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"

namespace engine {
namespace {

using engine::service_tests::ScratchFolder;

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

bool IsLowerHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

TEST(Sha256Test, MatchesPublishedVectors) {
    EXPECT_EQ(Sha256::Hex(Sha256::Hash(Bytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::Hex(Sha256::Hash(Bytes(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // At 56 bytes this message leaves no room for the padding and length in its first 64-byte
    // block, so it exercises a second one.
    EXPECT_EQ(Sha256::Hex(Sha256::Hash(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac(Bytes("Jefe"), Bytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Longer than the 64-byte block, so HMAC must hash the key first instead of padding it with
    // zeros.
    std::vector<uint8_t> longKey(131, 0xaa);
    EXPECT_EQ(
        Sha256::Hex(Sha256::Hmac(longKey, Bytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
        "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// The data folder is redirected before a test can ask for an id, so that a generated one lands in
// the scratch folder. It is put back while that folder still exists.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Device::ResetForTests();
        DataFolder::Set(folder_.Path() / "data");
    }
    void TearDown() override {
        DataFolder::Set({});
        Device::ResetForTests();
    }
    ScratchFolder folder_;
};

TEST_F(DeviceTest, UniqueIdIsAStableAppSpecificHashOfTheMachineId) {
    const std::string machineId = "3d121c5bd0a24f6f8d6c2e0c5f0b9a11";
    // The file ends in a newline, as a text file normally does; the id is expected to be made from
    // the text without it.
    auto file = folder_.Write("machine-id", machineId + "\n");
    Device::Instance().SetMachineIdFile(file);
    std::string id = Device::Instance().UniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(IsLowerHex(id));
    EXPECT_NE(id, machineId);
    // The id is half as long as a full hash in hex. It must not be a piece of the plain hash
    // either, or anyone hashing the machine id could work it out.
    EXPECT_EQ(Sha256::Hex(Sha256::Hash(Bytes(machineId))).find(id), std::string::npos);

    // Forgets the remembered id, so the equal result has to be derived from the file again.
    Device::ResetForTests();
    Device::Instance().SetMachineIdFile(file);
    EXPECT_EQ(Device::Instance().UniqueId(), id);

    folder_.Write("machine-id", "4e232d6ce1b35a7a9e7d3f1d6a1caa22\n");
    // No reset this time: naming the file again must be enough for the id to follow its new
    // content.
    Device::Instance().SetMachineIdFile(file);
    EXPECT_NE(Device::Instance().UniqueId(), id);
}

TEST_F(DeviceTest, WithoutAMachineIdARandomIdIsMadeOnceAndKept) {
    // Empty, not hexadecimal, and too short: each counts as having no machine id.
    for (const char* content : {"", "not-hex-at-all", "3d12"}) {
        SCOPED_TRACE(content);
        // Removes the id stored by the previous round, so each content has to lead to a newly made
        // one.
        std::filesystem::remove_all(folder_.Path() / "data");
        Device::ResetForTests();
        Device::Instance().SetMachineIdFile(folder_.Write("machine-id", content));
        std::string id = Device::Instance().UniqueId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_TRUE(IsLowerHex(id));
        Device::ResetForTests();
        // With the singleton reset and the file missing, the same id can only have come from the
        // data folder.
        Device::Instance().SetMachineIdFile(folder_.Path() / "no-such-file");
        EXPECT_EQ(Device::Instance().UniqueId(), id);
    }
}

TEST_F(DeviceTest, OpensOnlyHttpAndHttpsLinksAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // Takes the place of the real launcher and reports success, so the result of OpenUrl depends
    // on the link alone.
    Device::Instance().SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme is matched without regard to case. Refused are other schemes, a link with nothing
    // after the slashes, and white space anywhere, including in front.
    const Case cases[] = {
        {"https://support.example.org/help?user_id=AB12&app_version=1.0", true},
        {"http://example.org/a;b$(echo)`x`|y", true},  // no shell, so shell syntax is inert
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https://a b", false},
        {"https://a\n--new-window", false},
        {" https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        launched.clear();
        LogCapture log;
        EXPECT_EQ(Device::Instance().OpenUrl(c.url), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            // The link must arrive unchanged as one separate argument, upper case and shell
            // characters included.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused")) << c.url;
        }
    }
}

TEST_F(DeviceTest, SettingsAndScreen) {
    Device& device = Device::Instance();
    // Store is the mode when none has been set. The parser ignores case and gives no value for an
    // unknown word, leaving the choice of a fallback to the caller.
    EXPECT_EQ(device.GetInstallMode(), InstallMode::Store);
    EXPECT_EQ(Device::ParseInstallMode("Developer"), InstallMode::Developer);
    EXPECT_EQ(Device::ParseInstallMode("EDITOR"), InstallMode::Editor);
    EXPECT_EQ(Device::ParseInstallMode("store"), InstallMode::Store);
    EXPECT_FALSE(Device::ParseInstallMode("beta").has_value());
    EXPECT_FALSE(Device::AppVersion().empty());
    EXPECT_FALSE(device.Name().empty());
    EXPECT_FALSE(device.OperatingSystem().empty());

    // A safe area that covers the screen follows it; a narrower one is kept.
    device.SetScreenSize(1080, 1920);
    EXPECT_EQ(device.SafeArea().height, 1920);
    // Starts at 80 and is 1800 high on a screen of 1920, so it doesn't cover the whole. It
    // therefore counts as deliberately set, and the next change of size leaves its numbers alone.
    device.SetSafeArea({0, 80, 1080, 1800});
    device.SetScreenSize(720, 1280);
    EXPECT_EQ(device.SafeArea().y, 80);
    EXPECT_EQ(device.SafeArea().height, 1800);

    EXPECT_FALSE(device.IsQuitRequested());
    // Only raises a flag for the main loop to read; the process carries on, which is why the test
    // can still check it.
    device.Quit();
    EXPECT_TRUE(device.IsQuitRequested());
    device.SetTargetFrameRate(30);
    EXPECT_EQ(device.TargetFrameRate(), 30);
}

}  // namespace
}  // namespace engine
