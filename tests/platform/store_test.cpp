/*
 * Exercises the key-value stores, the two static facades over them and the text resource loader
 * against real files in a scratch folder. A restart is played by opening a second store on the
 * same path, so whatever it returns must have come from disk. The FileStore tests share a path
 * helper, an opener and a log capture through their fixture. The facades and the assets folder
 * hold process-wide state, so the tests that change it put it back before they end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/DataStores.h"
#include "platform/store/Files.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "platform/store/TextResources.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Yields an empty string both for an empty file and for one that cannot be opened, so a test that
// cares whether a file is there has to ask fs::exists as well.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parent folders are not created, so callers make them first; without them the write is silently
// lost. The stream closes when the function returns, so a store opened next sees all the bytes.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// lstat describes a link itself and not the file it points to. The mask drops the file type and
// leaves the nine permission bits.
unsigned ModeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
    return info.st_mode & 0777;
}

class FileStore : public ::testing::Test {
protected:
    // The fixture does not create the data folder. That lets one test check who creates it and
    // another put a plain file in its place.
    fs::path file() const { return scratch / "data" / "prefs.json"; }
    std::shared_ptr<KeyValueStore> Open(FileAccess access = FileAccess::Normal) {
        return KeyValueStore::OpenFile(file(), access);
    }
    platform_test::ScratchDir scratch;
    testing_support::LogCapture log;
};

TEST_F(FileStore, EveryWriteIsReadBackByTheNextStart) {
    {
        // The inner block destroys this store before the file is opened again.
        auto store = Open();
        store->SetString("SSN", "GUEST");
        store->SetInt("PrevMatch", 1);
        // 0.1 has no exact binary form, and the value is compared below for exact equality, so the
        // file must keep enough digits to give back the same float.
        store->SetFloat("VOL", 0.1f);
        store->SetString("Name", "Shābāsh \"六\"");
        // The smallest int is written as a subtraction because 2147483648 on its own does not fit
        // an int literal.
        store->SetInt("Low", -2147483647 - 1);
    }
    auto restarted = Open();
    EXPECT_EQ(restarted->openProblem(), "");
    EXPECT_EQ(restarted->GetString("SSN", ""), "GUEST");
    EXPECT_EQ(restarted->GetInt("PrevMatch", 0), 1);
    EXPECT_EQ(restarted->GetFloat("VOL", 0.f), 0.1f);
    EXPECT_EQ(restarted->GetString("Name"), "Shābāsh \"六\"");
    EXPECT_EQ(restarted->GetInt("Low"), -2147483647 - 1);
}

TEST_F(FileStore, WriteIsOnDiskBeforeTheWriterGoesAway) {
    auto running = Open();
    running->SetInt("PrevMatch", 1);
    // A second instance stands for the next start after the process was killed here.
    EXPECT_EQ(Open()->GetInt("PrevMatch", 0), 1);
    running->DeleteKey("PrevMatch");
    EXPECT_FALSE(Open()->HasKey("PrevMatch"));
    // The first store is still alive here, so a leftover would come from a finished write and not
    // from an interrupted shutdown.
    for (const auto& entry : fs::directory_iterator(file().parent_path())) {
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "temporary file left behind";
    }
}

TEST_F(FileStore, ValuesAreReadOnlyAsTheKindTheyWereStoredAs) {
    auto store = Open();
    store->SetString("SFX", "ON");
    store->SetInt("FILD_ID", 3);
    EXPECT_TRUE(store->HasKey("SFX"));
    EXPECT_FALSE(store->HasKey("TUT"));
    // A read of the wrong kind hands back the caller's default and converts nothing: the int 3
    // does not come out as 3.0f. The defaults differ from the stored values to make that visible.
    EXPECT_EQ(store->GetInt("SFX", -1), -1);
    EXPECT_EQ(store->GetFloat("FILD_ID", -1.f), -1.f);
    EXPECT_EQ(store->GetString("FILD_ID", "none"), "none");
    EXPECT_EQ(store->GetString("TUT", "fallback"), "fallback");
    store->SetString("FILD_ID", "x");  // a key changes kind when written again
    EXPECT_EQ(Open()->GetString("FILD_ID"), "x");
}

TEST_F(FileStore, NonFiniteFloatIsRefusedAndTheFileStaysReadable) {
    auto store = Open();
    store->SetFloat("VOL", 0.5f);
    // JSON has no notation for infinity or NaN, so writing one would spoil the whole file. Refusal
    // leaves an existing key at its old value, 0.5, and a new key absent.
    store->SetFloat("VOL", std::numeric_limits<float>::infinity());
    store->SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
    auto restarted = Open();
    EXPECT_EQ(restarted->openProblem(), "");
    EXPECT_EQ(restarted->GetFloat("VOL"), 0.5f);
    EXPECT_FALSE(restarted->HasKey("NAN"));
}

TEST_F(FileStore, UnusableFileIsReportedKeptAsBadAndTreatedAsEmpty) {
    // The rows run from text that is no JSON, through wrong header fields, to values the store
    // cannot hold. The large integers catch a narrowing done before the range check: cut to 32
    // bits, 4294967296 would pass as 0 and 18446744073709551615 as -1.
    const char* contents[] = {
        "not json at all",
        "",
        R"({"SSN":"GUEST"})",                                     // a foreign file
        R"({"format":"cricket-store","version":2,"values":{}})",  // a newer format
        R"({"format":"cricket-store","version":1,"values":[]})",
        R"({"format":"cricket-store","version":"1","values":{}})",
        R"({"format":"cricket-store","version":1,"values":{"a":{"b":1}}})",     // unknown kind
        R"({"format":"cricket-store","version":1,"values":{"a":4294967296}})",  // beyond int
        R"({"format":"cricket-store","version":1,"values":{"a":18446744073709551615}})",
        R"({"format":"cricket-store","version":1,"values":{"a":1e300}})",  // beyond float
        R"({"format":"cricket-store","version":1,"values":{"a":null}})",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
        "]",
    };
    for (const char* content : contents) {
        fs::create_directories(file().parent_path());
        // Without this the comparison with the set-aside copy could be met by the file left from
        // the previous row.
        fs::remove(file().string() + ".bad");
        WriteAll(file(), content);
        auto store = Open();
        EXPECT_NE(store->openProblem(), "") << content;
        EXPECT_FALSE(store->HasKey("SSN")) << content;
        EXPECT_FALSE(fs::exists(file())) << content;
        EXPECT_EQ(ReadAll(file().string() + ".bad"), content);
        // The first write after a failed open starts a fresh file under the normal name, which the
        // next open must accept.
        store->SetString("SSN", "FB");
        EXPECT_EQ(Open()->GetString("SSN"), "FB") << content;
        EXPECT_EQ(ReadAll(file().string() + ".bad"), content) << "the set-aside copy must survive later writes";
    }
    EXPECT_TRUE(log.Mentions(".bad"));
}

TEST_F(FileStore, StoreInAnUnusableFolderKeepsValuesInMemory) {
    // A plain file under the folder's name makes it impossible to create the folder, so the store
    // has to fall back to memory and leave that file untouched.
    WriteAll(scratch / "data", "a file where the folder should be");
    auto store = Open();
    EXPECT_FALSE(store->persistent());
    store->SetInt("PrevMatch", 4);
    EXPECT_EQ(store->GetInt("PrevMatch"), 4);
    EXPECT_EQ(ReadAll(scratch / "data"), "a file where the folder should be");
}

TEST_F(FileStore, MissingDataFolderIsCreatedOwnerOnly) {
    Open()->SetInt("PrevMatch", 1);
    EXPECT_EQ(ModeOf(file().parent_path()), 0700u);
}

TEST_F(FileStore, ProtectedFileIsOwnerOnly) {
    auto store = Open(FileAccess::OwnerOnly);
    store->SetString("AT", "token-value");
    EXPECT_EQ(ModeOf(file()), 0600u);
    EXPECT_TRUE(store->persistent());
}

TEST_F(FileStore, LooseProtectedFileIsTightenedAndKept) {
    Open(FileAccess::OwnerOnly)->SetString("AT", "token-value");
    // Opens the file to group and others for reading. The next open must narrow it to 0600 again
    // without treating the content as unusable.
    ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
    auto store = Open(FileAccess::OwnerOnly);
    EXPECT_EQ(ModeOf(file()), 0600u);
    EXPECT_EQ(store->GetString("AT"), "token-value");
}

TEST_F(FileStore, ProtectedStoreRefusesALinkInPlaceOfItsFile) {
    const fs::path elsewhere = scratch / "elsewhere.json";
    Open(FileAccess::OwnerOnly)->SetString("AT", "token-value");
    fs::rename(file(), elsewhere);
    // The link leads to a valid store file, so only the fact that it is a link can make the open
    // fail. The last check reads the target to see that the later write did not follow the link.
    fs::create_symlink(elsewhere, file());
    auto store = Open(FileAccess::OwnerOnly);
    EXPECT_NE(store->openProblem(), "");
    EXPECT_FALSE(store->HasKey("AT"));
    store->SetString("AT", "new-token");
    EXPECT_NE(ReadAll(elsewhere).find("token-value"), std::string::npos) << "the link's target was written";
}

TEST_F(FileStore, SecretsNeverReachTheLog) {
    fs::create_directories(file().parent_path());
    WriteAll(file(), R"({"AT":"s3cr3t-token"})");
    auto store = Open(FileAccess::OwnerOnly);
    store->SetString("AT", "s3cr3t-token");
    // Brings the refusal of a non-finite value into play for the same key, after the foreign file
    // has already caused a failed open.
    store->SetFloat("AT", std::numeric_limits<float>::infinity());
    // Some line must have been logged, or the check for the secret would pass on an empty log.
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_FALSE(log.Mentions("s3cr3t"));
}

TEST(StoreFacade, ServesInMemoryUntilAStoreIsInstalled) {
    Prefs::Install(nullptr);
    Prefs::SetInt("PrevMatch", 1);
    EXPECT_EQ(Prefs::GetInt("PrevMatch", 0), 1);
    EXPECT_FALSE(ProtectedStore::HasKey("PrevMatch")) << "the two facades share a store";

    auto replacement = KeyValueStore::InMemory();
    Prefs::Install(replacement);
    // Installing a store replaces the old one outright; values set earlier are not carried over.
    EXPECT_EQ(Prefs::GetInt("PrevMatch", 0), 0);
    Prefs::SetString("SSN", "GUEST");
    EXPECT_EQ(replacement->GetString("SSN"), "GUEST");
    Prefs::DeleteKey("SSN");
    EXPECT_FALSE(replacement->HasKey("SSN"));
    Prefs::Install(nullptr);
}

TEST(StoreFacade, InstallStoresInTheDataFolder) {
    platform_test::ScratchDir scratch;
    InstallStoresIn(scratch / "data");
    Prefs::SetInt("PrevMatch", 1);
    ProtectedStore::SetString("AT", "token-value");
    // Reads the file through a store of its own, so the facade's memory cannot answer for it.
    EXPECT_EQ(KeyValueStore::OpenFile(scratch / "data" / "prefs.json", FileAccess::Normal)->GetInt("PrevMatch"), 1);
    EXPECT_EQ(ModeOf(scratch / "data" / "protected.json"), 0600u);
    EXPECT_EQ(ReadAll(scratch / "data" / "prefs.json").find("token-value"), std::string::npos);
    // Both facades let go of their file stores before the scratch folder object is destroyed.
    Prefs::Install(nullptr);
    ProtectedStore::Install(nullptr);
}

class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        // Must run before SetAssetsDir, since TearDown restores this value for the tests that
        // follow.
        previous = TextResources::AssetsDir();
        TextResources::SetAssetsDir(scratch / "assets");
        fs::create_directories(scratch / "assets" / "FildingPos");
        WriteAll(scratch / "assets" / "FildingPos" / "RIGHTY_1.txt", "1,2,3\n");
        // Lies just outside the assets folder, so a name such as "../secret" points at a file that
        // exists and a loader that followed it would return text.
        WriteAll(scratch / "secret.txt", "outside");
    }
    void TearDown() override { TextResources::SetAssetsDir(previous); }
    platform_test::ScratchDir scratch;
    fs::path previous;
    testing_support::LogCapture log;
};

TEST_F(Resources, LoadsATextResourceByName) {
    // Names carry no extension: this one is served from RIGHTY_1.txt.
    EXPECT_EQ(TextResources::Load("FildingPos/RIGHTY_1"), "1,2,3\n");
    EXPECT_EQ(TextResources::Load("FildingPos/RIGHTY_9"), std::nullopt);
    EXPECT_EQ(TextResources::Load("FildingPos"), std::nullopt);  // a folder
}

TEST_F(Resources, RefusesNamesThatCouldLeaveTheAssetsFolder) {
    const std::string absolute = (scratch / "secret").string();
    // The name with a null byte is built with its length, 3; otherwise the string would end at the
    // null and test just "a".
    for (const std::string& name :
         {std::string("../secret"), absolute, std::string("FildingPos/../../secret"),
          std::string("FildingPos//RIGHTY_1"), std::string("FildingPos/"), std::string(""), std::string("RIGHTY_1.txt"),
          std::string("a b"), std::string("a\\b"), std::string("a\0b", 3), std::string("caf\xC3\xA9"),
          std::string(".."), std::string("~/x"), std::string(201, 'a')}) {
        EXPECT_FALSE(TextResources::IsValidName(name)) << name;
        EXPECT_EQ(TextResources::Load(name), std::nullopt) << name;
    }
    // Several refused names contain this word, so the log may not repeat a refused name.
    EXPECT_FALSE(log.Mentions("secret"));
    EXPECT_TRUE(TextResources::IsValidName("FildingPos/RIGHTY_1"));
    EXPECT_TRUE(TextResources::IsValidName("a-b/c_d/E9"));
}

}  // namespace
}  // namespace platform
