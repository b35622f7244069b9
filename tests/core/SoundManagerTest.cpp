/*
 * Exercises the SoundManager of a booted world through its three audio sources: music, effects and
 * crowd. Boot has to run first, since the accessors go through SoundManager::Inst. Fades advance
 * only while the world runs, so the tests step it with RunFor and read volumes between steps.
 */
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "support/GameWorld.h"

using testing_support::GameWorld;

namespace {

class Sound : public testing::Test {
protected:
    void Boot(const char* sfx = nullptr) {
        // The setting is stored before booting because the manager takes it up at start; a null
        // sfx leaves it absent, as on a first start.
        if (sfx) platform::Prefs::SetString("SFX", sfx);
        game.Boot();
        ASSERT_NE(SoundManager::Inst, nullptr);
    }
    SoundManager& sound() { return *SoundManager::Inst; }
    platform::AudioSource& music() { return *sound().BGAudio; }
    platform::AudioSource& effects() { return *sound().SFXAudio; }
    platform::AudioSource& crowd() { return *sound().ChearsAudio; }

    GameWorld game;
};

}  // namespace

TEST_F(Sound, FirstStartStoresTheSettingOnAndPlays) {
    Boot();
    EXPECT_EQ(platform::Prefs::GetString("SFX"), "ON");
    EXPECT_TRUE(sound().isON);
    sound().PlaySFX(0);
    EXPECT_TRUE(effects().isPlaying());
    sound().PlayBG(0);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(music().mute());
}

TEST_F(Sound, SoundOffKeepsEffectsAndCheersSilentAndPlaysMusicMuted) {
    Boot("OFF");
    EXPECT_FALSE(sound().isON);
    sound().PlaySFX(0);
    sound().PlayCroudChears();
    sound().PlayBG(1);
    EXPECT_FALSE(effects().isPlaying());
    EXPECT_FALSE(crowd().isPlaying());
    // Music runs on muted, so UnMuteAudio makes it audible without a new PlayBG.
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().mute());
    EXPECT_EQ(music().clip(), sound().BG[1]);
    sound().UnMuteAudio();
    EXPECT_TRUE(sound().isON);
    EXPECT_FALSE(music().mute());
}

TEST_F(Sound, NetworkMuteAndUnmuteLeaveTheSettingAlone) {
    Boot();
    sound().MuteAudio();
    sound().MuteOnNwkError();
    // With the sound turned off by the player, the network coming back must not switch it on.
    sound().UnMuteOnNwJoin();
    EXPECT_FALSE(sound().isON);
    EXPECT_TRUE(music().mute());
    EXPECT_TRUE(effects().mute());
    EXPECT_TRUE(crowd().mute());

    sound().UnMuteAudio();
    sound().MuteOnNwkError();
    EXPECT_TRUE(sound().isON);
    EXPECT_TRUE(crowd().mute());
    sound().UnMuteOnNwJoin();
    EXPECT_FALSE(crowd().mute());
    EXPECT_TRUE(sound().isON);
}

TEST_F(Sound, CrowdCheerSwellsHoldsAndFadesOutWhileTheClipPlaysOn) {
    Boot();
    sound().PlayCroudChears();
    EXPECT_TRUE(crowd().isPlaying());
    EXPECT_FLOAT_EQ(crowd().volume(), 0.f);
    game.world().RunFor(0.5);
    const float rising = crowd().volume();
    EXPECT_GT(rising, 0.f);
    EXPECT_LT(rising, 0.7f);
    // The checks sit a little past each stage: 0.5 + 0.55 = 1.05 s is just beyond the rise to 0.7.
    game.world().RunFor(0.55);
    EXPECT_FLOAT_EQ(crowd().volume(), 0.7f);
    game.world().RunFor(2.8);  // 3.85 s: still holding
    EXPECT_FLOAT_EQ(crowd().volume(), 0.7f);
    game.world().RunFor(1.0);  // 4.85 s: fading
    EXPECT_LT(crowd().volume(), 0.7f);
    game.world().RunFor(2.3);  // 7.15 s: silent, never stopped
    EXPECT_FLOAT_EQ(crowd().volume(), 0.f);
    EXPECT_TRUE(crowd().isPlaying());
}

TEST_F(Sound, CheerFadesIgnoreTheTimeScale) {
    Boot();
    platform::Time::SetTimeScale(0.f);
    sound().PlayCroudChears();
    // With the scale at 0, a fade on scaled time would never leave 0.
    game.world().RunFor(1.1);
    EXPECT_FLOAT_EQ(crowd().volume(), 0.7f);
}

TEST_F(Sound, SecondCheerWhileFadingRestartsFromZero) {
    Boot();
    sound().PlayCroudChears();
    // 5 s falls inside the fade-out, so the volume is partly down but not yet 0.
    game.world().RunFor(5.0);
    ASSERT_GT(crowd().volume(), 0.f);
    sound().PlayCroudChears();
    EXPECT_FLOAT_EQ(crowd().volume(), 0.f);
    game.world().RunFor(1.1);
    EXPECT_FLOAT_EQ(crowd().volume(), 0.7f);
    // Now 1.1 + 2.5 = 3.6 s into the second cheer, which is still holding, but 8.6 s after the
    // first began, whose fade-out would have reached 0 by now.
    game.world().RunFor(2.5);
    EXPECT_FLOAT_EQ(crowd().volume(), 0.7f) << "the first cheer's fade-out was stopped";
}

TEST_F(Sound, CheerStopsAMusicFadeWhereItIs) {
    Boot();
    sound().PlayBG(0);
    sound().FadeBG(1);
    game.world().RunFor(0.3);
    const float partway = music().volume();
    ASSERT_GT(partway, 0.f);
    ASSERT_LT(partway, 0.5f);
    sound().PlayCroudChears();
    // Long enough for the music to have come close to 0.5 had its fade gone on.
    game.world().RunFor(3.0);
    EXPECT_FLOAT_EQ(music().volume(), partway);
}

TEST_F(Sound, MusicFadesInToHalfAndOut) {
    Boot();
    sound().PlayBG(0);
    // The argument picks the direction, not the volume: 1 rises to 0.5 and 0 falls to silence.
    sound().FadeBG(1);
    game.world().RunFor(3.1);
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
    sound().FadeBG(0);
    game.world().RunFor(3.1);
    EXPECT_FLOAT_EQ(music().volume(), 0.f);
}

TEST_F(Sound, ClipIndexOutsideTheListPlaysNothing) {
    Boot();
    sound().PlaySFX(3);
    sound().PlayBG(-1);
    EXPECT_FALSE(effects().isPlaying());
    EXPECT_FALSE(music().isPlaying());
}
