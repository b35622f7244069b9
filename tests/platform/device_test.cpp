/*
 * Exercises DeviceInfo both directly and through the static Device facade: platform and version, a
 * description of the machine, a stored unique identifier and the opening of web addresses. The
 * fixture installs an in-memory store as the protected store, so a test can seed it or read back
 * what the device wrote there. Address tests then either look at the list of recorded addresses or
 * let the device start a real opener process. Installed stores and devices outlive a test body, so
 * teardown clears both.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ProtectedStore.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ProtectedStore::Install(secrets); }
    void TearDown() override {
        ProtectedStore::Install(nullptr);
        Device::Install(nullptr);
    }
    // Shared with ProtectedStore once SetUp has run, so tests see exactly what DeviceInfo saves.
    // GoogleTest builds a new fixture for each test, which gives each one an empty store.
    std::shared_ptr<KeyValueStore> secrets = KeyValueStore::InMemory();
};

TEST_F(DeviceTest, PlatformKindAndVersionComeFromTheSettings) {
    struct Case {
        const char* name;
        PlatformKind kind;
    };
    // The last case shows that the match is case-sensitive: "Android" maps to Other, while
    // PlatformName() still returns the text as it was given.
    for (const Case& c : {Case{"android", PlatformKind::Android}, Case{"ios", PlatformKind::IOS},
                          Case{"linux", PlatformKind::Other}, Case{"Android", PlatformKind::Other}}) {
        const DeviceInfo device({.platform = c.name, .version = "2.3"});
        EXPECT_EQ(device.Platform(), c.kind) << c.name;
        EXPECT_EQ(device.PlatformName(), c.name);
        EXPECT_EQ(device.Version(), "2.3");
    }
    // Depends on no device being installed at this point, which is why TearDown installs null.
    EXPECT_EQ(Device::Platform(), PlatformKind::Android) << "the desktop build reports android by default";
}

TEST_F(DeviceTest, DescribesTheMachine) {
    const DeviceInfo device({});
    EXPECT_EQ(device.TypeName(), "Handheld");
    EXPECT_FALSE(device.Model().empty());
    EXPECT_EQ(device.Model().find('\n'), std::string::npos);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(device.OperatingSystem().rfind("Linux ", 0), 0u) << device.OperatingSystem();
}

TEST_F(DeviceTest, UniqueIdentifierIsMadeOnceAndKept) {
    const DeviceInfo device({});
    const std::string identifier = device.UniqueIdentifier();
    ASSERT_EQ(identifier.size(), 32u);
    EXPECT_EQ(identifier.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(device.UniqueIdentifier(), identifier);
    EXPECT_EQ(secrets->GetString("DeviceId"), identifier);
    // The second DeviceInfo shares nothing with the first but the store, so an equal result means
    // the identifier was saved, not just cached in the object.
    EXPECT_EQ(DeviceInfo({}).UniqueIdentifier(), identifier) << "a new start keeps the identifier";

    // A different store plays the other machine. The host is the same, so an identifier derived
    // purely from its hardware would fail here.
    auto otherMachine = KeyValueStore::InMemory();
    ProtectedStore::Install(otherMachine);
    EXPECT_NE(DeviceInfo({}).UniqueIdentifier(), identifier);
}

TEST_F(DeviceTest, MalformedStoredIdentifierIsReplaced) {
    // Wrong in both ways: 17 characters instead of 32, and letters outside hexadecimal. The
    // replacement must also be written back, or each start would yield a new one.
    secrets->SetString("DeviceId", "not-an-identifier");
    const std::string identifier = DeviceInfo({}).UniqueIdentifier();
    EXPECT_EQ(identifier.size(), 32u);
    EXPECT_EQ(secrets->GetString("DeviceId"), identifier);
}

TEST_F(DeviceTest, OnlyPlainWebAddressesAreOpened) {
    const testing_support::LogCapture quiet;
    DeviceInfo device({});
    // Covers an empty text, other schemes, a leading dash that a command could take for an option,
    // a space, a newline, and addresses with no host.
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "-https://x/",
                             "https://store.example/app id",
                             "https://store.example/\napp",
                             "https:///path",
                             "https://",
                             "market://details?id=x",
                             "mailto:a@b"};
    for (const char* url : refused) EXPECT_FALSE(device.OpenURL(url)) << url;
    EXPECT_TRUE(device.OpenedUrls().empty());
    // Without launchUrls an accepted address is recorded instead of started. The scheme matches in
    // any case, and the text is kept as written.
    EXPECT_TRUE(device.OpenURL("https://play.example/store?id=cricket&x=1"));
    EXPECT_TRUE(device.OpenURL("HTTP://127.0.0.1:7443/"));
    EXPECT_EQ(device.OpenedUrls(),
              (std::vector<std::string>{"https://play.example/store?id=cricket&x=1", "HTTP://127.0.0.1:7443/"}));
    EXPECT_FALSE(device.OpenURL(std::string(3000, 'a').insert(0, "https://")));
}

TEST_F(DeviceTest, FacadeUsesTheInstalledDevice) {
    auto device = std::make_shared<DeviceInfo>(DeviceConfig{.platform = "ios", .version = "3.0"});
    Device::Install(device);
    EXPECT_EQ(Device::Platform(), PlatformKind::IOS);
    EXPECT_EQ(Device::Version(), "3.0");
    EXPECT_EQ(Device::TypeName(), "Handheld");
    EXPECT_TRUE(Device::OpenURL("https://example.test/"));
    EXPECT_EQ(device->OpenedUrls().size(), 1u);
    const std::string identifier = Device::UniqueIdentifier();
    EXPECT_EQ(identifier, secrets->GetString("DeviceId"));
}

// The desktop opener gets the address as one argument, untouched by any shell.
TEST_F(DeviceTest, DesktopOpenerReceivesTheAddressAsOneArgument) {
    platform_test::ScratchDir scratch;
    const fs::path opener = scratch / "opener";
    const fs::path received = scratch / "received";
    // The script writes its argument count and first argument to "partial", then renames that to
    // "received", so the file being waited for appears only when complete. The temporary stream
    // closes at the end of the statement, before the script is run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << (scratch / "partial").string()
                          << "'\nmv '" << (scratch / "partial").string() << "' '" << received.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);

    // Carries command substitutions, separators and backticks but no spaces, which OpenURL
    // refuses. A shell that expanded the text would create a file named "pwned".
    const std::string url = "https://example.test/$(touch${IFS}pwned);touch${IFS}pwned2&`id`";
    DeviceInfo device({.launchUrls = true, .urlOpener = opener.string()});
    ASSERT_TRUE(device.OpenURL(url));
    EXPECT_TRUE(device.OpenedUrls().empty());
    // Waits for the child to finish its one write (bounded, so a broken opener fails instead of hanging).
    for (int i = 0; i < 1000 && !fs::exists(received); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait lasts at most 1000 times 10 ms, about ten seconds. If the file never came, the text
    // stays empty and the comparison fails.
    std::ifstream in(received);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1|" + url);
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(scratch / "pwned"));
}

TEST_F(DeviceTest, MissingOpenerIsReportedNotFatal) {
    const testing_support::LogCapture log;
    DeviceInfo device({.launchUrls = true, .urlOpener = "/nonexistent/opener"});
    EXPECT_FALSE(device.OpenURL("https://example.test/"));
    // The log must name the opener, so that a wrong path in the settings can be found.
    EXPECT_TRUE(log.Mentions("/nonexistent/opener"));
}

}  // namespace
}  // namespace platform
