/*
 * Runs the map view of the ground: it places the nine fielders from text presets, lets a touch on
 * the map aim the shot, and blinks the map and the pointer. Awake works out Side and captures the
 * resting colours, which the preset load in Start and the later blinks rely on. A touch travels
 * from Update through AimAt and MapPointAt to the pointer, and from there to the target region.
 * The automatic direction goes the other way, from the region to the pointer.
 */
#include "match/ui/GroundView.h"

#include "match/ui/InteractiveHelp.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/PrimaryTouch.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/store/Prefs.h"
#include "platform/store/TextResources.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;

namespace {

constexpr const char* kLog = "GroundView";

// Strips '\r' as well, so a preset with CRLF line ends parses like one with bare '\n'.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// No current innings counts as not batting, which keeps touch aiming and the pointer's sweep off.
bool LocalBats() {
    const MatchData* inning = GS::CurrentInning();
    return inning && inning->isMyBatting;
}

// "DIR" chooses the automatic shot direction; a player who never chose has it on.
bool AutoDirection() {
    return platform::Prefs::GetString("DIR", "ON") == "ON";
}

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

platform::Color ColourOf(const platform::Handle<platform::MeshRenderer>& renderer) {
    if (!renderer) return platform::Color::white;
    const auto material = renderer->sharedMaterial();
    return material ? material->color() : platform::Color::white;
}

void SetColour(const platform::Handle<platform::MeshRenderer>& renderer, platform::Color colour) {
    if (!renderer) return;
    if (const auto material = renderer->material()) material->set_color(colour);
}

// Where a segment from `a` to `b` first enters the box [low, high], as a fraction of the segment.
std::optional<float> SegmentEntersBox(platform::Vector3 a, platform::Vector3 b, platform::Vector3 low,
                                      platform::Vector3 high) {
    // Each axis narrows [enter, leave], the part of the segment between that axis's two faces.
    // Because enter starts at 0, a segment that begins inside the box gives 0.
    float enter = 0.f;
    float leave = 1.f;
    for (int axis = 0; axis < 3; ++axis) {
        const float from = a[axis];
        const float span = b[axis] - from;
        // A segment parallel to these faces would divide by almost zero. It either lies outside
        // them and misses the box, or this axis sets no limit.
        if (std::abs(span) < 1e-9f) {
            if (from < low[axis] || from > high[axis]) return std::nullopt;
            continue;
        }
        float t0 = (low[axis] - from) / span;
        float t1 = (high[axis] - from) / span;
        // A segment running towards the low side meets the high face first. From 10 to -10 against
        // a box from -1 to 1, t0 is 0.55 and t1 is 0.45, so they swap and the entry is 0.45.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The ranges of the axes no longer overlap, or the box lies wholly before or beyond the
        // segment.
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace

void GroundView::RegisterMethods() {
    // DisableRegSelector invokes SetDisable by this name after a delay, so the string here and the
    // one there must match.
    platform::Methods::Register<GroundView>("SetDisable", &GroundView::SetDisable);
}

void GroundView::Awake() {
    ReSizeView();
    if (cam) cam->SetEnabled(false);
    // Captured before any blink starts, since Blink changes the material's colour and builds its
    // final colour from these values.
    GroundMapColor = ColourOf(RendGroundMap);
    directionPointerColor = ColourOf(rendDirectionPointer);
    const GS* gs = GS::Inst;
    HandTyp hand = HandTyp::RIGHTY;
    if (const MatchData* inning = GS::CurrentInning()) {
        // Presets are chosen by the batter's hand: the local user's when he bats and his info is
        // present, otherwise the opponent's.
        hand = inning->isMyBatting && gs->userInfo ? gs->userInfo->handTyp : inning->OppHandTyp;
    }
    Side = std::string(EnumName(hand));
    if (GS::CurrentMode() == GameMode::Practice || GS::CurrentMode() == GameMode::Endless)
        fildID = platform::Random::Range(1, 10);
    SetShown(Tilt, LocalBats());
    PrimaryTouch::Reset();
}

void GroundView::Start() {
    ShowDirectionPointer(LocalBats());
    LoadFilding(fildID);
}

float GroundView::ViewSizeFor(float aspect) {
    // Narrow screens get a larger view: 4:3 gives about 146.7, while 16:9 stays at 120.
    return aspect < 1.5f ? aspect * 20.f + 120.f : 120.f;
}

void GroundView::ReSizeView() {
    if (!cam) return;
    const glm::vec2 screen = platform::Camera::screenSize();
    // A screen without height would make the aspect a division by zero, so the size is left as it
    // was.
    if (screen.y <= 0.f) return;
    cam->orthographicSize = ViewSizeFor(screen.x / screen.y);
}

// ---- field presets ----

std::optional<std::vector<platform::Vector2>> GroundView::ParsePreset(std::string_view text) {
    // Reads x,z lines until nine places are found and ignores whatever follows. A blank line
    // before the ninth has no comma and rejects the whole preset.
    std::vector<platform::Vector2> places;
    while (static_cast<int>(places.size()) < kFielders && !text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without '\n' is still read: find gives npos, the substr above takes the
        // rest, and the remaining text becomes empty.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        const std::optional<float> x = platform::ParseFloat(Trim(line.substr(0, comma)));
        const std::optional<float> z = platform::ParseFloat(Trim(line.substr(comma + 1)));
        if (!x || !z || !std::isfinite(*x) || !std::isfinite(*z)) return std::nullopt;
        places.push_back({*x, *z});
    }
    if (static_cast<int>(places.size()) < kFielders) return std::nullopt;
    return places;
}

void GroundView::LoadFilding(int id) {
    // Valid ids run from 1 to MaxFieldOptCount. Any other leaves the fielders, fildID and the
    // stored choice untouched.
    if (id < 1 || id > GamePlay::_config.MaxFieldOptCount) {
        platform::LogWarning(kLog, "field preset " + std::to_string(id) + " does not exist; the field stays");
        return;
    }
    // The choice is recorded before the text is read, so a missing or malformed preset still
    // changes fildID and the stored id while the fielders stay put.
    fildID = id;
    platform::Prefs::SetInt("FILD_ID", id);
    // With Side "RIGHTY" and id 3 the name is "FildingPos/RIGHTY_3". SaveFilding builds its file
    // name from the same parts, so the two must change together.
    const std::string name = "FildingPos/" + Side + "_" + std::to_string(id);
    const std::optional<std::string> text = platform::TextResources::Load(name);
    if (!text) {
        platform::LogWarning(kLog, "field preset " + name + " is missing; the field stays");
        return;
    }
    // The whole text is parsed before anyone moves, so a bad line cannot leave the field half
    // changed.
    const auto places = ParsePreset(*text);
    if (!places) {
        platform::LogWarning(kLog, "field preset " + name + " is not nine x,z lines; the field stays");
        return;
    }
    for (int i = 0; i < kFielders && i < static_cast<int>(_tranPlayers.size()); ++i) {
        platform::Transform* fielder = _tranPlayers[static_cast<std::size_t>(i)].get();
        if (!fielder) continue;
        const platform::Vector2 place = (*places)[static_cast<std::size_t>(i)];
        // A preset holds ground positions only: its second number is z, and each fielder keeps his
        // present height.
        fielder->SetPosition({place.x, fielder->position().y, place.y});
    }
    // Raised after the loop, so listeners find the fielders in their new places; the early returns
    // above raise nothing.
    CricketEventManager::PlayerTakePos("Dir");
}

void GroundView::LoadFilding() {
    LoadFilding(fildID);
}

void GroundView::SaveFilding(int id) {
    const std::filesystem::path file =
        platform::TextResources::AssetsDir() / "FildingPos" / (Side + "_" + std::to_string(id) + ".txt");
    std::error_code error;
    // Only an existing preset is overwritten, never a new one created. With the error code passed
    // in, a failed check reads as absent instead of throwing.
    if (!std::filesystem::exists(file, error)) return;
    std::ostringstream text;
    for (const auto& fielder : _tranPlayers) {
        // An empty slot still writes a line, 0,0, because LoadFilding matches lines to fielders by
        // their order.
        const platform::Vector3 at = fielder ? fielder->position() : platform::vec3::zero;
        text << at.x << "," << at.z << "\n";
    }
    std::ofstream out(file, std::ios::trunc);
    out << text.str();
}

void GroundView::UpdateFieldID() {
    const MatchData* inning = GS::CurrentInning();
    // The field is picked here only when the local player bats against a robot and the innings
    // does not block field changes.
    if (!inning || inning->isBlockField || !inning->isPlayingRobot || !inning->isMyBatting) return;
    const int count = GamePlay::_config.MaxFieldOptCount;
    if (GS::CurrentMode() == GameMode::Online) {
        fildID = platform::Random::Range(1, count + 1);
        // Both clients load it when the server passes the choice back.
        if (BowlingController* bowling = BowlingController::Inst) bowling->SendFieldingLive(fildID);
    } else if (GS::CurrentMode() == GameMode::Practice || GS::CurrentMode() == GameMode::Endless) {
        // Loaded with the next ball.
        fildID = platform::Random::Range(1, count + 1);
    }
}

// ---- the direction pointer and the selector ----

bool GroundView::isDirectionPointerShown() const {
    return regionPointer && regionPointer->gameObject()->activeSelf();
}

bool GroundView::isBallDotShown() const {
    return BallDot && BallDot->enabled();
}

void GroundView::ShowDirectionPointer(bool val) {
    if (regionPointer) regionPointer->gameObject()->SetActive(val);
    // The blink and the sweep are hints for aiming by hand, so a player who is not batting or has
    // the automatic direction gets neither.
    if (!LocalBats() || AutoDirection()) return;
    StartCoroutine(BlinkDirectionPointer(3));
    const BowlingController* bowling = BowlingController::Inst;
    if (GS::CurrentMode() == GameMode::Training || (bowling && bowling->isTimeOut) || !regionPointer) return;
    // One sweep round the ground shows the player that the pointer can be aimed.
    platform::GameObject& owner = *regionPointer->gameObject();
    platform::Tween::Value(owner, 0.f, 359.f, 1.f, [this](float v) { RotatePointer(v); })
        .SetEase(platform::Ease::InOutExpo)
        .OnComplete([this] { ResetPointer(); });
}

void GroundView::RotatePointer(float val) {
    if (!regionPointer) return;
    const platform::Vector3 angles = regionPointer->localEulerAngles();
    regionPointer->SetLocalEulerAngles({angles.x, val, angles.z});
}

void GroundView::ResetPointer() {
    RotatePointer(0.f);
}

void GroundView::PointAlong(platform::Vector3 direction) {
    // Flattened so that the pointer stays level. What remains may be almost zero, as for a point
    // straight above, and has no direction to normalise, so the pointer then keeps its heading.
    direction.y = 0.f;
    if (!regionPointer || platform::Magnitude(direction) < 1e-6f) return;
    regionPointer->SetForward(platform::Normalize(direction));
}

void GroundView::EnableRegSelector(bool val) {
    // Tilt is the inverse of the selector here: enabling the selector hides it, and
    // DisableRegSelector brings it back.
    SetShown(Tilt, !val);
}

void GroundView::DisableRegSelector() {
    SetShown(Tilt, true);
    // Here only a stored "ON" chooses the automatic direction; a missing key keeps the aimed one.
    if (platform::Prefs::GetString("DIR", "") == "ON" && GS::CurrentMode() != GameMode::Training) {
        if (TargetRegion* region = TargetRegion::Inst) {
            // The region must choose its direction first, because the pointer then copies the
            // heading of its fieldScaner.
            region->SetStrokeDirectionAuto();
            if (region->fieldScaner) PointAlong(region->fieldScaner->forward());
        }
        ShowDirectionPointer(true);
        // The pointer stays on view for 0.75 s with the chosen direction before the batting
        // controls are closed; with aiming by hand they close at once.
        Invoke("SetDisable", 0.75f);
        return;
    }
    SetDisable();
}

void GroundView::SetDisable() {
    isFingerTapped = false;
    BattingController* batting = BattingController::Inst;
    if (batting) {
        batting->SetStrokeHelp(false);
        batting->isCanAdjBatsman = false;
        batting->DisableLoftBtn();
        batting->OnSelectShotConfig();
    }
    const MatchData* inning = GS::CurrentInning();
    // The striker's position is sent only when the local player bats against a person; a robot
    // innings sends nothing.
    if (inning && inning->isMyBatting && !inning->isPlayingRobot) {
        if (BatsMan* striker = BatsMan::Inst) striker->SendPositionLive();
    }
}

// ---- touch aiming ----

bool GroundView::AimingAllowed() const {
    // Training lets the player aim even when the automatic direction is on.
    return GS::CurrentMode() == GameMode::Training || !AutoDirection();
}

std::optional<platform::Vector3> GroundView::MapPointAt(glm::vec2 screenPos) const {
    if (!cam || !RendGroundMap) return std::nullopt;
    const glm::vec2 screen = platform::Camera::screenSize();
    const platform::Rect view = cam->rect;
    // The camera's rect is in fractions of the screen. With x 0.5 and width 0.5 on a screen 1000
    // pixels wide, touches from 500 to 1000 count.
    const glm::vec2 low{view.x * screen.x, view.y * screen.y};
    const glm::vec2 high{(view.x + view.width) * screen.x, (view.y + view.height) * screen.y};
    if (screenPos.x < low.x || screenPos.y < low.y || screenPos.x > high.x || screenPos.y > high.y) return std::nullopt;
    const platform::GameObject& map = *RendGroundMap->gameObject();
    const auto* box = map.GetComponent<platform::BoxCollider>();
    if (!box || map.name() != "GroundMap") return std::nullopt;
    const platform::Ray ray = cam->ScreenPointToRay(screenPos, screen);
    const platform::Transform& frame = *map.transform();
    // The segment is taken into the map's own space, where the collider is an axis-aligned box
    // however the map is turned or scaled.
    const platform::Vector3 a = frame.InverseTransformPoint(ray.origin);
    const platform::Vector3 b = frame.InverseTransformPoint(ray.GetPoint(kTouchDistance));
    const platform::Vector3 half = box->size() * 0.5f;
    const auto t = SegmentEntersBox(a, b, box->center() - half, box->center() + half);
    if (!t) return std::nullopt;
    // The fraction along a segment is the same in local and world space, so it can be applied
    // directly to the world ray.
    return ray.GetPoint(*t * kTouchDistance);
}

bool GroundView::AimAt(glm::vec2 screenPos) {
    if (!AimingAllowed() || !regionPointer) return false;
    const std::optional<platform::Vector3> point = MapPointAt(screenPos);
    if (!point) return false;
    const platform::Vector3 from = regionPointer->position();
    PointAlong({point->x - from.x, 0.f, point->z - from.z});
    if (TargetRegion* region = TargetRegion::Inst) {
        // Read back from the pointer after PointAlong, so the scanner, the shot direction and the
        // visible pointer agree, even when the touch was too close to turn it.
        if (region->fieldScaner) region->fieldScaner->SetForward(regionPointer->forward());
        region->shotDirection = regionPointer->forward();
    }
    return true;
}

void GroundView::Update() {
    if (!cam || !cam->enabled() || !LocalBats()) {
        // Releases are thrown away while the map is off or the other side bats; otherwise an old
        // one could aim the shot once the map comes on.
        PrimaryTouch::TakeRelease();
        return;
    }
    if (PrimaryTouch::held()) {
        // Set by the first touch that hits the map and kept while the finger is held, even if it
        // slides off; lifting the finger clears it.
        if (AimAt(PrimaryTouch::position())) isFingerTapped = true;
    } else {
        isFingerTapped = false;
    }
    if (const auto release = PrimaryTouch::TakeRelease()) {
        // The release point is aimed at too, so a touch that ended before Update saw it held still
        // counts.
        AimAt(*release);
        // A release in the net practice is checked against the lesson's asked-for region, off the map too.
        const BowlingController* bowling = BowlingController::Inst;
        if (GS::CurrentMode() == GameMode::Training && bowling &&
            bowling->curState != BowlingControllerStatus::AllSet) {
            if (InteractiveHelp* help = InteractiveHelp::Inst) help->CheckNetPracticeDirection();
        }
    }
}

// ---- blinks, camera, dot and target areas ----

platform::Routine GroundView::Blink(platform::Handle<platform::MeshRenderer> renderer, platform::Color captured,
                                    float endAlpha, int count) {
    if (!renderer) co_return;
    platform::GameObject& owner = *renderer->gameObject();
    for (int i = 0; i < count; ++i) {
        // Each round lasts 1.5 s: 0.75 s up to full alpha, then 0.75 s down to 0.1, so three
        // rounds take 4.5 s. Starting from the present colour avoids a jump between rounds.
        const platform::Color from = renderer->material()->color();
        platform::Color bright = captured;
        bright.a = 1.f;
        platform::Color dim = captured;
        dim.a = 0.1f;
        platform::Tween::Value(owner, from, bright, 0.75f, [renderer](platform::Color c) { SetColour(renderer, c); });
        platform::Tween::Value(owner, bright, dim, 0.75f, [renderer](platform::Color c) {
            SetColour(renderer, c);
        }).SetDelay(0.75f);
        co_await platform::WaitForSeconds{1.5f};
        // The renderer may have been destroyed during the wait, so the handle is tested again
        // before the next round or the final colour uses it.
        if (!renderer) co_return;
    }
    // A tween still running would overwrite the final colour. This cancels every tween on the
    // object, including ones that other code started there.
    platform::Tween::CancelAll(*renderer->gameObject());
    platform::Color end = captured;
    end.a = endAlpha;
    SetColour(renderer, end);
}

platform::Routine GroundView::BlinkGroundMap(int count) {
    const MatchData* inning = GS::CurrentInning();
    // A blocked field cannot be changed, so its map does not blink.
    if (inning && inning->isBlockField) co_return;
    co_await Blink(RendGroundMap, GroundMapColor, 0.75f, count);
}

platform::Routine GroundView::BlinkDirectionPointer(int count) {
    co_await Blink(rendDirectionPointer, directionPointerColor, 1.f, count);
}

void GroundView::SetInFront(bool val) {
    if (cam) cam->depth = val ? 2.1f : 1.4f;
}

void GroundView::Set(bool val) {
    // Switching the camera off also stops touch aiming, since Update checks the same flag.
    if (cam) cam->SetEnabled(val);
}

void GroundView::SetBallDot(bool val) {
    if (BallDot) BallDot->SetEnabled(val);
}

void GroundView::SetAreaHighlighter(std::string type) {
    // At most one highlighter is on. Any other type, the empty string included, hides both.
    SetShown(AreaHighlighterLoft, type == "Loft");
    SetShown(AreaHighlighterStroke, type == "Stroke");
}
