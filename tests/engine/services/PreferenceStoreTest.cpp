/*
 * Checks that typed preferences read back unchanged within one store, after a reopen and after the
 * writing process was killed, and that opening still yields a usable store when the file is
 * corrupt or its folder unusable. One function writes a fixed set of values and its counterpart
 * expects the same set, so the two must be changed together. The last tests cover how the main
 * store and the data folder are chosen, which is process-wide state they have to put back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

using engine::service_tests::ScratchFolder;

// Keys and values that break naive quoting or byte handling.
const std::string kAwkwardKeys[] = {
    "UseBGM",
    "it's \"quoted\"",
    "'); DROP TABLE preferences; --",
    "Nick:한글닉네임",
    "LIVEStageCacheData",
    "emoji 🎲 key",
    std::string("nul\0inside", 10),
};

void WriteEverything(PreferenceStore& store) {
    int i = 0;
    // The value repeats the key, so quotes, multibyte text and the embedded NUL are tried on both
    // sides. The running number must match the one counted in ExpectEverything().
    for (const std::string& key : kAwkwardKeys) store.SetString(key, key + " = 값 " + std::to_string(i++));
    store.SetInt("Type_GraphicQuality", -1);
    store.SetInt64("LastCloudGiftTime_42", 1'767'000'000'123);
    store.SetFloat("Volume", 0.75f);
}

void ExpectEverything(const PreferenceStore& store) {
    int i = 0;
    for (const std::string& key : kAwkwardKeys) {
        EXPECT_EQ(store.GetString(key), key + " = 값 " + std::to_string(i++)) << key;
    }
    EXPECT_EQ(store.GetInt("Type_GraphicQuality", 5), -1);
    EXPECT_EQ(store.GetInt64("LastCloudGiftTime_42"), 1'767'000'000'123);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.75f);
}

TEST(PreferenceStoreTest, TypedCallsRoundTripAndMissingOrMistypedKeysGiveTheDefault) {
    auto store = PreferenceStore::OpenInMemory();
    WriteEverything(*store);
    ExpectEverything(*store);

    // The log is watched from here on: a missing key gives the default without a warning, while a
    // key that holds another type gives the default and a warning that names it.
    LogCapture log;
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(store->GetInt("UseBGM", 3), 3);  // holds a text
    EXPECT_EQ(store->GetString("Volume", "x"), "x");
    EXPECT_EQ(store->GetInt("LastCloudGiftTime_42", 9), 9);          // beyond 32 bits
    EXPECT_FLOAT_EQ(store->GetFloat("Type_GraphicQuality"), -1.0f);  // an integer reads as a number
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"UseBGM\""));

    store->SetInt("UseBGM", 0);  // a new type replaces the old value
    EXPECT_EQ(store->GetInt("UseBGM", 1), 0);
    EXPECT_TRUE(store->HasKey("UseBGM"));
    store->DeleteKey("UseBGM");
    EXPECT_FALSE(store->HasKey("UseBGM"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey(kAwkwardKeys[1]));
    EXPECT_EQ(store->GetFloat("Volume", 2.0f), 2.0f);
}

TEST(PreferenceStoreTest, ValuesSurviveAReopen) {
    ScratchFolder folder;
    // The `nested` folder doesn't exist yet, so opening the file has to create it.
    auto file = folder.Path() / "nested" / PreferenceStore::kFileName;
    {
        auto store = PreferenceStore::OpenFile(file);
        ASSERT_TRUE(store->IsPersistent());
        WriteEverything(*store);
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->Save();
    }
    auto reopened = PreferenceStore::OpenFile(file);
    ExpectEverything(*reopened);
    EXPECT_FALSE(reopened->HasKey("gone"));
}

TEST(PreferenceStoreTest, ValuesSurviveAKilledProcess) {
    ScratchFolder folder;
    auto file = folder.Path() / PreferenceStore::kFileName;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PreferenceStore::OpenFile(file);
        WriteEverything(*store);
        store->Save();
        store->SetInt("AfterSave", 11);  // committed by the write itself
        // SIGKILL can't be caught, so no destructor gets to close the store or flush anything. It
        // also keeps the child from removing the folder and running on into the remaining tests,
        // which _exit() would prevent as well.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Makes sure that the child got as far as its raise() and didn't die from a crash on the way
    // there.
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = PreferenceStore::OpenFile(file);
    ExpectEverything(*store);
    EXPECT_EQ(store->GetInt("AfterSave"), 11);
}

TEST(PreferenceStoreTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The explicit 16 keeps the NUL that ends SQLite's header string; 16 + 4080 makes a file of
    // 4096 bytes. It passes for a database by its first bytes, and only what follows shows the
    // damage.
    std::string damagedBody = std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a');
    const Case cases[] = {
        {"not a database", std::string(3000, 'x')},
        {"database header over garbage", damagedBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        auto file = folder.Write(PreferenceStore::kFileName, c.content);
        // A fixed time makes the name of the moved file predictable: its suffix must read
        // 20251229-092000.
        Clock::Main().UseManualWallClock(1'767'000'000'000);  // 2025-12-29 09:20:00 UTC
        LogCapture log;
        auto store = PreferenceStore::OpenFile(file);
        Clock::Main().Reset();

        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved aside"));
        auto aside = file.string() + ".corrupt-20251229-092000";
        ASSERT_TRUE(std::filesystem::exists(aside));
        std::ifstream in(aside, std::ios::binary);
        std::stringstream kept;
        kept << in.rdbuf();
        EXPECT_EQ(kept.str(), c.content);

        store->SetInt("WasRunning", 1);
        // Closes the store first, so the value read next comes from the file and shows that the
        // replacement persists.
        store.reset();
        EXPECT_EQ(PreferenceStore::OpenFile(file)->GetInt("WasRunning"), 1);
    }
}

TEST(PreferenceStoreTest, UnusableFolderFallsBackToMemory) {
    ScratchFolder folder;
    // A plain file where the folder should be: nothing can be created under it.
    folder.Write("blocked", "file");
    LogCapture log;
    auto store = PreferenceStore::OpenFile(folder.Path() / "blocked" / PreferenceStore::kFileName);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
    store->SetString("k", "v");
    EXPECT_EQ(store->GetString("k"), "v");
    // The file in the way is neither deleted nor replaced by a folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "blocked"));
}

TEST(PreferenceStoreTest, MainUsesTheDataFolderAndResetGivesAnEmptyMemoryStore) {
    ScratchFolder folder;
    DataFolder::Set(folder.Path());
    // With the main store dropped, the next Main() has to open a new one and picks up the folder
    // set just before.
    PreferenceStore::SetMain(nullptr);
    PreferenceStore::Main().SetInt("UseEffectSound", 1);
    EXPECT_EQ(PreferenceStore::Main().Path(), folder.Path() / PreferenceStore::kFileName);
    PreferenceStore::ResetForTests();
    EXPECT_FALSE(PreferenceStore::Main().IsPersistent());
    EXPECT_FALSE(PreferenceStore::Main().HasKey("UseEffectSound"));
    DataFolder::Set({});
}

TEST(DataFolderTest, FollowsXdgDataHomeUnlessChosen) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // A copy, because setenv() may invalidate what getenv() returned; `old` is afterwards only
    // compared with null.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-home", 1);
    EXPECT_EQ(DataFolder::Get().parent_path(), "/tmp/xdg-home");
    // The XDG rules call for an absolute path, so a relative one is ignored.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_NE(DataFolder::Get().parent_path(), "relative/ignored");
    DataFolder::Set("/tmp/chosen");
    EXPECT_EQ(DataFolder::Get(), "/tmp/chosen");
    DataFolder::Set({});
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
