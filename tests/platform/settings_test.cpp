#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/settings/EnvelopeKey.h"
#include "platform/settings/Settings.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const SettingsEnvironment kEnvironment{"/home/player", "", ""};

class SettingsFile : public ::testing::Test {
protected:
    LoadedSettings LoadText(const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
        return LoadSettings(file, true, kEnvironment);
    }

    platform_test::ScratchDir scratch;
    fs::path file = scratch / "settings.json";
    testing_support::LogCapture log;
};

TEST(SettingsDefaults, FollowTheUsersConfigAndDataFolders) {
    EXPECT_EQ(DefaultSettingsFile(kEnvironment), "/home/player/.config/cricket/settings.json");
    EXPECT_EQ(DefaultSettingsFile({"/home/player", "/cfg", ""}), "/cfg/cricket/settings.json");
    EXPECT_EQ(DefaultSettingsFile({"/home/player", "relative/cfg", ""}), "/home/player/.config/cricket/settings.json");

    const Settings settings = DefaultSettings({"/home/player", "", "/data"});
    EXPECT_EQ(settings.dataDir, "/data/cricket");
    EXPECT_EQ(settings.envelopeKeyFile, "/home/player/.config/cricket/envelope.key");
    EXPECT_EQ(settings.caFile, "/home/player/.config/cricket/ca.pem");
    EXPECT_EQ(settings.platform, "android");
    EXPECT_EQ(settings.baseUrl.back(), '/');
    EXPECT_EQ(DefaultSettings(kEnvironment).dataDir, "/home/player/.local/share/cricket");
}

TEST_F(SettingsFile, MissingDefaultFileGivesDefaultsButANamedOneIsAnError) {
    const LoadedSettings defaults = LoadSettings(scratch / "absent.json", false, kEnvironment);
    ASSERT_TRUE(defaults) << defaults.error;
    EXPECT_EQ(defaults.settings->dataDir, DefaultSettings(kEnvironment).dataDir);

    const LoadedSettings named = LoadSettings(scratch / "absent.json", true, kEnvironment);
    EXPECT_FALSE(named);
    EXPECT_NE(named.error.find("does not exist"), std::string::npos);
}

TEST_F(SettingsFile, ReadsEveryKeyAndTakesRelativePathsFromTheFilesFolder) {
    const LoadedSettings loaded = LoadText(R"({
        "baseUrl": "https://10.0.0.2:7443/", "platform": "ios", "version": "2.5",
        "envelopeKeyFile": "envelope.key", "caFile": "/etc/cricket/ca.pem", "dataDir": "../data",
        "graphUrl": "http://127.0.0.1:7443/dev-graph/", "socialAppId": "1234"})");
    ASSERT_TRUE(loaded) << loaded.error;
    const Settings& s = *loaded.settings;
    EXPECT_EQ(s.baseUrl, "https://10.0.0.2:7443/");
    EXPECT_EQ(s.platform, "ios");
    EXPECT_EQ(s.version, "2.5");
    EXPECT_EQ(s.envelopeKeyFile, scratch / "envelope.key");
    EXPECT_EQ(s.caFile, "/etc/cricket/ca.pem");
    EXPECT_EQ(s.dataDir, scratch / "../data");
    EXPECT_EQ(s.graphUrl, "http://127.0.0.1:7443/dev-graph/");
    EXPECT_EQ(s.socialAppId, "1234");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsFile, UnknownKeysAreIgnoredWithAWarning) {
    const LoadedSettings loaded = LoadText(R"({"serverTyp": "Live", "platform": "ios"})");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.settings->platform, "ios");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("serverTyp"), std::string::npos);
}

TEST_F(SettingsFile, WrongTypesAndValuesAreClearErrors) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"version": 1.7})", "\"version\" must be a text"},
        {R"({"version": "one"})", "\"version\" must be one decimal number"},
        {R"({"baseUrl": "https://127.0.0.1:7443"})", "\"baseUrl\" must be an http"},
        {R"({"baseUrl": "ftp://host/"})", "\"baseUrl\""},
        {R"({"graphUrl": ""})", "\"graphUrl\""},
        {R"({"platform": ""})", "\"platform\" must not be empty"},
        {R"({"dataDir": ""})", "\"dataDir\" must name"},
        {R"({"dataDir": ["a"]})", "\"dataDir\" must be a text"},
        {R"(["baseUrl"])", "is not a JSON object"},
        {R"({"baseUrl": )", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        const LoadedSettings loaded = LoadText(c.text);
        EXPECT_FALSE(loaded) << c.text;
        EXPECT_NE(loaded.error.find(c.mentions), std::string::npos) << c.text << " -> " << loaded.error;
    }
}

TEST_F(SettingsFile, ErrorsDoNotRepeatTheValues) {
    const LoadedSettings loaded = LoadText(R"({"baseUrl": "https://user:s3cr3t@host"})");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error.find("s3cr3t"), std::string::npos);
}

TEST(SettingsOverrides, CommandLineValuesReplaceTheFilesValues) {
    Settings settings = DefaultSettings(kEnvironment);
    EXPECT_EQ(ApplySettingsOverrides(settings, {{"baseUrl", "https://192.168.1.9:7443/"}, {"dataDir", "run/data"}}),
              "");
    EXPECT_EQ(settings.baseUrl, "https://192.168.1.9:7443/");
    EXPECT_EQ(settings.dataDir, "run/data");  // relative to where the program was started

    EXPECT_NE(ApplySettingsOverrides(settings, {{"base-url", "https://x/"}}).find("no setting named"),
              std::string::npos);
    EXPECT_NE(ApplySettingsOverrides(settings, {{"version", "v2"}}).find("\"version\""), std::string::npos);
    EXPECT_EQ(settings.version, "1.7");
}

struct KeyFileCase {
    std::string text;
    bool valid;
};

TEST(EnvelopeKeyFile, FirstLineIsTheKeySecondTheIv) {
    const std::string key = "k3yForTh3Env3lop3Test0nly0123456";
    const std::string iv = "iv0123456789ABCD";
    const KeyFileCase cases[] = {
        {key + "\n" + iv + "\n", true},
        {key + "\n" + iv, true},
        {key + "\r\n" + iv + "\r\n", true},
        {"", false},
        {key + "\n", false},
        {key + "\n" + iv + "\n\n", false},
        {key + "\n" + iv + "\nextra\n", false},
        {iv + "\n" + key + "\n", false},
        {key + "7\n" + iv + "\n", false},
        {key.substr(1) + "\n" + iv + "\n", false},
        {key + "\n" + iv.substr(1) + "\n", false},
        {key.substr(0, 31) + " \n" + iv + "\n", false},
        {key.substr(0, 30) + "\xC3\xA9\n" + iv + "\n", false},  // 32 bytes but not 32 ASCII characters
        {key + iv + "\n", false},
    };
    for (const KeyFileCase& c : cases) {
        const LoadedEnvelopeKey loaded = ParseEnvelopeKey(c.text);
        EXPECT_EQ(static_cast<bool>(loaded), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(loaded.value->key, key);
            EXPECT_EQ(loaded.value->iv, iv);
        } else {
            EXPECT_FALSE(loaded.error.empty());
            EXPECT_EQ(loaded.error.find(key.substr(0, 8)), std::string::npos) << "the key is in the error";
            EXPECT_EQ(loaded.error.find(iv.substr(0, 8)), std::string::npos) << "the IV is in the error";
        }
    }
}

TEST(EnvelopeKeyFile, ReadsTheNamedFile) {
    platform_test::ScratchDir scratch;
    std::ofstream(scratch / "envelope.key") << "k3yForTh3Env3lop3Test0nly0123456\niv0123456789ABCD\n";
    const LoadedEnvelopeKey loaded = LoadEnvelopeKey(scratch / "envelope.key");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value->iv, "iv0123456789ABCD");
    const LoadedEnvelopeKey missing = LoadEnvelopeKey(scratch / "absent.key");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("does not exist"), std::string::npos);
}

}  // namespace
}  // namespace platform
