#include "scenes/MatchCanvas.h"

#include <array>
#include <memory>
#include <string>

#include "core/Enumerations.h"
#include "core/GS.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/CameraSetter.h"
#include "match/ui/GameResult.h"
#include "match/ui/GroundCamera.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/ReMatch.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/SmoodhFollow.h"
#include "match/ui/StartUpTutorial.h"
#include "match/ui/YouAreDone.h"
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

    GameObject* sliderPanel = Ui("ForceSliderObj", canvas, {-560.f, 0.f}, {60.f, 360.f});
    Paint(*sliderPanel, colour::panel, false);
    GameObject* fill = Ui("forceSlider", *sliderPanel, {0.f, 0.f}, {40.f, 340.f});
    platform::Image* slider = Paint(*fill, colour::slider, false);
    slider->type = platform::Image::Type::Filled;
    slider->fillMethod = platform::Image::FillMethod::Vertical;
    slider->SetFillAmount(0.f);
    bowling->forceSlider = slider;
    bowling->ForceSliderObj = sliderPanel;
    sliderPanel->SetActive(false);

    GameObject* arrows = Ui("SwingTypObj", canvas, {0.f, -280.f}, {520.f, 80.f});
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

    GameObject* bar = Ui("TimingBar", canvas, {0.f, -300.f}, {260.f, 24.f});
    Paint(*bar, colour::panel, false);
    GameObject* marker = Ui("ShotTimingIcon", *bar, {0.f, 0.f}, {16.f, 30.f});
    batting->ShotTimingIcon = Paint(*marker, Color::white, false);
    GameObject* wordBox = Ui("ShotTimingLblRect", *bar, {0.f, 34.f}, {140.f, 36.f});
    batting->ShotTimingLblRect = wordBox->GetComponent<platform::RectTransform>();
    batting->ShotTimingTxt = Label(*wordBox, "ShotTimingTxt", "", {0.f, 0.f}, {140.f, 36.f});
    batting->TimingBar = bar;

    // The shot types: the icon shows the choice, the caption under it names it.
    platform::Button* loft = MakeButton("LoftBtn", canvas, {-540.f, -120.f}, {110.f, 90.f}, Color::white, "");
    Bind(*loft, *batting, "OnSelectShotType", "L");
    batting->LoftIcon = Paint(*Ui("LoftIcon", *loft->gameObject(), {0.f, 10.f}, {90.f, 50.f}), Color::white, false);
    Label(*loft->gameObject(), "LoftBtnCaption", "LOFT", {0.f, 10.f}, {110.f, 40.f})->color = colour::ink;
    platform::Button* stroke = MakeButton("StrokeBtn", canvas, {-540.f, -230.f}, {110.f, 90.f}, Color::white, "");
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

    GameObject* ring = Ui("ThrowBallTimer", canvas, {0.f, 300.f}, {80.f, 80.f});
    platform::Image* ringImage = Paint(*Ui("BallTimerIcon", *ring, {0.f, 0.f}, {80.f, 80.f}), Color::white, false);
    ringImage->type = platform::Image::Type::Filled;
    hud.BallTimerIcon = ringImage;
    hud.ThrowBallTimer = ring;
    ring->SetActive(false);

    GameObject* box = Ui("AlertBoxObj", canvas, {0.f, 0.f}, {600.f, 300.f});
    Paint(*box, colour::panel);
    hud.ExitAlertMsg = Label(*box, "ExitAlertMsg", "", {0.f, 60.f}, {560.f, 120.f});
    Bind(*MakeButton("OK", *box, {-120.f, -90.f}, {160.f, 60.f}, colour::button, "OK"), hud, "OnClickAlertBtn", "OK");
    Bind(*MakeButton("Cancle", *box, {120.f, -90.f}, {160.f, 60.f}, colour::button, "CANCEL"), hud, "OnClickAlertBtn",
         "Cancle");
    box->transform()->SetLocalScale({0.f, 0.f, 1.f});
    hud.AlertBoxObj = box;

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

    GameObject* pauseScreen = Stretched("PauseScreenRect", canvas);
    hud.PauseScreenRect = pauseScreen->GetComponent<platform::RectTransform>();
    pauseScreen->SetActive(false);
}

void BuildScoreTexts(GameObject& canvas) {
    ScoreBoard* board = Find<ScoreBoard>("ScoreBoard");
    if (!board) return;
    GameObject* panel = Ui("ScoreBoardPanel", canvas, {-420.f, 300.f}, {420.f, 110.f});
    // A dark band under the texts, so that they read over the sky and the stands alike.
    Paint(*panel, colour::panel, false);
    board->battingTeamTitleTxt = Label(*panel, "battingTeamTitleTxt", "", {0.f, 35.f}, {420.f, 34.f});
    board->scoreTxt = Label(*panel, "scoreTxt", "0/0", {-100.f, 0.f}, {180.f, 34.f}, 28);
    board->overTxt = Label(*panel, "overTxt", "0.0", {100.f, 0.f}, {180.f, 34.f});
    board->targetTxt = Label(*panel, "targetTxt", "", {0.f, -35.f}, {420.f, 30.f});
    board->ballSpeedTxt = Label(canvas, "ballSpeedTxt", "", {0.f, 250.f}, {400.f, 40.f});
}

InningUI InningCard(GameObject& parent, const std::string& name, glm::vec2 at) {
    GameObject* card = Ui(name, parent, at, {300.f, 220.f});
    Paint(*card, colour::panel, false);
    InningUI ui;
    ui.Name = Label(*card, "Name", "", {0.f, 70.f}, {280.f, 40.f});
    ui.Score = Label(*card, "Score", "0/0", {0.f, 20.f}, {280.f, 40.f}, 30);
    ui.RR = Label(*card, "RR", "RR 0", {0.f, -30.f}, {280.f, 34.f});
    ui.Over = Label(*card, "Over", "0.0", {0.f, -70.f}, {280.f, 34.f});
    return ui;
}

void BuildResultCard(GameObject& canvas) {
    GameObject* root = Ui("GameResult", canvas, {0.f, 0.f}, {900.f, 560.f});
    // The card comes up when the match's cameras are off: it carries its own ground.
    Paint(*root, colour::card);
    GameResult* result = root->AddComponent<GameResult>();
    result->_trans = root->GetComponent<platform::RectTransform>();
    result->WinTitle = Label(*root, "WinTitle", "", {0.f, 220.f}, {700.f, 60.f}, 40);
    result->TitleRect = result->WinTitle->rectTransform();
    result->Windetail = Label(*root, "Windetail", "", {0.f, 160.f}, {800.f, 50.f});
    result->DetailRect = result->Windetail->rectTransform();
    result->SecInnMsg = Label(*root, "SecInnMsg", "", {0.f, -230.f}, {700.f, 40.f});
    result->UserUI = InningCard(*root, "UserUI", {-200.f, -20.f});
    result->OPPUI = InningCard(*root, "OPPUI", {200.f, -20.f});
    result->UserRect = result->UserUI.Score->rectTransform()->parentRect();
    result->OppRect = result->OPPUI.Score->rectTransform()->parentRect();
    platform::Button* home = MakeButton("BtnHome", *root, {0.f, -170.f}, {200.f, 60.f}, colour::button, "HOME");
    Bind(*home, *result, "OnHomeBtnClick");
    home->interactable = false;
    result->BtnHome = home;
    ReMatch* rematch = root->AddComponent<ReMatch>();
    platform::Button* again =
        MakeButton("BtnUserRematch", *root, {250.f, -170.f}, {200.f, 60.f}, colour::button, "REMATCH");
    Bind(*again, *rematch, "OnReplay");
    again->interactable = false;
    result->BtnUserRematch = again;
    platform::Button* fresh =
        MakeButton("BtnNewMatch", *root, {250.f, -170.f}, {200.f, 60.f}, colour::button, "NEW MATCH");
    Bind(*fresh, *result, "OnNewMatchBtnClick");
    fresh->gameObject()->SetActive(false);
    result->BtnNewMatch = fresh;
    // The live card has Rematch, the others Replay; the practice card offers neither yet.
    const GS* gs = GS::Inst;
    if (!gs || gs->gameMode != Halvex::Cricket::Engine::GameMode::Online) again->gameObject()->SetActive(false);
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
    GameResult::RegisterMethods();
    GroundView::RegisterMethods();
    HUDManager::RegisterMethods();
    ScoreBoard::RegisterMethods();
    HighLightEffect::RegisterMethods();
    InteractiveHelp::RegisterMethods();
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
    BuildResultCard(*canvas);
    canvas->AddComponent<InteractiveHelp>();

    GameObject* fade = kit::Canvas({.name = "FadeCanvas", .sortingOrder = 10});
    // The tint starts clear: the opening fly-in darkens it once, between the walk-out and the walk-in.
    hud->Tilt = Paint(*Stretched("Tilt", *fade), {0.f, 0.f, 0.f, 0.f}, false);

    BuildGroundView(std::move(fielders), myBatting);

    GameObject* runCam = kit::Object({.name = "RunCam", .position = {0.f, 6.f, -30.f}});
    auto* camera = runCam->AddComponent<platform::Camera>();
    camera->SetEnabled(false);
    runCam->AddComponent<SmoodhFollow>();
    batting->RunCam = camera;

    WireCameras();
}

}  // namespace MatchCanvas
