/*
 * Drives an AudioSource through simulated time and compares the commands it sends with the event
 * list kept by the recording backend. The fixture registers two clips of known length and gives
 * one source the two-second "bg_lobby". Tests then call the source, let the world run, and check
 * both the source's own state and the exact order of events, so an extra or missing command fails
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using Kind = RecordingAudioBackend::Kind;

class Sound : public ::testing::Test {
protected:
    // The backend is reset first because the tests compare whole event lists and need to begin
    // with none. Clips are registered before Load, which finds them by name without a file. The
    // world member is already built when this body runs, so it exists before the game object is
    // created.
    Sound() {
        Audio::SetBackend(nullptr);
        backend = RecordingAudioBackend::Installed();
        backend->AddClip("bg_lobby", 2.f);
        backend->AddClip("click", 0.25f);
        source = GameObject::Create("Music")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load("bg_lobby"));
    }
    // Reduces the events to their kinds, in order, so that a test can compare the whole sequence
    // at once.
    std::vector<Kind> Kinds() const {
        std::vector<Kind> out;
        for (const auto& e : backend->events()) out.push_back(e.kind);
        return out;
    }
    testing_support::TestWorld world{0.1};
    RecordingAudioBackend* backend = nullptr;
    AudioSource* source = nullptr;
};

// The source has a valid clip, so the missing game object is the only reason left for refusing.
TEST_F(Sound, ASourceOnNoObjectRefusesToPlay) {
    AudioSource loose;
    loose.SetClip(AudioClip::Load("click"));
    loose.Play();
    EXPECT_FALSE(loose.isPlaying());
    EXPECT_TRUE(backend->events().empty());
}

// The second Play sends another Play event with no Stop between, and the position drops from above
// 0.4 to exactly 0.
TEST_F(Sound, PlayRestartsTheClipFromTheBeginning) {
    source->Play();
    world.RunFor(0.5);
    EXPECT_GT(source->time(), 0.4f);
    source->Play();
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Play}));
    EXPECT_EQ(backend->events()[1].clip, "bg_lobby");
    EXPECT_EQ(backend->events()[1].channel, source->channel());
}

// Muting sends volume 0 to the backend but leaves the source's own volume at 0.6, which is what
// unmuting sends again. The events carry 0.6, 0 and 0.6.
TEST_F(Sound, MutePlaysOnSilentlyAndKeepsTheVolume) {
    source->SetVolume(0.6f);
    source->Play();
    source->SetMute(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(false);
    ASSERT_EQ(backend->events().size(), 3u);
    EXPECT_FLOAT_EQ(backend->events()[0].volume, 0.6f);
    EXPECT_EQ(backend->events()[1].kind, Kind::Volume);
    EXPECT_FLOAT_EQ(backend->events()[1].volume, 0.f);
    EXPECT_FLOAT_EQ(backend->events()[2].volume, 0.6f);
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);
}

TEST_F(Sound, MutedSourceStartsAtVolumeZero) {
    source->SetMute(true);
    source->Play();
    // A single event shows that muting a source which is not playing sends nothing; the silence
    // travels with Play itself.
    ASSERT_EQ(backend->events().size(), 1u);
    EXPECT_FLOAT_EQ(backend->events()[0].volume, 0.f);
}

// The 3 sends nothing, because its clamped value equals the volume the source started with. The -1
// becomes 0 and sends the one Volume event, and the following 0 changes nothing.
TEST_F(Sound, VolumeIsClampedAndOnlyChangesAreSent) {
    source->Play();
    source->SetVolume(3.f);
    source->SetVolume(-1.f);
    source->SetVolume(0.f);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Volume}));
    EXPECT_FLOAT_EQ(source->volume(), 0.f);
}

TEST_F(Sound, ClipEndsAfterItsLengthInRealTimeEvenWhenTheGameIsFrozen) {
    // The time scale is global, so it is set back to 1 at the end. The EXPECT checks between do
    // not leave the test early, so that line is still reached.
    Time::SetTimeScale(0.f);
    source->Play();
    world.RunFor(1.5);
    EXPECT_TRUE(source->isPlaying());
    // 1.5 + 0.6 = 2.1 seconds, just past the clip's length of 2.
    world.RunFor(0.6);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play})) << "a finished clip needs no stop";
    Time::SetTimeScale(1.f);
}

TEST_F(Sound, LoopingClipPlaysUntilStopped) {
    source->loop = true;
    source->Play();
    world.RunFor(5.0);
    EXPECT_TRUE(source->isPlaying());
    // After 5 seconds of a 2-second clip the position has wrapped round instead of growing with
    // the time played.
    EXPECT_LT(source->time(), 2.f);
    source->Stop();
    // A second Stop on a silent source must add no event.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
    EXPECT_TRUE(backend->events()[0].loop);
}

TEST_F(Sound, DeactivatingStopsAndPlayOnAwakeStartsAgain) {
    source->playOnAwake = true;
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Ignored while the object is inactive. The third event therefore comes from reactivation with
    // playOnAwake set, not from this call.
    source->Play();
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
}

TEST_F(Sound, WithoutAClipNothingHappens) {
    auto* crowd = GameObject::Create("Crowd")->AddComponent<AudioSource>();
    crowd->Play();
    // No clip of this name is registered, so the source is handed a null clip and must accept it
    // quietly.
    crowd->SetClip(AudioClip::Load("missing"));
    crowd->Play();
    EXPECT_FALSE(crowd->isPlaying());
    EXPECT_TRUE(backend->events().empty());
}

// Setting a new clip stops the old one but does not start the new one; that takes another Play.
TEST_F(Sound, ChangingTheClipStopsTheOnePlaying) {
    source->Play();
    source->SetClip(AudioClip::Load("click"));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
    EXPECT_EQ(backend->events()[2].clip, "click");
}

}  // namespace
}  // namespace platform
