// The per-ball banners and the server's verdict of a live ball. A banner is chosen from the ball in play when the
// ball closes (boundary, wicket, catch, extras, over, time-out); a boundary shows its banner itself and sets
// isBoundary, so the end-of-ball display shows none once. In a server-run match "SLRR" arrives here: the live score
// goes to the scoreboard, the server's verdict into the ball in play, the umpire signals it (which leads to the
// request for the next ball) and the banner follows 1 s later. The winner banner of a match's last ball puts the
// controls away and stays. A banner is two strips sliding in from the sides and one or two picture slots between
// them (a run picture, four or six, above an extra picture); a slot is as wide as its picture's name is long (200
// per letter for the run slot, 100 for the extra slot), and the picture's name is written on it. `shownTags` lists
// every banner shown.
// Contract: main thread. Published in HighLightEffect::Inst. A verdict with a missing or unparsable value ends
// where it stands (after the live score); nothing is signalled for it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Sprite.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class HighLightEffect : public platform::Published<HighLightEffect> {
public:
    static constexpr float kStripsAway = 2500.f;

    // Scene references, in declaration order (any may be absent).
    platform::Handle<platform::GameObject> ParentObj;
    platform::Handle<platform::GameObject> BlueStripsObj, YellowStripsObj;
    platform::Handle<platform::GameObject> RunIconObj, ExtraIconObj;
    std::shared_ptr<platform::Sprite> Wide, Four, Six, NB, Wicket, Caught, TimeOut, HatTrick, YouWon, YouLost, Over;
    platform::Handle<platform::Text> RunCaption, ExtraCaption;  // each slot's picture name, written on it
    // Taken from the slots and the strips when created.
    platform::Handle<platform::RectTransform> RunIconRect, ExtraIconRect, blueRect, yellowRect;
    platform::Handle<platform::Image> RunIcon, ExtraIcon;

    bool isBoundary = false;
    bool isWinnerDiclare = false;
    int bannersShown = 0;
    std::vector<std::string> shownTags;  // every banner's tag, in order
    std::string resultShown;             // "win" or "lose" once the winner banner shows
    bool hatTrickShown = false;          // the last wicket or catch banner showed the hat-trick
    int verdicts = 0;                    // the server's verdicts taken into the ball in play

    static void RegisterMethods();
    void Awake() override { TakeSlots(); }
    // Takes the slots' and strips' rectangles and images from their objects and hides both slots.
    void TakeSlots();

    // Chooses and starts the ball's banner.
    void DisplayEffect();
    // The server's answer to a ball's report.
    void OnReceiveScoreFromServer(const platform::Json& data);
    void ParseAndPrepareHeighlight(const platform::Json& data);
    // One banner, `wait` seconds of real time from now.
    platform::Routine HandleHeighLight(std::string typ, float wait);
    // Strips in, pictures up, then all away.
    platform::Routine ApplyEffect();
    void MoveOut(float val);
    void SetPitchCam();
    // The winner banner seen by the local player ("win" or "lose"); it stays up.
    platform::Routine ShowResultHighlight(std::string typ);
    // The tag's pictures in the slots and the run slot's size; then, after the wicket count, where the slots go.
    void SetSlots(const std::string& typ);
    void PlaceSlots(const std::string& typ);
    // Both strips to the middle (whatever the time scale) and the pictures springing up (in game time).
    void StripsIn();
    // The tag of the ball in play's banner (empty: none), before the boundary already shown is taken off.
    static std::string BannerTag();
};
