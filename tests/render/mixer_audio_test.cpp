// Sound through SDL_mixer (SDL's silent "dummy" output, so the test hears nothing and runs anywhere):
// clips decode from the game's files with their real length, sources play, loop, mute and stop on their
// own mixer channels, and more sources than the first channels still all sound.
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/GameObject.h"
#include "render/SdlMixerAudioBackend.h"
#include "support/TestWorld.h"

namespace render_test {
namespace {

// The fixture hands the opened backend to platform::Audio, which owns it from then on, and keeps a
// raw pointer for the mixer's own queries. That pointer is good only until TearDown replaces the
// backend.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        auto backend = render::SdlMixerAudioBackend::Open(why);
        ASSERT_NE(backend, nullptr) << why;
        // Taken before the move below, after which the local pointer no longer holds the backend.
        mixer_ = backend.get();
        platform::Audio::SetBackend(std::move(backend));
    }
    // Runs before the fixture's members are destroyed, so world_ and its sources are still alive
    // when the backend goes.
    void TearDown() override { platform::Audio::SetBackend(nullptr); }

    static std::string SoundFile(const std::string& name) { return platform::Audio::SoundsFolder() + "/" + name; }

    render::SdlMixerAudioBackend* mixer_ = nullptr;
    testing_support::TestWorld world_;
};

TEST_F(MixerAudio, ClipsDecodeWithTheLengthOfTheirFiles) {
    const auto crowd = mixer_->LoadClip("crowd", SoundFile("crowd.wav"));
    const auto click = mixer_->LoadClip("click", SoundFile("click.wav"));
    ASSERT_TRUE(crowd && click);
    EXPECT_NEAR(crowd->length, 3.f, 0.01f);
    EXPECT_NEAR(click->length, 0.08f, 0.01f);
    EXPECT_NE(crowd->id, click->id);
}

TEST_F(MixerAudio, ClipWithoutAReadableFileIsRefused) {
    // Three ways to have no sound data: an empty path, a path to no file, and a path that exists
    // but is a folder.
    EXPECT_FALSE(mixer_->LoadClip("crowd", ""));
    EXPECT_FALSE(mixer_->LoadClip("nothing", SoundFile("nothing.wav")));
    EXPECT_FALSE(mixer_->LoadClip("music", platform::Audio::SoundsFolder()));  // a folder, not a sound
}

TEST_F(MixerAudio, SourcePlaysMutesAndStopsOnItsChannel) {
    platform::AudioSource* source = nullptr;
    world_.AddScene("Sound", [&] {
        source = platform::GameObject::Create("ChearsAudio")->AddComponent<platform::AudioSource>();
        source->SetClip(platform::AudioClip::Load("crowd"));
        // Looping keeps the clip from ending by itself, so the silence checked at the end can only
        // come from Stop.
        source->loop = true;
    });
    world_.Boot("Sound");
    ASSERT_NE(source->clip(), nullptr);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(mixer_->IsSounding(source->channel()));
    // The source's channel number is the backend's own; Mix_Volume needs SDL_mixer's number, so it
    // is translated first.
    const int channel = mixer_->MixerChannelOf(source->channel());
    // A volume of -1 makes Mix_Volume report the level without changing it; 0.5 of 128 is 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    source->SetMute(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    EXPECT_TRUE(mixer_->IsSounding(source->channel())) << "muted keeps playing";
    source->Stop();
    EXPECT_FALSE(mixer_->IsSounding(source->channel()));
}

TEST_F(MixerAudio, MoreSourcesThanFirstChannelsAllSound) {
    std::vector<platform::AudioSource*> sources;
    world_.AddScene("Crowd", [&] {
        // SDL_mixer starts with 8 channels, so 24 sources playing at once need more to be
        // allocated.
        for (int i = 0; i < 24; ++i) {
            auto* source = platform::GameObject::Create("Fan")->AddComponent<platform::AudioSource>();
            source->SetClip(platform::AudioClip::Load("crowd"));
            source->loop = true;
            sources.push_back(source);
        }
    });
    world_.Boot("Crowd");
    // All are started before the first is checked, so a source that lost its channel to a later
    // one would be caught.
    for (platform::AudioSource* source : sources) source->Play();
    std::vector<int> channels;
    for (platform::AudioSource* source : sources) {
        EXPECT_TRUE(mixer_->IsSounding(source->channel()));
        channels.push_back(mixer_->MixerChannelOf(source->channel()));
    }
    // Sorting puts equal channel numbers side by side; std::unique then returns the end only if no
    // number occurs twice.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end()) << "one mixer channel each";
}

}  // namespace
}  // namespace render_test
