#include "scenes/MatchCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "core/Enumerations.h"
#include "core/GS.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/CameraSetter.h"
#include "match/ui/EndlessResult.h"
#include "match/ui/GameResult.h"
#include "match/ui/GroundCamera.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/OverView.h"
#include "match/ui/PauseScreen.h"
#include "match/ui/ReMatch.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/ScoreboardChallenge.h"
#include "match/ui/SmoodhFollow.h"
#include "match/ui/StartUpTutorial.h"
#include "match/ui/YouAreDone.h"
#include "net/IMGLoader.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CricketWorld.h"
#include "scenes/LobbyScene.h"
#include "scenes/kit/Screen.h"
#include "scenes/kit/World.h"

namespace MatchCanvas {
namespace {

using Halvex::Cricket::Engine::CameraTAG;
using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;

constexpr int kMapLayer = 15;  // meets no other layer
constexpr float kMapRadius = 120.f;
constexpr float kTimerRingInner = 0.7f;  // the throw timer's ring, inside its dial: from 0.7 of its radius out

// The ground-camera moves between balls: "GC0" holds still, "GC1".."GC3" are the three sweeps.
constexpr const char* kGroundCamController = R"({
  "parameters": [ { "name": "GC0", "type": "trigger" }, { "name": "GC1", "type": "trigger" },
                  { "name": "GC2", "type": "trigger" }, { "name": "GC3", "type": "trigger" } ],
  "layers": [ { "name": "Base", "defaultState": "Still", "states": [
    { "name": "Still", "length": 1.0, "loop": true, "transitions": [
      { "to": "Still", "conditions": [ { "parameter": "GC0", "mode": "if" } ] },
      { "to": "Sweep1", "conditions": [ { "parameter": "GC1", "mode": "if" } ] },
      { "to": "Sweep2", "conditions": [ { "parameter": "GC2", "mode": "if" } ] },
      { "to": "Sweep3", "conditions": [ { "parameter": "GC3", "mode": "if" } ] } ] },
    { "name": "Sweep1", "length": 3.0, "transitions": [ { "to": "Still", "exitTime": 1.0 } ] },
    { "name": "Sweep2", "length": 3.0, "transitions": [ { "to": "Still", "exitTime": 1.0 } ] },
    { "name": "Sweep3", "length": 3.0, "transitions": [ { "to": "Still", "exitTime": 1.0 } ] }
  ] } ]
})";

namespace colour {
constexpr Color clear{0.f, 0.f, 0.f, 0.f};
constexpr Color panel{0.f, 0.f, 0.f, 0.45f};
constexpr Color button{0.1f, 0.35f, 0.75f, 0.9f};
constexpr Color hit{0.85f, 0.2f, 0.15f, 0.95f};
constexpr Color run{0.15f, 0.65f, 0.25f, 0.95f};
constexpr Color slider{1.f, 0.8f, 0.1f, 1.f};
constexpr Color map{0.2f, 0.48f, 0.2f, 0.8f};
constexpr Color pointer{1.f, 1.f, 1.f, 1.f};
constexpr Color dot{0.9f, 0.1f, 0.1f, 1.f};
constexpr Color ink{0.08f, 0.1f, 0.16f, 1.f};
constexpr Color card{0.05f, 0.22f, 0.12f, 0.95f};
constexpr Color solidCard{0.05f, 0.22f, 0.12f, 1.f};
constexpr Color backdrop{0.02f, 0.05f, 0.09f, 1.f};
constexpr Color handLine{30 / 255.f, 30 / 255.f, 40 / 255.f, 1.f};
constexpr Color willow{0.9f, 0.76f, 0.5f, 1.f};
constexpr Color ballLabel{1.f, 1.f, 1.f, 0.9f};
constexpr Color blueStrip{0.1f, 0.3f, 0.8f, 0.95f};
constexpr Color yellowStrip{1.f, 0.8f, 0.1f, 0.95f};
}  // namespace colour

// The HUD's pieces in its own shorthand: a rectangle, a full-size layer, a painted rectangle, a line of text and
// a captioned button, each a piece of the scene kit with the HUD's sizes.
GameObject* Ui(const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size) {
    return kit::Panel(parent, {.name = name, .at = at, .size = size});
}

GameObject* Stretched(const std::string& name, GameObject& parent) {
    return kit::Panel(parent, {.name = name, .stretch = true});
}

platform::Image* Paint(GameObject& object, Color color, bool raycast = true) {
    auto* image = object.AddComponent<platform::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

platform::Text* Label(GameObject& parent, const std::string& name, std::string text, glm::vec2 at = {0.f, 0.f},
                      glm::vec2 size = {200.f, 40.f}, int fontSize = 22) {
    return kit::Label(parent, {.name = name, .text = std::move(text), .at = at, .size = size, .fontSize = fontSize});
}

platform::Button* MakeButton(const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size, Color color,
                             const std::string& caption) {
    return kit::Button(parent, {.name = name, .caption = caption, .at = at, .size = size, .color = color});
}

void Bind(platform::Button& button, platform::Component& target, const std::string& method,
          platform::MethodArg argument = {}) {
    button.onClick.AddListener(Handle<platform::Component>(&target), method, std::move(argument));
}

std::shared_ptr<platform::Sprite> Picture(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return kit::SolidPicture(name, {r / 255.f, g / 255.f, b / 255.f, 1.f});
}

template <class T>
T* Find(const std::string& objectName) {
    GameObject* object = GameObject::Find(objectName);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) platform::LogWarning("MatchCanvas", "no " + objectName + " in the scene to wire");
    return component;
}

// ---- the bowler's controls ----

void BuildBowling(GameObject& canvas, BowlingController* bowling) {
    platform::Button* setPitch =
        MakeButton("btnSetPitch", canvas, {520.f, -250.f}, {160.f, 70.f}, colour::button, "SET");
    Bind(*setPitch, *bowling, "OnSetPitchMarkButtonClick");
    bowling->btnSetPitch = setPitch->gameObject();

    // Right of the shot buttons and the auto-direction switch, which the batsman sees while the bowler's slider runs.
    GameObject* sliderPanel = Ui("ForceSliderObj", canvas, {-380.f, 0.f}, {60.f, 360.f});
    Paint(*sliderPanel, colour::panel, false);
    GameObject* fill = Ui("forceSlider", *sliderPanel, {0.f, 0.f}, {40.f, 340.f});
    platform::Image* slider = Paint(*fill, colour::slider, false);
    slider->type = platform::Image::Type::Filled;
    slider->fillMethod = platform::Image::FillMethod::Vertical;
    slider->SetFillAmount(0.f);
    bowling->forceSlider = slider;
    bowling->ForceSliderObj = sliderPanel;
    sliderPanel->SetActive(false);

    // Above the batsman's timing bar and its word, which stand below it for every ball.
    GameObject* arrows = Ui("SwingTypObj", canvas, {0.f, -215.f}, {520.f, 80.f});
    Paint(*arrows, colour::panel, false);
    constexpr std::array<const char*, 5> arrowNames{"SharpLeft", "Left", "Straight", "Right", "SharpRight"};
    constexpr std::array<const char*, 5> kSwingCaptions{"<<", "<", "|", ">", ">>"};
    for (std::size_t i = 0; i < arrowNames.size(); ++i) {
        GameObject* arrow = Ui(arrowNames[i], *arrows, {-200.f + 100.f * static_cast<float>(i), 0.f}, {80.f, 60.f});
        bowling->Arrows.push_back(Paint(*arrow, Color::white, false));
        Label(*arrow, std::string(arrowNames[i]) + "Caption", kSwingCaptions[i], {0.f, 0.f}, {80.f, 60.f}, 26)->color =
            colour::ink;
    }
    bowling->SwingTypObj = arrows;
    arrows->SetActive(false);

    platform::Button* field =
        MakeButton("ChangeFieldObj", canvas, {520.f, -20.f}, {160.f, 60.f}, colour::button, "FIELD");
    Bind(*field, *bowling, "ChangeField");
    bowling->ChangeFieldObj = field->gameObject();
    field->gameObject()->SetActive(false);

    platform::Text* freeHit = Label(canvas, "FreeHitObj", "FREE HIT", {0.f, 200.f}, {240.f, 50.f}, 30);
    bowling->FreeHitObj = freeHit->gameObject();
    freeHit->gameObject()->SetActive(false);

    // Element 0 takes the bowler to the left side, element 1 to the right; the one shown is the side not in use.
    constexpr std::array<const char*, 2> sideNames{"BowlLeftSide", "BowlRightSide"};
    for (std::size_t i = 0; i < sideNames.size(); ++i) {
        // Below the mini-map, above the set-pitch button.
        platform::Button* side =
            MakeButton(sideNames[i], canvas, {520.f, -110.f}, {160.f, 60.f}, colour::button, i == 0 ? "LEFT" : "RIGHT");
        Bind(*side, *bowling, "OnChangeBowlingSide");
        bowling->BowlSideObjs[i] = side->gameObject();
        side->gameObject()->SetActive(false);
    }
}

// ---- the batsman's controls ----

void BuildBatting(GameObject& canvas, BattingController* batting) {
    batting->StrokSel = Picture("StrokSel", 40, 200, 255);
    batting->StrokeDis = Picture("StrokeDis", 90, 90, 90);
    batting->StrokeDis_Sel = Picture("StrokeDis_Sel", 60, 120, 150);
    batting->StrokDef = Picture("StrokDef", 255, 255, 255);
    batting->LoftSel = Picture("LoftSel", 40, 200, 255);
    batting->LoftDef = Picture("LoftDef", 255, 255, 255);
    batting->LoftDis = Picture("LoftDis", 90, 90, 90);
    batting->LoftDis_Sel = Picture("LoftDis_Sel", 60, 120, 150);
    batting->SwitchOff = Picture("SwitchOff", 120, 120, 120);
    batting->SwitchON = Picture("SwitchON", 60, 220, 90);

    GameObject* bar = Ui("TimingBar", canvas, {0.f, -330.f}, {260.f, 24.f});
    Paint(*bar, colour::panel, false);
    GameObject* marker = Ui("ShotTimingIcon", *bar, {0.f, 0.f}, {16.f, 30.f});
    batting->ShotTimingIcon = Paint(*marker, Color::white, false);
    GameObject* wordBox = Ui("ShotTimingLblRect", *bar, {0.f, 34.f}, {140.f, 36.f});
    batting->ShotTimingLblRect = wordBox->GetComponent<platform::RectTransform>();
    batting->ShotTimingTxt = Label(*wordBox, "ShotTimingTxt", "", {0.f, 0.f}, {140.f, 36.f});
    batting->TimingBar = bar;

    // The shot types: the icon shows the choice, the caption under it names it.
    platform::Button* loft = MakeButton("LoftBtn", canvas, {-540.f, -75.f}, {110.f, 90.f}, Color::white, "");
    Bind(*loft, *batting, "OnSelectShotType", "L");
    batting->LoftIcon = Paint(*Ui("LoftIcon", *loft->gameObject(), {0.f, 10.f}, {90.f, 50.f}), Color::white, false);
    Label(*loft->gameObject(), "LoftBtnCaption", "LOFT", {0.f, 10.f}, {110.f, 40.f})->color = colour::ink;
    platform::Button* stroke = MakeButton("StrokeBtn", canvas, {-540.f, -185.f}, {110.f, 90.f}, Color::white, "");
    Bind(*stroke, *batting, "OnSelectShotType", "S");
    batting->StrokeIcon =
        Paint(*Ui("StrokeIcon", *stroke->gameObject(), {0.f, 10.f}, {90.f, 50.f}), Color::white, false);
    Label(*stroke->gameObject(), "StrokeBtnCaption", "GROUND", {0.f, 10.f}, {110.f, 40.f})->color = colour::ink;
    Label(*stroke->gameObject(), "ShotTypeCaption", "SHOT", {0.f, -30.f}, {110.f, 26.f}, 16)->color = colour::ink;
    Label(*loft->gameObject(), "ShotTypeCaption", "SHOT", {0.f, -30.f}, {110.f, 26.f}, 16)->color = colour::ink;
    batting->LoftBtn = loft->gameObject();
    batting->StrokeBtn = stroke->gameObject();
    loft->gameObject()->SetActive(false);
    stroke->gameObject()->SetActive(false);

    platform::Button* hitButton = MakeButton("HitBtn", canvas, {500.f, -220.f}, {180.f, 180.f}, colour::hit, "HIT");
    Bind(*hitButton, *batting, "OnHitBtnClick");
    platform::Button* runButton = MakeButton("RunBtn", canvas, {500.f, -220.f}, {180.f, 180.f}, colour::run, "RUN");
    Bind(*runButton, *batting, "OnRunClick");
    batting->HitBtn = hitButton->gameObject();
    batting->RunBtn = runButton->gameObject();
    hitButton->gameObject()->SetActive(false);
    runButton->gameObject()->SetActive(false);
    batting->HitHandObj = Ui("HitHandObj", *hitButton->gameObject(), {60.f, -60.f}, {60.f, 60.f});
    batting->RunHandObj = Ui("RunHandObj", *runButton->gameObject(), {60.f, -60.f}, {60.f, 60.f});
    batting->HitHandObj->SetActive(false);
    batting->RunHandObj->SetActive(false);

    platform::Button* autoDirection =
        MakeButton("StrokeDirHelpObj", canvas, {-520.f, 150.f}, {200.f, 60.f}, colour::panel, "");
    Bind(*autoDirection, *batting, "OnToggleStrokeDirectionToturial");
    GameObject& switchObject = *autoDirection->gameObject();
    batting->StrokrDirHelpBtnIcon =
        Paint(*Ui("StrokrDirHelpBtnIcon", switchObject, {0.f, 0.f}, {70.f, 34.f}), Color::white, false);
    batting->SwitchONTxt = Label(switchObject, "SwitchONTxt", "ON", {60.f, 0.f}, {50.f, 30.f});
    batting->SwitchOFFTxt = Label(switchObject, "SwitchOFFTxt", "OFF", {-60.f, 0.f}, {50.f, 30.f});
    GameObject* captionBack = Ui("StrokeHelpLblBack", switchObject, {0.f, 43.f}, {200.f, 26.f});
    Paint(*captionBack, colour::panel, false);
    batting->StrokeHelpLblTxt =
        Label(switchObject, "StrokeHelpLblTxt", "AUTO DIRECTION", {0.f, 43.f}, {200.f, 26.f}, 18);
    batting->StrokeDirHelpObj = autoDirection->gameObject();
}

// ---- the HUD, the scoreboard texts and the innings card ----

// ---- the net practice's spotlights and arrows ----

// A dark square with a clear round hole in its middle, `hole` of its side across: scaled down over a control, the
// dark closes in around it. Painted when first drawn.
std::shared_ptr<platform::Sprite> Spotlight(float hole) {
    constexpr int kSide = 512;
    const float radius = hole * kSide / 2.f;
    const auto paint = [radius](std::span<std::uint8_t> rgba) {
        constexpr int kHalf = kSide / 2;
        // A pixel's darkness depends only on how far across and down it lies from the middle: each one of a
        // quarter (and the first row and column, which lie one further out) is worked out once and mirrored.
        const auto put = [&](int x, int y, std::uint8_t alpha) {
            rgba[(static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 4 + 3] = alpha;
        };
        for (int ay = 0; ay <= kHalf; ++ay) {
            for (int ax = 0; ax <= kHalf; ++ax) {
                const float dx = static_cast<float>(ax);
                const float dy = static_cast<float>(ay);
                const float edge = std::clamp((std::sqrt(dx * dx + dy * dy) - radius) / 3.f, 0.f, 1.f);
                const auto alpha = static_cast<std::uint8_t>(170.f * edge);
                put(kHalf - ax, kHalf - ay, alpha);
                if (ax < kHalf) put(kHalf + ax, kHalf - ay, alpha);
                if (ay < kHalf) {
                    put(kHalf - ax, kHalf + ay, alpha);
                    if (ax < kHalf) put(kHalf + ax, kHalf + ay, alpha);
                }
            }
        }
    };
    return platform::Sprite::FromTexture(platform::Texture::Painted(kSide, kSide, paint, "Spotlight"));
}

// A picture of `width` x `height` drawn from its shape: `inside(x, y, grow)` tells whether a point (pixels from the
// top-left) lies in the shape grown by `grow` pixels. The shape is filled with `fill` and outlined 3 pixels deep
// with `outline`.
using Shape = std::function<bool(float, float, float)>;
std::shared_ptr<platform::Sprite> Silhouette(const std::string& name, int width, int height, Shape inside, Color fill,
                                             Color outline) {
    const auto paint = [width, height, inside = std::move(inside), fill, outline](std::span<std::uint8_t> rgba) {
        const auto put = [](std::uint8_t* p, Color c) {
            p[0] = static_cast<std::uint8_t>(c.r * 255.f);
            p[1] = static_cast<std::uint8_t>(c.g * 255.f);
            p[2] = static_cast<std::uint8_t>(c.b * 255.f);
            p[3] = 255;
        };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                if (inside(px, py, -3.f)) {
                    put(p, fill);
                } else if (inside(px, py, 0.f)) {
                    put(p, outline);
                }
            }
        }
    };
    // Rows run from the top of the picture down.
    return platform::Sprite::FromTexture(platform::Texture::Painted(width, height, paint, name));
}

// Whether (x, y) lies in the box (x0, y0)-(x1, y1) with corners rounded by r, grown by `grow`.
bool InRoundedBox(float x, float y, float grow, glm::vec4 box, float r) {
    const float cx = std::clamp(x, box.x + r, box.z - r);
    const float cy = std::clamp(y, box.y + r, box.w - r);
    const float dx = x - cx;
    const float dy = y - cy;
    return dx * dx + dy * dy <= (r + grow) * (r + grow);
}

// A white hand pointing up with its index finger, outlined in dark; its fingertip is the middle of its top edge:
// the finger, the palm with the folded fingers and the thumb.
std::shared_ptr<platform::Sprite> PointingHand() {
    return Silhouette(
        "PointingHand", 64, 96,
        [](float x, float y, float grow) {
            return InRoundedBox(x, y, grow, {24.f, 2.f, 40.f, 60.f}, 8.f) ||
                   InRoundedBox(x, y, grow, {12.f, 40.f, 56.f, 92.f}, 12.f) ||
                   InRoundedBox(x, y, grow, {4.f, 52.f, 20.f, 76.f}, 7.f);
        },
        Color::white, colour::handLine);
}

// A cricket bat standing up: the handle over the blade, willow-coloured and outlined.
std::shared_ptr<platform::Sprite> BatPicture() {
    return Silhouette(
        "Bat", 32, 96,
        [](float x, float y, float grow) {
            return InRoundedBox(x, y, grow, {12.f, 2.f, 20.f, 34.f}, 3.f) ||
                   InRoundedBox(x, y, grow, {4.f, 30.f, 28.f, 94.f}, 6.f);
        },
        colour::willow, colour::handLine);
}

// A white triangle pointing right (or left), tinted by its image.
std::shared_ptr<platform::Sprite> Triangle(bool right) {
    constexpr int kSide = 32;
    const auto paint = [right](std::span<std::uint8_t> rgba) {
        for (int y = 0; y < kSide; ++y) {
            const float half = static_cast<float>(kSide / 2 - std::abs(y - kSide / 2));  // the width at this row
            for (int x = 0; x < kSide; ++x) {
                const float reach = static_cast<float>(right ? x : kSide - 1 - x);
                if (reach > 2.f * half) continue;
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        }
    };
    return platform::Sprite::FromTexture(platform::Texture::Painted(kSide, kSide, paint, "Triangle"));
}

// The hands' moves: each hint's state loops until the next trigger; "Reset" stills them.
constexpr const char* kHandController = R"({
  "parameters": [ { "name": "PMPos", "type": "trigger" }, { "name": "BatsmanPos", "type": "trigger" },
                  { "name": "Press", "type": "trigger" }, { "name": "Reset", "type": "trigger" } ],
  "layers": [ { "name": "Base", "defaultState": "Still", "states": [
    { "name": "Still", "length": 1.0, "loop": true },
    { "name": "PMPos", "length": 1.6, "loop": true },
    { "name": "BatsmanPos", "length": 1.6, "loop": true },
    { "name": "Press", "length": 0.8, "loop": true } ],
    "anyState": [
      { "to": "PMPos", "conditions": [ { "parameter": "PMPos", "mode": "if" } ] },
      { "to": "BatsmanPos", "conditions": [ { "parameter": "BatsmanPos", "mode": "if" } ] },
      { "to": "Press", "conditions": [ { "parameter": "Press", "mode": "if" } ] },
      { "to": "Still", "conditions": [ { "parameter": "Reset", "mode": "if" } ] } ] } ]
})";

// The hint panel: a tab that slides in from the right edge, left of the pause button, with the step's line
// between two arrows and the hint switch.
void BuildHintPanel(GameObject& canvas, InteractiveHelp& help) {
    // The tab's rectangle hangs from the right edge; what it shows stands left of the pause button, so that sliding
    // out by 512 takes all of it off the screen.
    GameObject* tab = Ui("TUTRect", canvas, {0.f, 0.f}, {512.f, 60.f});
    auto* rect = tab->GetComponent<platform::RectTransform>();
    rect->Set({1.f, 0.5f}, {1.f, 0.5f}, {1.f, 0.5f}, {512.f, 300.f}, {512.f, 60.f});
    help.TUTRect = rect;
    GameObject* face = Ui("HintPanel", *tab, {-50.f, 0.f}, {400.f, 56.f});
    help.hintFace = Paint(*face, colour::panel, false);
    const auto arrow = [&](const std::string& name, float x, bool right) {
        platform::Image* image = Paint(*Ui(name, *face, {x, 0.f}, {18.f, 24.f}), colour::slider, false);
        image->sprite = Triangle(right);
        return image;
    };
    help.arrowLeft = arrow("arrowLeft", -182.f, false);
    help.arrowRight = arrow("arrowRight", 72.f, true);
    help.hintTxt = Label(*face, "hintTxt", "", {-55.f, 0.f}, {230.f, 50.f}, 18);
    // The switch has a backing of its own: it stays readable between hints, when the line's backing hides.
    platform::Button* toggle = MakeButton("tutSwitch", *face, {145.f, 0.f}, {100.f, 46.f}, colour::panel, "");
    Bind(*toggle, help, "OnToggleToturial");
    help.tutSwitch = Paint(*Ui("tutSwitchFace", *toggle->gameObject(), {0.f, -8.f}, {60.f, 22.f}), Color::white, false);
    help.tutSwitch->sprite = Picture("HintsOn", 60, 220, 90);
    help.switchOFF = Picture("HintsOff", 120, 120, 120);
    Label(*toggle->gameObject(), "tutSwitchCaption", "HINTS", {0.f, 12.f}, {100.f, 22.f}, 14);
}

// The two hands, each with its fingertip at its anchored position, and the animator that moves them.
void BuildHands(GameObject& canvas, InteractiveHelp& help) {
    const std::shared_ptr<platform::Sprite> hand = PointingHand();
    const auto make = [&](const std::string& name, glm::vec2 at) {
        GameObject* object = Ui(name, canvas, at, {48.f, 72.f});
        auto* rect = object->GetComponent<platform::RectTransform>();
        rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.f}, at, {48.f, 72.f});
        Paint(*object, Color::white, false)->sprite = hand;
        object->SetActive(false);
        return rect;
    };
    help.HandRect = make("HandRect", help.pressAt);
    help.PMHandRect = make("PMHandRect", help.pitchMarkAt);
    auto* animator = canvas.AddComponent<platform::Animator>();
    const auto parsed = platform::AnimatorController::Parse(kHandController, "hands");
    if (parsed.controller) {
        animator->SetController(parsed.controller);
    } else {
        platform::LogError("MatchCanvas", "hand controller: " + parsed.error);
    }
}

void BuildLessonHelp(GameObject& canvas, InteractiveHelp& help) {
    GameObject* dim = Stretched("maskBG", canvas);
    help.maskBG = Paint(*dim, {0.f, 0.f, 0.f, 0.15f}, false);
    // Each spotlight is centred on its control; at scale 1.2 its hole just holds it. Controls of one size share
    // one picture.
    constexpr float kSide = 2600.f;
    const auto spotlight = [&](float radius) { return Spotlight(2.f * radius / (1.2f * kSide)); };
    const auto mask = [&](const std::string& name, glm::vec2 at, const std::shared_ptr<platform::Sprite>& picture) {
        GameObject* object = Ui(name, canvas, at, {kSide, kSide});
        Paint(*object, Color::white, false)->sprite = picture;
        return object->GetComponent<platform::RectTransform>();
    };
    const std::shared_ptr<platform::Sprite> shotButton = spotlight(75.f);
    const std::shared_ptr<platform::Sprite> bigButton = spotlight(130.f);
    help.MaskLoftBtn = mask("MaskLoftBtn", {-540.f, -120.f}, shotButton);
    help.MaskStrokeBtn = mask("MaskStrokeBtn", {-540.f, -230.f}, shotButton);
    help.MaskGroundView = mask("MaskGroundView", {486.f, 130.f}, spotlight(150.f));
    help.MaskHitBtn = mask("MaskHitBtn", {500.f, -220.f}, bigButton);
    help.MaskRunBtn = mask("MaskRunBtn", {500.f, -220.f}, bigButton);
    // The pulsing arrows, each pointing down at its control.
    const auto arrow = [&](const std::string& name, GameObject& parent, glm::vec2 at, const std::string& caption) {
        GameObject* object = Ui(name, parent, at, {150.f, 70.f});
        Label(*object, name + "Caption", caption + "\n\u25BC", {0.f, 0.f}, {150.f, 70.f}, 24)->color = colour::slider;
        object->SetActive(false);
        return object->GetComponent<platform::RectTransform>();
    };
    help.LoftRect = arrow("LoftRect", canvas, {-540.f, -30.f}, "TAP");
    help.StrokeRect = arrow("StrokeRect", canvas, {-440.f, -230.f}, "TAP");
    help.HitRect = arrow("HitRect", canvas, {500.f, -80.f}, "TAP");
    help.RunRect = arrow("RunRect", canvas, {500.f, -80.f}, "TAP");
    help.ChangeFieldRect = arrow("ChangeFieldRect", canvas, {520.f, 40.f}, "FIELD");
    GameObject* map = Ui("DirArea", canvas, {486.f, 240.f}, {10.f, 10.f});
    help.DirRect = arrow("DirRect", *map, {120.f, 0.f}, "AIM");
    BuildHintPanel(canvas, help);
    BuildHands(canvas, help);
}

// ---- the pause screen ----

void BuildPauseScreen(GameObject& canvas, HUDManager& hud) {
    GameObject* root = Stretched("PauseScreenRect", canvas);
    root->SetActive(false);
    hud.PauseScreenRect = root->GetComponent<platform::RectTransform>();
    Paint(*root, {0.f, 0.f, 0.f, 0.55f});
    PauseScreen* pause = root->AddComponent<PauseScreen>();

    GameObject* blue = Ui("BlueStrip", *root, {-PauseScreen::kStripsOut, 230.f}, {1280.f, 90.f});
    Paint(*blue, colour::blueStrip, false);
    Label(*blue, "PauseTitle", "GAME PAUSED", {0.f, 0.f}, {600.f, 80.f}, 44);
    pause->BlueStrip = blue->GetComponent<platform::RectTransform>();
    GameObject* yellow = Ui("YellowStrip", *root, {PauseScreen::kStripsOut, -250.f}, {1280.f, 60.f});
    Paint(*yellow, colour::yellowStrip, false);
    pause->YellowStrip = yellow->GetComponent<platform::RectTransform>();

    GameObject* options = Ui("PauseOptionsObj", *root, {0.f, -10.f}, {560.f, 360.f});
    Paint(*options, colour::card);
    options->transform()->SetLocalScale({0.f, 0.f, 1.f});
    pause->PauseOptionsObj = options;
    const auto option = [&](const std::string& name, const std::string& caption, glm::vec2 at, const char* word) {
        platform::Button* button = MakeButton(name, *options, at, {240.f, 64.f}, colour::button, caption);
        Bind(*button, *pause, "OnPauseOptionSelect", word);
        return button->gameObject();
    };
    pause->ResumeBtn = option("ResumeBtn", "RESUME", {-135.f, 120.f}, "Resume");
    // A server-run match never stops: its "back" returns to the game as resume does.
    pause->BackBtn = option("BackBtn", "BACK", {-135.f, 120.f}, "Resume");
    option("MenuBtn", "MENU", {135.f, 120.f}, "Menu");
    option("QuitBtn", "QUIT", {-135.f, 40.f}, "Quit");
    GameObject* sound = option("SoundBtn", "", {135.f, 40.f}, "sound");
    pause->SoundSprite = {Picture("SoundOn", 60, 220, 90), Picture("SoundOff", 120, 120, 120)};
    pause->SoundIcon = Paint(*Ui("SoundIcon", *sound, {-80.f, 0.f}, {44.f, 44.f}), Color::white, false);
    Label(*sound, "SoundCaption", "SOUND", {30.f, 0.f}, {160.f, 60.f});
    GameObject* challenges = option("BTCBtn", "CHALLENGES", {0.f, -40.f}, "BTC");
    const int mode = static_cast<int>(GS::CurrentMode());
    challenges->SetActive(mode == 2 || mode == 3);

    // The auto-play strip of a practice match: its picture tells whether the batting or the bowling plays itself.
    GameObject* strip = Ui("AutoPlay", *options, {0.f, -130.f}, {520.f, 90.f});
    Paint(*strip, colour::panel, false);
    pause->AutoPlay = strip;
    pause->battingIcon = Picture("AutoBatting", 255, 200, 40);
    pause->bowlingIcon = Picture("AutoBowling", 40, 200, 255);
    pause->autoplayIcon = Paint(*Ui("autoplayIcon", *strip, {-215.f, 0.f}, {70.f, 70.f}), Color::white, false);
    strip->SetActive(false);
    pause->ResumeBtn->SetActive(false);
    pause->BackBtn->SetActive(false);
    const GS* gs = GS::Inst;
    const bool batting = gs && gs->curInningInfo && gs->curInningInfo->isMyBatting;
    Label(*strip, "AutoPlayTip",
          batting ? "Let the rest of your innings bat itself" : "Let the rest of the innings bowl itself", {20.f, 18.f},
          {380.f, 34.f}, 18);
    Bind(*MakeButton("AutoPlayBtn", *strip, {20.f, -18.f}, {220.f, 40.f}, colour::run, "AUTO PLAY"), *pause,
         "OnPauseOptionSelect", "Auto");
}

// ---- the HUD's boxes and pop-ups ----

void BuildHudBoxes(GameObject& canvas, HUDManager& hud) {
    hud.VersionTxt = Label(canvas, "VersionTxt", "", {560.f, -345.f}, {160.f, 24.f}, 14);

    GameObject* maintenance = Ui("MMNTimerBox", canvas, {0.f, 200.f}, {520.f, 60.f});
    Paint(*maintenance, colour::panel, false);
    Label(*maintenance, "MMNTimerCaption", "Maintenance starts in", {-80.f, 0.f}, {320.f, 50.f});
    hud.MMNTimer = Label(*maintenance, "MMNTimer", "", {170.f, 0.f}, {140.f, 50.f}, 26);
    hud.MMNTimerBox = maintenance->GetComponent<platform::RectTransform>();
    maintenance->transform()->SetLocalScale({0.f, 0.f, 1.f});

    GameObject* network = Ui("NwConnectionAlert", canvas, {0.f, 140.f}, {520.f, 50.f});
    Paint(*network, colour::hit, false);
    Label(*network, "NwConnectionTxt", "Your network is slow", {0.f, 0.f}, {500.f, 46.f});
    hud.NwConnectionAlert = network->GetComponent<platform::RectTransform>();
    network->transform()->SetLocalScale({0.f, 0.f, 1.f});

    GameObject* coins = Ui("NotEnoughCoins", canvas, {0.f, 0.f}, {600.f, 260.f});
    Paint(*coins, colour::card);
    Label(*coins, "NotEnoughCoinsTitle", "NOT ENOUGH COINS", {0.f, 80.f}, {560.f, 50.f}, 32);
    hud.NotEnoughCoinsTxt = Label(*coins, "Msg", "", {0.f, 10.f}, {560.f, 80.f});
    platform::Button* close = MakeButton("NotEnoughCoinsOK", *coins, {0.f, -85.f}, {180.f, 60.f}, colour::button, "OK");
    close->onClick.AddListener([object = Handle<GameObject>(coins)] {
        if (object) object->SetActive(false);
    });
    hud.NotEnoughCoinsObj = coins;
    coins->SetActive(false);

    GameObject* login = Stretched("AnotherLogin", canvas);
    Paint(*login, {0.f, 0.f, 0.f, 0.7f});
    Label(*login, "AnotherLoginMsg", "Your account was logged in on another device.", {0.f, 0.f}, {900.f, 60.f}, 28);
    hud.AnotherLoginObj = login;
    login->SetActive(false);

    // The HUD's own copy of the lobby's message box, worded for a friend who is busy; it goes by itself.
    LobbyScene::RegisterMessageBox("BusyFrndAlertHUD", "Busy",
                                   "Your friend is busy. Send request again after some time", false);
    hud.BusyFrndAlertPrefb = platform::Templates::Get("BusyFrndAlertHUD");
}

void BuildHud(GameObject& canvas, HUDManager& hud) {
    hud._canvasGroup = canvas.GetComponent<platform::CanvasGroup>();
    GameObject* pause = Ui("PauseBtnRect", canvas, {580.f, 300.f}, {70.f, 70.f});
    Paint(*pause, colour::panel);
    Bind(*pause->AddComponent<platform::Button>(), hud, "OnOpenPauseScreen");
    Label(*pause, "PauseCaption", "II", {0.f, 0.f}, {70.f, 70.f}, 28);
    hud.PauseBtnRect = pause->GetComponent<platform::RectTransform>();

    GameObject* footer = Ui("FooterTargetRect", canvas, {0.f, -330.f}, {300.f, 40.f});
    hud.FooterTargetRect = footer->GetComponent<platform::RectTransform>();
    hud.TargetTxt = Label(*footer, "TargetTxt", "", {0.f, 0.f}, {300.f, 40.f});
    footer->SetActive(false);

    hud.LoadingInstruction = Label(canvas, "LoadingInstruction", "", {0.f, 120.f}, {900.f, 60.f});
    GameObject* lag = Ui("NtwWarningObj", canvas, {0.f, 250.f}, {300.f, 40.f});
    Label(*lag, "NtwWarningTxt", "SLOW NETWORK", {0.f, 0.f}, {300.f, 40.f});
    hud.NtwWarningObj = lag;
    lag->SetActive(false);

    // The bowler's time of an online ball: a ring filling round a dark dial, over a faint track of the whole time.
    GameObject* ring = Ui("ThrowBallTimer", canvas, {0.f, 300.f}, {80.f, 80.f});
    Paint(*Ui("BallTimerDial", *ring, {0.f, 0.f}, {80.f, 80.f}), Color::white, false)->sprite =
        kit::RingPicture("BallTimerDial", colour::panel, 0.f);
    Paint(*Ui("BallTimerTrack", *ring, {0.f, 0.f}, {80.f, 80.f}), Color::white, false)->sprite =
        kit::RingPicture("BallTimerTrack", {1.f, 1.f, 1.f, 0.25f}, kTimerRingInner);
    platform::Image* ringImage = Paint(*Ui("BallTimerIcon", *ring, {0.f, 0.f}, {80.f, 80.f}), Color::white, false);
    ringImage->sprite = kit::RingPicture("BallTimerRing", Color::white, kTimerRingInner);
    ringImage->type = platform::Image::Type::Filled;
    hud.BallTimerIcon = ringImage;
    hud.ThrowBallTimer = ring;
    ring->SetActive(false);

    platform::Button* skip =
        MakeButton("SkipTutorialObj", canvas, {560.f, 300.f}, {160.f, 60.f}, colour::button, "SKIP");
    Bind(*skip, hud, "SkipTutorial");
    hud.SkipTutorialObj = skip->gameObject();
    skip->gameObject()->SetActive(false);

    GameObject* done = Stretched("YouAreDone", canvas);
    Paint(*done, {0.f, 0.f, 0.f, 0.6f});
    GameObject* doneBox = Ui("YouAreDoneBox", *done, {0.f, 0.f}, {620.f, 320.f});
    Paint(*doneBox, colour::panel);
    Label(*doneBox, "YouAreDoneTitle", "WELL DONE!", {0.f, 90.f}, {560.f, 60.f}, 40);
    Label(*doneBox, "YouAreDoneMsg", "You are done with the net practice.\nNow play a real match!", {0.f, 10.f},
          {560.f, 100.f});
    YouAreDone* doneOk = done->AddComponent<YouAreDone>();
    Bind(*MakeButton("OK", *doneBox, {0.f, -100.f}, {200.f, 64.f}, colour::button, "OK"), *doneOk, "OnOK");
    hud.YouAreDoneObj = done;
    done->SetActive(false);
}

// Over everything else of the HUD: the boxes, the pause screen and the exit box it opens.
void BuildOverlays(GameObject& canvas, HUDManager& hud) {
    BuildHudBoxes(canvas, hud);
    BuildPauseScreen(canvas, hud);
    // The exit box opens over the pause screen.
    GameObject* box = Ui("AlertBoxObj", canvas, {0.f, 0.f}, {600.f, 300.f});
    Paint(*box, colour::card);
    hud.ExitAlertMsg = Label(*box, "ExitAlertMsg", "", {0.f, 60.f}, {560.f, 120.f});
    Bind(*MakeButton("OK", *box, {-120.f, -90.f}, {160.f, 60.f}, colour::button, "OK"), hud, "OnClickAlertBtn", "OK");
    Bind(*MakeButton("Cancle", *box, {120.f, -90.f}, {160.f, 60.f}, colour::button, "CANCEL"), hud, "OnClickAlertBtn",
         "Cancle");
    box->transform()->SetLocalScale({0.f, 0.f, 1.f});
    hud.AlertBoxObj = box;
}

// A speed or six label of a scoreboard and the parent it rises with: anchored on its parent's edge (`anchorY`
// 0 bottom, 1 top) by the point `pivotY` of its own height, starting at `y`.
struct RisingLabelDef {
    float anchorY = 0.f;
    float pivotY = 1.f;
    float y = 0.f;
    glm::vec2 size{420.f, 70.f};
    int fontSize = 26;
};

void RisingLabelParts(GameObject& holder, const std::string& name, float x, const RisingLabelDef& def,
                      Handle<platform::RectTransform>& parentSlot, Handle<platform::Text>& textSlot) {
    GameObject* parent = Ui(name + "Parent", holder, {x, 0.f}, def.size);
    auto* rect = parent->GetComponent<platform::RectTransform>();
    rect->Set({0.5f, def.anchorY}, {0.5f, def.anchorY}, {0.5f, def.pivotY}, {x, def.y}, def.size);
    parentSlot = rect;
    textSlot = Label(*parent, name, "", {0.f, 0.f}, def.size, def.fontSize);
}

// One ball label of an over's strip: a light tile whose first child carries the text.
platform::Template BallLabelTemplate(const std::string& name, glm::vec2 size, int fontSize) {
    return platform::Templates::Register(name, [size, fontSize](GameObject& root) {
        root.AddComponent<platform::RectTransform>()->sizeDelta = size;
        Paint(root, colour::ballLabel, false);
        Label(root, "OverBallTxt", "", {0.f, 0.f}, size, fontSize)->color = colour::ink;
    });
}

void BuildScoreTexts(GameObject& canvas) {
    ScoreBoard* board = Find<ScoreBoard>("ScoreBoard");
    if (!board) return;
    GameObject* panel = Ui("ScoreBoardPanel", canvas, {-420.f, 0.f}, {420.f, 110.f});
    // The footer hangs from the top edge; the board puts it in or out of view by the mode.
    auto* footer = panel->GetComponent<platform::RectTransform>();
    footer->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 0.5f}, {-420.f, ScoreBoard::kFooterShown}, {420.f, 110.f});
    board->footerRect = footer;
    // A dark band under the texts, so that they read over the sky and the stands alike.
    Paint(*panel, colour::panel, false);
    board->battingTeamTitleTxt = Label(*panel, "battingTeamTitleTxt", "", {0.f, 35.f}, {420.f, 34.f});
    board->scoreTxt = Label(*panel, "scoreTxt", "0/0", {-100.f, 0.f}, {180.f, 34.f}, 28);
    board->overTxt = Label(*panel, "overTxt", "0.0", {100.f, 0.f}, {180.f, 34.f});
    board->targetTxt = Label(*panel, "targetTxt", "", {0.f, -35.f}, {420.f, 30.f});
    board->PlaceFooter();

    // The over's ball labels, to the right of the footer.
    GameObject* strip = Ui("OverBallParent", *panel, {470.f, -20.f}, {ScoreBoard::kBallLabelStep * 10.f, 44.f});
    board->OverBallParent = strip->GetComponent<platform::RectTransform>();
    board->OverBallPrefb = BallLabelTemplate("OverBall", {46.f, 40.f}, 20);

    // The speed and six labels rise from behind the bottom edge, either side of the timing bar and clear of the
    // timing word at its ends.
    const RisingLabelDef under{.y = ScoreBoard::kLabelsDown, .size = {420.f, 70.f}, .fontSize = 26};
    RisingLabelParts(canvas, "ballSpeedTxt", -400.f, under, board->BowlSpeedParent, board->ballSpeedTxt);
    RisingLabelParts(canvas, "SixDistTxt", 400.f, under, board->SixDistParent, board->SixDistTxt);
}

// ---- the real-time challenge's two-sided board ----

// One player's half of the board: picture, name, score, overs and the over's strip, on a button that the board
// makes non-interactable once that innings is complete.
struct ChallengeSide {
    platform::Button* button = nullptr;
    platform::Handle<IMGLoader> picture;
    platform::Text* name = nullptr;
    platform::Text* score = nullptr;
    platform::Text* overs = nullptr;
    platform::RectTransform* strip = nullptr;
};

ChallengeSide BuildChallengeSide(GameObject& board, const std::string& name, float x) {
    ChallengeSide side;
    side.button = MakeButton(name, board, {x, 0.f}, {ScoreboardChallenge::kBallLabelStep * 10.f + 10.f, 150.f},
                             colour::panel, "");
    GameObject& root = *side.button->gameObject();
    GameObject* picture = Ui(name + "Pic", root, {-105.f, 42.f}, {48.f, 48.f});
    auto* image = Paint(*picture, Color::white, false);
    image->sprite = Picture("player", 120, 140, 170);
    auto* loader = picture->AddComponent<IMGLoader>();
    loader->icon = image;
    side.picture = loader;
    side.name = kit::Label(root, {.name = name + "Name",
                                  .at = {30.f, 42.f},
                                  .size = {200.f, 34.f},
                                  .fontSize = 20,
                                  .alignment = platform::TextAnchor::MiddleLeft});
    side.score = Label(root, name + "Score", "0/0", {-70.f, -2.f}, {120.f, 40.f}, 28);
    side.overs = Label(root, name + "Over", "", {60.f, -2.f}, {150.f, 34.f}, 16);
    GameObject* strip = Ui(name + "Balls", root, {0.f, -48.f}, {ScoreboardChallenge::kBallLabelStep * 10.f, 26.f});
    side.strip = strip->GetComponent<platform::RectTransform>();
    return side;
}

// Standing at the bottom of the screen, between the shot buttons and the Hit button and either side of the
// timing bar; out of view below the bottom edge in every mode but the real-time challenge.
void BuildChallengeBoard(GameObject& canvas) {
    GameObject* root = Ui("ScoreboardChallenge", canvas, {0.f, 0.f}, {820.f, 150.f});
    root->GetComponent<platform::RectTransform>()->Set({0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.5f},
                                                       {0.f, ScoreboardChallenge::kHiddenY}, {820.f, 150.f});
    auto* board = root->AddComponent<ScoreboardChallenge>();
    const ChallengeSide user = BuildChallengeSide(*root, "UserSide", -275.f);
    const ChallengeSide opp = BuildChallengeSide(*root, "OppSide", 275.f);
    board->userSide = user.button;
    board->oppSide = opp.button;
    board->UserPic = user.picture;
    board->OppPic = opp.picture;
    board->UserName = user.name;
    board->OppName = opp.name;
    board->UserScore = user.score;
    board->OppScore = opp.score;
    board->UserOver = user.overs;
    board->OppOver = opp.overs;
    board->userballparent = user.strip;
    board->oppballparent = opp.strip;
    board->OverBallPrefb = BallLabelTemplate("ChallengeOverBall", {24.f, 24.f}, 14);

    // The speed label rises from the board's top edge over the local player's side, the six label over the middle.
    const RisingLabelDef above{.anchorY = 1.f, .pivotY = 0.f, .size = {260.f, 34.f}, .fontSize = 16};
    RisingLabelParts(*root, "ChallengeSpeedTxt", -275.f, above, board->BowlSpeedParent, board->ballSpeedTxt);
    RisingLabelParts(*root, "ChallengeSixTxt", 0.f, above, board->SixDistParent, board->SixDistTxt);

    GameObject* popup = Ui("waitingPopup", *root, {0.f, 260.f}, {460.f, 110.f});
    Paint(*popup, colour::card, false);
    board->waitingPopupTxt = Label(*popup, "waitingPopupTxt", "", {0.f, 0.f}, {440.f, 100.f}, 26);
    board->waitingPopup = popup->GetComponent<platform::RectTransform>();
    popup->transform()->SetLocalScale({0.f, 0.f, 1.f});
}

// ---- the banners ----

// A banner picture: its name is the word written on it, and its length the slot's width.
std::shared_ptr<platform::Sprite> BannerPicture(const std::string& name, Color color) {
    auto texture = platform::Texture::Solid(8, 8, static_cast<std::uint8_t>(color.r * 255.f),
                                            static_cast<std::uint8_t>(color.g * 255.f),
                                            static_cast<std::uint8_t>(color.b * 255.f), 255, name);
    return platform::Sprite::Create(texture, {0.f, 0.f, 8.f, 8.f}, {0.5f, 0.5f}, name);
}

void BuildBanner(GameObject& canvas) {
    HighLightEffect* banner = Find<HighLightEffect>("ScoreBoard");
    if (!banner) return;
    GameObject* root = Stretched("HighLightEffect", canvas);
    banner->BlueStripsObj = Ui("BlueStripsObj", *root, {-HighLightEffect::kStripsAway, 40.f}, {1280.f, 150.f});
    Paint(*banner->BlueStripsObj, colour::blueStrip, false);
    banner->YellowStripsObj = Ui("YellowStripsObj", *root, {HighLightEffect::kStripsAway, -60.f}, {1280.f, 70.f});
    Paint(*banner->YellowStripsObj, colour::yellowStrip, false);
    GameObject* pictures = Ui("ParentObj", *root, {0.f, 0.f}, {10.f, 10.f});
    pictures->transform()->SetLocalScale({0.f, 0.f, 0.f});
    banner->ParentObj = pictures;
    const auto slot = [&](const std::string& name, platform::Handle<platform::Text>& caption, int fontSize) {
        GameObject* object = Ui(name, *pictures, {0.f, 0.f}, {400.f, 200.f});
        Paint(*object, Color::white, false);
        caption = Label(*object, name + "Caption", "", {0.f, 0.f}, {400.f, 200.f}, fontSize);
        caption->rectTransform()->Stretch();
        caption->color = colour::ink;
        return object;
    };
    banner->RunIconObj = slot("RunIconObj", banner->RunCaption, 120);
    banner->ExtraIconObj = slot("ExtraIconObj", banner->ExtraCaption, 72);
    banner->Four = BannerPicture("FOUR", {1.f, 0.75f, 0.1f, 1.f});
    banner->Six = BannerPicture("SIX", {1.f, 0.45f, 0.1f, 1.f});
    banner->Wide = BannerPicture("WIDE", {0.6f, 0.85f, 1.f, 1.f});
    banner->NB = BannerPicture("NO BALL", {0.6f, 0.85f, 1.f, 1.f});
    banner->Wicket = BannerPicture("WICKET", {1.f, 0.35f, 0.3f, 1.f});
    banner->Caught = BannerPicture("CAUGHT", {1.f, 0.35f, 0.3f, 1.f});
    banner->HatTrick = BannerPicture("HAT-TRICK", {1.f, 0.85f, 0.2f, 1.f});
    banner->Over = BannerPicture("OVER", {0.85f, 0.85f, 0.85f, 1.f});
    banner->TimeOut = BannerPicture("TIME OUT", {1.f, 0.6f, 0.2f, 1.f});
    banner->YouWon = BannerPicture("YOU WON", {0.4f, 0.9f, 0.4f, 1.f});
    banner->YouLost = BannerPicture("YOU LOST", {0.8f, 0.8f, 0.8f, 1.f});
    banner->TakeSlots();
}

// A card that closes the match: an opaque face on a dark backdrop over the whole screen, so that whatever the HUD
// and the winner banner leave beneath it stays hidden, and every touch that misses its buttons is taken.
GameObject* CoveringCard(GameObject& canvas, const std::string& name, glm::vec2 size) {
    GameObject* root = Ui(name, canvas, {0.f, 0.f}, size);
    Paint(*Ui(name + "Backdrop", *root, {0.f, 0.f}, {4000.f, 4000.f}), colour::backdrop);
    Paint(*Ui(name + "Face", *root, {0.f, 0.f}, size), colour::solidCard, false);
    return root;
}

InningUI InningCard(GameObject& parent, const std::string& name, glm::vec2 at) {
    GameObject* card = Ui(name, parent, at, {300.f, 220.f});
    Paint(*card, colour::panel, false);
    InningUI ui;
    GameObject* picture = Ui("Picture", *card, {-110.f, 70.f}, {56.f, 56.f});
    auto* image = Paint(*picture, Color::white, false);
    image->sprite = Picture("player", 120, 140, 170);
    auto* loader = picture->AddComponent<IMGLoader>();
    loader->icon = image;
    ui.loader = loader;
    ui.Name = Label(*card, "Name", "", {30.f, 70.f}, {220.f, 40.f});
    ui.Score = Label(*card, "Score", "0/0", {0.f, 20.f}, {280.f, 40.f}, 30);
    ui.RR = Label(*card, "RR", "RR 0", {0.f, -30.f}, {280.f, 34.f});
    ui.Over = Label(*card, "Over", "0.0", {0.f, -70.f}, {280.f, 34.f});
    // The rematch speech bubble over the card.
    GameObject* bubble = Ui("RematchMsgObj", *card, {0.f, 140.f}, {260.f, 44.f});
    Paint(*bubble, Color::white, false);
    ui.RematchMsg = Label(*bubble, "RematchMsg", "", {0.f, 0.f}, {250.f, 40.f}, 20);
    ui.RematchMsg->color = colour::ink;
    ui.RematchMsgObj = bubble;
    return ui;
}

void BuildResultCard(GameObject& canvas) {
    // The card comes up when the match's cameras are off.
    GameObject* root = CoveringCard(canvas, "GameResult", {900.f, 560.f});
    GameResult* result = root->AddComponent<GameResult>();
    result->_trans = root->GetComponent<platform::RectTransform>();
    result->WinTitle = Label(*root, "WinTitle", "", {0.f, 220.f}, {500.f, 60.f}, 40);
    result->TitleRect = result->WinTitle->rectTransform();
    result->Windetail = Label(*root, "Windetail", "", {0.f, 160.f}, {800.f, 50.f});
    result->DetailRect = result->Windetail->rectTransform();
    result->SecInnMsg = Label(*root, "SecInnMsg", "", {0.f, -230.f}, {700.f, 40.f});
    result->UserUI = InningCard(*root, "UserUI", {-200.f, -20.f});
    result->OPPUI = InningCard(*root, "OPPUI", {200.f, -20.f});
    result->UserRect = result->UserUI.Score->rectTransform()->parentRect();
    result->OppRect = result->OPPUI.Score->rectTransform()->parentRect();

    // The opponent's tag beside his card, my own time-out marker beside mine.
    GameObject* tag = Ui("OppLeftLBLObj", *root, {330.f, 80.f}, {150.f, 44.f});
    Paint(*tag, colour::hit, false);
    result->OppLeftLBLTxt = Label(*tag, "OppLeftLBL", "", {0.f, 0.f}, {150.f, 44.f});
    result->OppLeftLBLObj = tag;
    GameObject* timeout = Ui("UserTimeoutObj", *root, {-330.f, 80.f}, {150.f, 44.f});
    Paint(*timeout, colour::hit, false);
    Label(*timeout, "UserTimeoutTxt", "TIME OUT", {0.f, 0.f}, {150.f, 44.f});
    result->UserTimeoutObj = timeout;

    // The buttons stand on the card's bottom edge: Home, then Rematch (live) or Replay (the other modes) beside it;
    // the results move Home to the middle when it stands alone. Add friend sits in the top corner.
    const auto button = [&](const std::string& name, float x, Color color, const std::string& caption) {
        platform::Button* made = MakeButton(name, *root, {x, 0.f}, {200.f, 60.f}, color, caption);
        made->gameObject()->GetComponent<platform::RectTransform>()->Set({0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.5f},
                                                                         {x, 100.f}, {200.f, 60.f});
        return made;
    };
    platform::Button* home = button("BtnHome", 0.f, colour::button, "HOME");
    Bind(*home, *result, "OnHomeBtnClick");
    home->interactable = false;
    result->BtnHome = home;
    ReMatch* rematch = root->AddComponent<ReMatch>();
    platform::Button* again = button("BtnUserRematch", 250.f, colour::button, "REMATCH");
    Bind(*again, *rematch, "OnReplay");
    again->interactable = false;
    result->BtnUserRematch = again;
    platform::Button* replay = button("BtnRePlay", 250.f, colour::run, "REPLAY");
    Bind(*replay, *rematch, "OnReplay");
    replay->interactable = false;
    result->BtnRePlay = replay;
    platform::Button* fresh = button("BtnNewMatch", 250.f, colour::button, "NEW MATCH");
    Bind(*fresh, *result, "OnNewMatchBtnClick");
    fresh->gameObject()->SetActive(false);
    result->BtnNewMatch = fresh;
    platform::Button* friendButton =
        MakeButton("buddiesBtn", *root, {350.f, 235.f}, {170.f, 50.f}, colour::button, "ADD FRIEND");
    Bind(*friendButton, *result, "OnAddFrndBtnClick");
    result->buddiesBtn = friendButton;

    // The bats of the collect animation fly over everything else of the card.
    GameObject* bats = Ui("batCutAnimParent", *root, {0.f, 0.f}, {900.f, 560.f});
    result->batCutAnimParent = bats->GetComponent<platform::RectTransform>();
    const std::shared_ptr<platform::Sprite> bat = BatPicture();
    result->BatPrefb = platform::Templates::Register("BatPrefb", [bat](GameObject& icon) {
        icon.AddComponent<platform::RectTransform>()->sizeDelta = {40.f, 120.f};
        Paint(icon, Color::white, false)->sprite = bat;
    });
}

// ---- the endless card ----

void BuildEndlessCard(GameObject& canvas) {
    EndlessResult* card = Find<EndlessResult>("ScoreBoard");
    if (!card) return;
    GameObject* root = CoveringCard(canvas, "EndlessResult", {800.f, 520.f});
    root->transform()->SetLocalScale({0.f, 0.f, 1.f});
    card->cardRect = root->GetComponent<platform::RectTransform>();
    card->TitleTxt = Label(*root, "TitleTxt", "", {0.f, 200.f}, {700.f, 60.f}, 40);
    card->DetailTxt = Label(*root, "DetailTxt", "", {0.f, 145.f}, {700.f, 44.f}, 26);
    GameObject* detail = Ui("userDetailRect", *root, {0.f, -10.f}, {420.f, 220.f});
    Paint(*detail, colour::panel, false);
    detail->transform()->SetLocalScale({0.f, 0.f, 1.f});
    card->userDetailRect = detail->GetComponent<platform::RectTransform>();
    card->NameTxt = Label(*detail, "NameTxt", "", {0.f, 75.f}, {400.f, 40.f});
    card->ScoreTxt = Label(*detail, "ScoreTxt", "", {0.f, 25.f}, {400.f, 50.f}, 36);
    card->RRTxt = Label(*detail, "RRTxt", "", {0.f, -30.f}, {400.f, 34.f});
    card->OverTxt = Label(*detail, "OverTxt", "", {0.f, -75.f}, {400.f, 34.f});
    platform::Button* home = MakeButton("HomeBtn", *root, {-130.f, -200.f}, {200.f, 60.f}, colour::button, "HOME");
    Bind(*home, *card, "OnButtonClick", "Home");
    card->HomeBtn = home;
    platform::Button* replay = MakeButton("ReplayBtn", *root, {130.f, -200.f}, {200.f, 60.f}, colour::run, "REPLAY");
    Bind(*replay, *card, "OnButtonClick", "Replay");
    card->ReplayBtn = replay;
}

// ---- the head-to-head card before the first ball ----

// One player's half of the card: picture, name and his figures, each under its caption.
UIOverviewInfo OverviewSide(GameObject& card, const std::string& name, float x, platform::Handle<IMGLoader>& icon) {
    GameObject* side = Ui(name, card, {x, 0.f}, {400.f, 500.f});
    Paint(*side, colour::panel, false);
    GameObject* picture = Ui("Icon", *side, {0.f, 185.f}, {100.f, 100.f});
    auto* image = Paint(*picture, Color::white, false);
    image->sprite = Picture("player", 120, 140, 170);
    auto* loader = picture->AddComponent<IMGLoader>();
    loader->icon = image;
    icon = loader;
    UIOverviewInfo info;
    info.Name = Label(*side, "Name", "", {0.f, 110.f}, {380.f, 40.f}, 28);
    const std::array<std::pair<const char*, platform::Handle<platform::Text>*>, 7> rows{{
        {"RUNS", &info.RunTxt},
        {"WICKETS", &info.WicketTxt},
        {"BAT AVG", &info.BatAvgTxt},
        {"BOWL ECO", &info.BowEchoTxt},
        {"SIXES, FOURS", &info.SixTxt},
        {"MATCHES", &info.FourTxt},
        {"WIN CHANCE", &info.WinProbTxt},
    }};
    float y = 65.f;
    for (const auto& [caption, slot] : rows) {
        Label(*side, std::string(caption) + "Caption", caption, {-90.f, y}, {190.f, 34.f}, 20);
        *slot = Label(*side, std::string(caption) + "Value", "", {100.f, y}, {170.f, 34.f}, 22);
        y -= 42.f;
    }
    return info;
}

// The card lies over the opening fly-in, above the HUD (still transparent then); the HUD wakes it at a fresh
// match.
void BuildOverview(HUDManager& hud) {
    GameObject* canvas = kit::Canvas({.name = "OverView", .sortingOrder = 11, .group = true});
    auto* group = canvas->GetComponent<platform::CanvasGroup>();
    group->alpha = 0.f;
    // It has no buttons: touches go through it to the match.
    group->blocksRaycasts = false;
    canvas->SetActive(false);
    GameObject* card = Ui("Card", *canvas, {0.f, 0.f}, {900.f, 560.f});
    Paint(*card, colour::card, false);
    auto* overview = canvas->AddComponent<OverView>();
    overview->PlayerInfo = OverviewSide(*card, "Player", -225.f, overview->PlayerIcon);
    overview->OppInfo = OverviewSide(*card, "Opponent", 225.f, overview->OppIcon);
    Label(*card, "Versus", "VS", {0.f, 185.f}, {60.f, 50.f}, 34);
    hud.OverViewObj = canvas;
}

// ---- the mini-map ----

void BuildGroundView(std::vector<Handle<platform::Transform>> fielders, bool myBatting) {
    GameObject* root = kit::Object({.name = "GroundView", .position = {0.f, kMapDepth, 0.f}});
    GroundView* map = root->AddComponent<GroundView>();
    map->_tranPlayers = std::move(fielders);

    for (int layer = 0; layer < platform::Physics::kLayerCount; ++layer) {
        platform::Physics::IgnoreLayerCollision(kMapLayer, layer);
    }
    GameObject* surface = kit::Object({.name = "GroundMap",
                                       .parent = root->transform(),
                                       .scale = {2.f * kMapRadius / 10.f, 1.f, 2.f * kMapRadius / 10.f},
                                       .layer = kMapLayer});
    map->RendGroundMap = kit::Paint(*surface, platform::PrimitiveKind::Plane, colour::map);
    kit::Box(*surface, {.size = {10.f, 0.2f, 10.f}, .trigger = true});

    // The pointer stands where the striker does, so that its forward is the shot's direction.
    GameObject* pointer =
        kit::Object({.name = "RegionPointer", .parent = root->transform(), .position = {0.f, 1.f, -20.f}});
    map->rendDirectionPointer = kit::Mesh(*pointer, {.name = "DirectionPointer",
                                                     .position = {0.f, 0.f, 30.f},
                                                     .scale = {2.f, 0.2f, 60.f},
                                                     .color = colour::pointer});
    map->regionPointer = pointer->transform();

    platform::MeshRenderer* tilt = kit::Mesh(*root, {.name = "Tilt",
                                                     .kind = platform::PrimitiveKind::Plane,
                                                     .position = {0.f, 2.f, 0.f},
                                                     .scale = {2.f * kMapRadius / 10.f, 1.f, 2.f * kMapRadius / 10.f},
                                                     .color = {0.f, 0.f, 0.f, 0.5f}});
    GameObject* cover = tilt->gameObject();
    map->Tilt = cover;
    cover->SetActive(myBatting);

    for (const char* area : {"AreaHighlighterLoft", "AreaHighlighterStroke"}) {
        GameObject* zone = kit::Mesh(*root, {.name = area,
                                             .kind = platform::PrimitiveKind::Plane,
                                             .position = {0.f, 0.5f, 60.f},
                                             .scale = {6.f, 1.f, 6.f},
                                             .color = {1.f, 1.f, 0.f, 0.4f}})
                               ->gameObject();
        zone->SetActive(false);
        (std::string(area) == "AreaHighlighterLoft" ? map->AreaHighlighterLoft : map->AreaHighlighterStroke) = zone;
    }

    map->BallDot = kit::Mesh(*root, {.name = "BallDot",
                                     .kind = platform::PrimitiveKind::Sphere,
                                     .position = {0.f, 1.5f, 0.f},
                                     .scale = {3.f, 3.f, 3.f},
                                     .color = colour::dot});
    map->BallDot->SetEnabled(false);

    GameObject* camObject = kit::Object({.name = "GroundMapCam",
                                         .parent = root->transform(),
                                         .position = {0.f, 100.f, 0.f},
                                         .rotation = {90.f, 0.f, 0.f}});
    auto* cam = camObject->AddComponent<platform::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = kMapRadius;
    cam->depth = 2.1f;
    // Under the pause button, above the buttons of the right-hand side.
    cam->rect = {0.78f, 0.5f, 0.2f, 0.36f};
    map->cam = cam;
}

// ---- the cameras ----

void WireCameras() {
    constexpr std::array<CameraTAG, 7> plain{CameraTAG::PITCHCAM, CameraTAG::UMPIRE,    CameraTAG::ENTRYOUT,
                                             CameraTAG::BATSMAN,  CameraTAG::WININGCAM, CameraTAG::WINCAM1,
                                             CameraTAG::LED};
    for (const CameraTAG tag : plain) {
        if (GameObject* object = GameObject::Find(std::string(EnumName(tag)))) object->AddComponent<CameraSetter>();
    }
    GameObject* scoreCam = GameObject::Find("SCORECAM");
    if (scoreCam) scoreCam->AddComponent<GroundCamera>();

    CameraMovements* director = Find<CameraMovements>("CameraDirector");
    if (!director) return;
    director->FieldersEntry = platform::Templates::Get("FieldersEntry");
    director->BatsManEntry = platform::Templates::Get("BatsManEntry");
    if (GameObject* pitchCam = GameObject::Find("PITCHCAM")) director->bowlingCamVP = pitchCam->transform();
    if (scoreCam) {
        auto* moves = scoreCam->AddComponent<platform::Animator>();
        const auto parsed = platform::AnimatorController::Parse(kGroundCamController, "groundcam");
        if (parsed.controller) {
            moves->SetController(parsed.controller);
        } else {
            platform::LogError("MatchCanvas", "ground camera controller: " + parsed.error);
        }
        director->grounCamAnimator = moves;
    }
}

}  // namespace

void Register() {
    BattingController::RegisterMethods();
    BowlingController::RegisterMethods();
    CameraMovements::RegisterMethods();
    EndlessResult::RegisterMethods();
    GameResult::RegisterMethods();
    GroundView::RegisterMethods();
    HUDManager::RegisterMethods();
    ScoreBoard::RegisterMethods();
    HighLightEffect::RegisterMethods();
    InteractiveHelp::RegisterMethods();
    PauseScreen::RegisterMethods();
    StartUpTutorial::RegisterMethods();
    YouAreDone::RegisterMethods();
    ReMatch::RegisterMethods();
}

void Build(std::vector<Handle<platform::Transform>> fielders) {
    const GS* gs = GS::Inst;
    const bool myBatting = gs && gs->curInningInfo && gs->curInningInfo->isMyBatting;

    GameObject* canvas = kit::Canvas({.name = "MatchCanvas", .group = true});
    // The HUD starts transparent and fades in once the match is set up.
    canvas->GetComponent<platform::CanvasGroup>()->alpha = 0.f;
    // The two touch areas lie under every button; only the side the local player plays takes touches.
    GameObject* bowlingArea = Stretched("BowlingArea", *canvas);
    Paint(*bowlingArea, colour::clear, !myBatting);
    BowlingController* bowling = bowlingArea->AddComponent<BowlingController>();
    GameObject* battingArea = Stretched("BattingArea", *canvas);
    Paint(*battingArea, colour::clear, myBatting);
    BattingController* batting = battingArea->AddComponent<BattingController>();
    BuildBowling(*canvas, bowling);
    BuildBatting(*canvas, batting);
    HUDManager* hud = canvas->AddComponent<HUDManager>();
    BuildHud(*canvas, *hud);
    BuildScoreTexts(*canvas);
    BuildChallengeBoard(*canvas);
    // The lesson's spotlights darken the controls around the one asked for.
    BuildLessonHelp(*canvas, *canvas->AddComponent<InteractiveHelp>());
    // The winner banner stays up under the cards that follow it.
    BuildBanner(*canvas);
    BuildResultCard(*canvas);
    BuildEndlessCard(*canvas);
    BuildOverlays(*canvas, *hud);

    GameObject* fade = kit::Canvas({.name = "FadeCanvas", .sortingOrder = 10});
    // The tint starts clear: the opening fly-in darkens it once, between the walk-out and the walk-in.
    hud->Tilt = Paint(*Stretched("Tilt", *fade), {0.f, 0.f, 0.f, 0.f}, false);
    BuildOverview(*hud);

    BuildGroundView(std::move(fielders), myBatting);

    GameObject* runCam = kit::Object({.name = "RunCam", .position = {0.f, 6.f, -30.f}});
    auto* camera = runCam->AddComponent<platform::Camera>();
    camera->SetEnabled(false);
    // Behind the running batsman and above him, looking at the ball (the follower's own height would put it under
    // the ground).
    auto* follow = runCam->AddComponent<SmoodhFollow>();
    follow->height = 3.5f;
    follow->dist = 7.f;
    batting->RunCam = camera;

    WireCameras();
}

}  // namespace MatchCanvas
