// The pause overlay the HUD's pause button opens: two strips slide in from the sides and the options panel
// grows in the middle: resume (local matches) or back (server-run matches), the menu (through the HUD's exit
// box), quit, sound on or off, back to the challenges, and in a practice match auto-play, which plays the rest
// of the innings by itself. The HUD stops the game clock of a local match when it opens the overlay; every
// animation here runs whatever the time scale.
// Contract: main thread. Published in PauseScreen::Inst; lives on the HUD's PauseScreenRect, which is inactive
// while the overlay is closed.
#pragma once

#include <memory>
#include <string>

#include "match/ui/UIButtonIcons.h"
#include "platform/graphics/Sprite.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class PauseScreen : public platform::Published<PauseScreen> {
public:
    static constexpr float kStripsOut = 2500.f;  // the strips' distance from the centre when away

    // Scene references.
    platform::Handle<platform::RectTransform> BlueStrip;
    platform::Handle<platform::RectTransform> YellowStrip;
    UIButtonIcons SoundSprite;
    platform::Handle<platform::GameObject> PauseOptionsObj;
    platform::Handle<platform::GameObject> ResumeBtn;
    platform::Handle<platform::GameObject> BackBtn;
    platform::Handle<platform::GameObject> AutoPlay;
    std::shared_ptr<platform::Sprite> battingIcon;
    std::shared_ptr<platform::Sprite> bowlingIcon;
    platform::Handle<platform::Image> autoplayIcon;
    platform::Handle<platform::Image> SoundIcon;

    static void RegisterMethods();
    // When it first comes up: resume or back by the mode, the auto-play strip and the sound picture.
    void Start() override;

    // In: the strips and the panel come in. Out: the clock runs again and both go away.
    void MovePauseScreen(bool isIN);
    void MoveStrips(float from, float to);
    void OnMoveStrips(float val);
    // "Resume", "Quit", "Menu", "sound", "BTC" or "Auto"; any other word does nothing.
    void OnPauseOptionSelect(std::string arg);
    void ToggleSound();
};
