/*
 * Checks how a clip is found by name, either in a sounds folder on disk or among clips registered
 * with the recording backend. The fixture points the shared Audio settings at a fresh temporary
 * folder, tests write small generated WAV files there, and teardown puts the old folder back. Load
 * must run after the file is written or the clip is registered, and it answers null when it can
 * offer no clip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace platform {
namespace {

// Appends the low `bytes` bytes of v, lowest first, as WAV headers need: 8000 (0x1F40) in four
// bytes becomes 40 1F 00 00.
void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

// A mono 16-bit PCM WAV of `samples` samples at 8000 Hz.
std::string Wav(std::uint32_t samples) {
    std::string b = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36, plus two
    // bytes per sample.
    PutLe(b, 36 + samples * 2, 4);
    b += "WAVEfmt ";
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);
    PutLe(b, 1, 2);
    PutLe(b, 8000, 4);
    PutLe(b, 16000, 4);
    PutLe(b, 2, 2);
    PutLe(b, 16, 2);
    b += "data";
    PutLe(b, samples * 2, 4);
    b.append(samples * 2, '\0');
    return b;
}

class AudioClipLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, so differently named tests do not see each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("cricket_sounds_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
        // Must be read before the next line replaces it, since TearDown restores this value.
        previousFolder_ = Audio::SoundsFolder();
        Audio::SetSoundsFolder(folder_.string());
        Audio::SetBackend(nullptr);
    }
    void TearDown() override {
        Audio::SetSoundsFolder(previousFolder_);
        std::filesystem::remove_all(folder_);
    }
    void Write(const std::string& file, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test calls Load.
        std::ofstream(folder_ / file, std::ios::binary) << bytes;
    }
    std::filesystem::path folder_;
    std::string previousFolder_;
};

// 4000 samples at 8000 per second give 0.5 seconds.
TEST_F(AudioClipLoad, ReadsLengthFromTheWavFile) {
    Write("click.wav", Wav(4000));
    auto clip = AudioClip::Load("click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(AudioClipLoad, MissingOrBrokenFileGivesNoClip) {
    // The RIFF and WAVE markers are in place, but no format or data chunk follows.
    Write("broken.wav", "RIFF....WAVEjunk");
    EXPECT_EQ(AudioClip::Load("broken"), nullptr);
    EXPECT_EQ(AudioClip::Load("absent"), nullptr);
}

TEST_F(AudioClipLoad, RefusesNamesThatLeaveTheSoundsFolder) {
    Write("click.wav", Wav(10));
    // An output stream does not create directories, so this must come before the write. With
    // inner.wav really present, a null for "sub/inner" cannot be blamed on a missing file.
    std::filesystem::create_directories(folder_ / "sub");
    Write("sub/inner.wav", Wav(10));
    for (const char* name : {"../click", "sub/inner", "/etc/passwd", "", "a\\b", "click.wav/.."}) {
        EXPECT_FALSE(AudioClip::IsValidName(name)) << name;
        EXPECT_EQ(AudioClip::Load(name), nullptr) << name;
    }
    EXPECT_TRUE(AudioClip::IsValidName("crowd_cheer-2"));
}

TEST_F(AudioClipLoad, RegisteredClipNeedsNoFile) {
    RecordingAudioBackend::Installed()->AddClip("crowd", 12.f);
    auto clip = AudioClip::Load("crowd");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 12.f);
}

}  // namespace
}  // namespace platform
