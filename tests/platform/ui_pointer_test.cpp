/*
 * Checks how a press, move and release find their target and which events follow, then how Button
 * listeners run. Tests build overlapping panels and drive them in two ways: through EventSystem at
 * a raw point, which shows what a pointer does, or through UiDriver by object name, which also
 * returns a reason when it refuses. PointerLog components write to one shared log, so a comparison
 * covers both who received events and in what order. Where a test destroys an object, it steps the
 * world before sending further input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Methods.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/UiDriver.h"
#include "ui_test_scene.h"

namespace ui_test {
namespace {

using testing_support::UiDriver;

// Records every pointer event it receives, as "Name:Event".
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // The vector is borrowed from the fixture and written only from the event callbacks. That
    // matters at teardown, because the fixture's log is destroyed before the world held by its
    // base class.
    explicit PointerLog(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Add("Drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
    // Movement carried by each Drag event, kept apart from the log because the log holds names
    // only.
    std::vector<glm::vec2> deltas;

private:
    void Add(const char* what) { log_->push_back(name() + ":" + what); }
    std::vector<std::string>* log_;
};

class UiPointer : public UiScene {
protected:
    // Objects set up here share one log, so the order of events between different objects can be
    // compared too.
    PointerLog* Logged(GameObject* obj) { return obj->AddComponent<PointerLog>(&log); }
    std::vector<std::string> log;
};

TEST_F(UiPointer, LaterSiblingIsOnTopAndTakesTheTap) {
    GameObject* canvas = MakeCanvas();
    Logged(MakePanel("Below", canvas, {100, 100, 200, 200}));
    Logged(MakePanel("Above", canvas, {150, 150, 200, 200}));
    // (200, 200) lies inside both panels and goes to the later one. (120, 120) lies only in the
    // first, since the second starts at 150.
    Tap({200, 200});
    Tap({120, 120});
    EXPECT_EQ(log, (std::vector<std::string>{"Above:Down", "Above:Up", "Above:Click", "Below:Down", "Below:Up",
                                             "Below:Click"}));
}

TEST_F(UiPointer, HigherSortingOrderCanvasIsOnTop) {
    // The canvas with the higher order is created first, so being created later cannot explain a
    // hit on it.
    GameObject* front = MakeCanvas("Front", 5);
    GameObject* back = MakeCanvas("Back", 0);
    Logged(MakePanel("Popup", front, {0, 0, 100, 100}));
    Logged(MakePanel("Screen", back, {0, 0, 100, 100}));
    Tap({50, 50});
    // Reading front() of an empty vector is undefined, so the test has to stop here if nothing was
    // logged.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Popup:Down");
}

TEST_F(UiPointer, EventGoesToTheNearestHandlerUpTheChain) {
    GameObject* canvas = MakeCanvas();
    GameObject* row = MakePanel("Row", canvas, {0, 0, 300, 100});
    Logged(row);
    // The label has an Image and is hit first, but it handles no events, so they climb to the row.
    MakePanel("Label", row, {10, 10, 50, 50});
    Tap({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"Row:Down", "Row:Up", "Row:Click"}));
}

TEST_F(UiPointer, NonTargetGraphicLetsThePointerThrough) {
    GameObject* canvas = MakeCanvas();
    Logged(MakePanel("Button", canvas, {0, 0, 100, 100}));
    GameObject* glow = MakePanel("Glow", canvas, {0, 0, 100, 100});
    Logged(glow);
    // The glow is the later sibling and would otherwise win, even though it has a handler of its
    // own.
    glow->GetComponent<Image>()->raycastTarget = false;
    Tap({50, 50});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Button:Down");
}

TEST_F(UiPointer, GroupThatBlocksNoRaycastsLetsThePointerThrough) {
    GameObject* canvas = MakeCanvas();
    Logged(MakePanel("Button", canvas, {0, 0, 100, 100}));
    GameObject* hud = MakeRect("HUD", canvas, {0, 0, 1280, 720});
    // The flag sits on the group, yet it must also let the pointer through the Score panel below
    // it in the hierarchy.
    hud->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Logged(MakePanel("Score", hud, {0, 0, 100, 100}));
    Tap({50, 50});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Button:Down");
}

TEST_F(UiPointer, TransparentGroupStillTakesTaps) {
    GameObject* canvas = MakeCanvas();
    GameObject* hud = MakeRect("HUD", canvas, {0, 0, 1280, 720});
    // Zero alpha reaches the image, as drawnAlpha shows, but does not take it out of hit testing.
    // Invisible and untouchable are separate settings.
    hud->AddComponent<CanvasGroup>()->alpha = 0.f;
    GameObject* pause = MakePanel("Pause", hud, {0, 0, 100, 100});
    Logged(pause);
    EXPECT_FLOAT_EQ(pause->GetComponent<Image>()->drawnAlpha(), 0.f);
    EXPECT_TRUE(UiDriver::Tap("HUD/Pause").ok);
    EXPECT_EQ(log, (std::vector<std::string>{"Pause:Down", "Pause:Up", "Pause:Click"}));
}

// hide gets the button and its parent so that a case can switch off either one. It is a plain
// function pointer, which the table's lambdas convert to because they capture nothing. reason is a
// fragment to be found in the driver's message, not the whole text.
struct HiddenCase {
    const char* name;
    void (*hide)(GameObject* target, GameObject* parent);
    const char* reason;
};

class HiddenTargets : public UiPointer, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTargets, RefuseTapsAndPassThePointerBelow) {
    const HiddenCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    Logged(MakePanel("Below", canvas, {0, 0, 200, 200}));
    GameObject* popup = MakeRect("Popup", canvas, {0, 0, 200, 200});
    GameObject* ok = MakePanel("OK", popup, {50, 50, 100, 100});
    Logged(ok);
    ok->AddComponent<Button>();
    c.hide(ok, popup);

    const auto result = UiDriver::Tap("Popup/OK");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    // The driver's refusal is one check; this raw tap at the middle of OK is another, showing that
    // the event system itself skips the hidden button.
    Tap({100, 100});
    // rfind with position 0 can match only at the start of the string, so this tests for the
    // prefix "OK:".
    for (const std::string& entry : log) EXPECT_EQ(entry.rfind("OK:", 0), std::string::npos) << entry;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HiddenTargets,
    ::testing::Values(HiddenCase{"Inactive", [](GameObject* t, GameObject*) { t->SetActive(false); }, "inactive"},
                      HiddenCase{"ParentInactive", [](GameObject*, GameObject* p) { p->SetActive(false); }, "inactive"},
                      HiddenCase{"ZeroScale",
                                 [](GameObject* t, GameObject*) {
                                     t->transform()->SetLocalScale({0, 0, 0});
                                 },
                                 "scaled to zero"},
                      HiddenCase{"ParentZeroScale",
                                 [](GameObject*, GameObject* p) {
                                     // A single zero axis is enough to count as scaled to zero.
                                     p->transform()->SetLocalScale({1, 0, 1});
                                 },
                                 "scaled to zero"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiPointer, NonInteractableButtonIsRefusedAndStopsThePointer) {
    GameObject* canvas = MakeCanvas();
    Logged(MakePanel("Below", canvas, {0, 0, 200, 200}));
    GameObject* rematch = MakePanel("Rematch", canvas, {50, 50, 100, 100});
    auto* button = rematch->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = false;

    const auto result = UiDriver::Tap("Rematch");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("not interactable"), std::string::npos) << result.reason;
    // The raw tap bypasses the driver's refusal. The button must neither click nor hand the
    // pointer to Below, unlike the inactive and zero-scaled targets.
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty()) << "a disabled button still covers what is below it";

    button->interactable = true;
    EXPECT_TRUE(UiDriver::Tap("Rematch").ok);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, NonInteractableGroupRefusesItsButtons) {
    GameObject* canvas = MakeCanvas();
    GameObject* footer = MakeRect("Footer", canvas, {0, 0, 400, 100});
    // The button's own interactable flag is left alone, so the refusal can come only from the
    // group above it.
    footer->AddComponent<CanvasGroup>()->interactable = false;
    GameObject* home = MakePanel("Home", footer, {0, 0, 100, 100});
    int clicks = 0;
    home->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    EXPECT_FALSE(UiDriver::Tap("Home").ok);
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointer, CoveredObjectIsRefusedByTheDriver) {
    GameObject* canvas = MakeCanvas();
    MakePanel("Screen", canvas, {0, 0, 200, 200})->AddComponent<Button>();
    // Alert has no handler, only an Image, and that suffices to cover. It is larger than Screen on
    // the same corner, so no point of Screen is left free.
    MakePanel("Alert", canvas, {0, 0, 400, 400});
    const auto result = UiDriver::Tap("Screen");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("covered by Alert"), std::string::npos) << result.reason;
}

TEST_F(UiPointer, PressReleasedElsewhereIsNoClick) {
    GameObject* canvas = MakeCanvas();
    Logged(MakePanel("A", canvas, {0, 0, 100, 100}));
    MakePanel("B", canvas, {300, 0, 100, 100});
    // The release is 300 units from the press. The raised threshold keeps that distance from
    // counting as a drag, so the missing click is due to releasing over another object.
    EventSystem::SetDragThreshold(1000.f);
    EventSystem::PointerDown({50, 50});
    EventSystem::PointerUp({350, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A:Down", "A:Up"}));
}

TEST_F(UiPointer, DragBeyondTheThresholdIsADragAndNeverATap) {
    GameObject* canvas = MakeCanvas();
    PointerLog* area = Logged(MakePanel("BowlingArea", canvas, {0, 0, 640, 720}));
    EventSystem::PointerDown({100, 100});
    EventSystem::PointerMove({104, 100});  // within the threshold: still a tap candidate
    // This is the move that passes the threshold, and it sends BeginDrag and the first Drag
    // together. On release Up comes before EndDrag, and no Click follows.
    EventSystem::PointerMove({120, 90});
    EventSystem::PointerMove({130, 80});
    EventSystem::PointerUp({130, 80});
    EXPECT_EQ(log, (std::vector<std::string>{"BowlingArea:Down", "BowlingArea:BeginDrag", "BowlingArea:Drag",
                                             "BowlingArea:Drag", "BowlingArea:Up", "BowlingArea:EndDrag"}));
    // Deltas run from the previous pointer position, not from the press: 120 - 104 = 16 rather
    // than 20. The small move inside the threshold is therefore not added to the first drag.
    EXPECT_EQ(area->deltas, (std::vector<glm::vec2>{{16, -10}, {10, -10}}));
}

TEST_F(UiPointer, SmallMoveWithinTheThresholdIsStillATap) {
    GameObject* canvas = MakeCanvas();
    Logged(MakePanel("Area", canvas, {0, 0, 640, 720}));
    EventSystem::PointerDown({100, 100});
    // The move of (3, 4) is 5 units long, which stays within the default threshold.
    EventSystem::PointerMove({103, 104});
    EventSystem::PointerUp({103, 104});
    EXPECT_EQ(log, (std::vector<std::string>{"Area:Down", "Area:Up", "Area:Click"}));
}

TEST_F(UiPointer, ObjectDestroyedDuringAPressGetsNothingMore) {
    GameObject* canvas = MakeCanvas();
    GameObject* card = MakePanel("Card", canvas, {0, 0, 100, 100});
    Logged(card);
    EventSystem::PointerDown({50, 50});
    Destroy(card);
    world.Step();
    // The 40-unit move on both axes would start a drag on a living card, which handles drags as
    // well, so the log would show it if the destroyed card were still a target.
    EventSystem::PointerMove({90, 90});
    EventSystem::PointerUp({90, 90});
    EXPECT_EQ(log, (std::vector<std::string>{"Card:Down"}));
}

// A list row that takes the press inside a list that takes the drag: the row goes away mid-press.
TEST_F(UiPointer, DragAfterThePressedObjectWasDestroyedNamesNoPressedObject) {
    // Notes pointerPress at each drag event. It does not handle the press, which leaves that to
    // the row.
    class DragWatch : public Behaviour, public IBeginDragHandler, public IDragHandler {
    public:
        void OnBeginDrag(PointerEventData& e) override { seen.push_back(e.pointerPress); }
        void OnDrag(PointerEventData& e) override { seen.push_back(e.pointerPress); }
        std::vector<GameObject*> seen;
    };
    class Press : public Behaviour, public IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override {}
    };
    GameObject* canvas = MakeCanvas();
    GameObject* list = MakePanel("List", canvas, {0, 0, 400, 400});
    auto* watch = list->AddComponent<DragWatch>();
    GameObject* row = MakePanel("Row", list, {0, 0, 400, 100});
    row->AddComponent<Press>();
    EventSystem::PointerDown({50, 50});
    Destroy(row);
    world.Step();
    EventSystem::PointerMove({50, 90});
    EventSystem::PointerMove({50, 120});
    EventSystem::PointerUp({50, 120});
    // The first move of 40 units gives BeginDrag and Drag, the second another Drag, hence three
    // entries. Each must be null and not a pointer to the destroyed row.
    EXPECT_EQ(watch->seen, (std::vector<GameObject*>{nullptr, nullptr, nullptr}));
}

TEST_F(UiPointer, TextWithRaycastTargetOffOverAButtonLeavesTheTapToIt) {
    GameObject* canvas = MakeCanvas();
    GameObject* button = MakePanel("Play", canvas, {0, 0, 200, 80});
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The caption is a later sibling with the same rectangle, so it would take the tap if its text
    // were a raycast target.
    GameObject* caption = MakeRect("Caption", canvas, {0, 0, 200, 80});
    caption->AddComponent<Text>()->raycastTarget = false;
    EXPECT_TRUE(UiDriver::Tap("Play").ok);
    EXPECT_EQ(clicks, 1);
}

// A screen whose buttons are bound in the scene to one handler with a string argument.
class MenuScreen : public Behaviour {
public:
    void OnButtonClick(const std::string& which) { pressed.push_back(which); }
    void OnSelectLevel(int level) { pressed.push_back("level " + std::to_string(level)); }
    std::vector<std::string> pressed;
};

TEST_F(UiPointer, ButtonClickCallsItsListenersWithTheBoundArgument) {
    // Listeners below name their method by a string, so the member functions are registered under
    // those names before the clicks.
    Methods::Register<MenuScreen>("OnButtonClick", &MenuScreen::OnButtonClick);
    Methods::Register<MenuScreen>("OnSelectLevel", &MenuScreen::OnSelectLevel);
    GameObject* canvas = MakeCanvas();
    auto* screen = canvas->AddComponent<MenuScreen>();
    auto* update = MakePanel("Update", canvas, {0, 0, 100, 100})->AddComponent<Button>();
    update->onClick.AddListener(Handle<Component>(screen), "OnButtonClick", "update");
    auto* level = MakePanel("Level3", canvas, {200, 0, 100, 100})->AddComponent<Button>();
    level->onClick.AddListener(Handle<Component>(screen), "OnSelectLevel", 3);
    std::vector<std::string> direct;
    // The value is bound when the listener is added and handed over at the click: this lambda
    // receives 7, the next one "L", and the named method 3, all from one tap on the same button.
    level->onClick.AddListener([&](int v) { direct.push_back("int " + std::to_string(v)); }, 7);
    level->onClick.AddListener([&](const std::string& v) { direct.push_back("text " + v); }, "L");

    ASSERT_TRUE(UiDriver::Tap("Update").ok);
    ASSERT_TRUE(UiDriver::Tap("Level3").ok);
    EXPECT_EQ(screen->pressed, (std::vector<std::string>{"update", "level 3"}));
    EXPECT_EQ(direct, (std::vector<std::string>{"int 7", "text L"}));
    const auto bound = level->onClick.boundArguments();
    // The arguments are listed in the order the listeners were added. The size is asserted first
    // because the lines below index into the result.
    ASSERT_EQ(bound.size(), 3u);
    EXPECT_EQ(bound[0].intValue, 3);
    EXPECT_EQ(bound[2].stringValue, "L");
}

TEST_F(UiPointer, ListenerBoundToADestroyedScreenDoesNothing) {
    Methods::Register<MenuScreen>("OnButtonClick", &MenuScreen::OnButtonClick);
    GameObject* canvas = MakeCanvas();
    // The screen lives on its own object, so destroying it leaves the button in place to be
    // tapped. The listener refers to it through a Handle, and the tap still counts as delivered
    // once the target is gone.
    GameObject* holder = GameObject::Create("Holder");
    auto* screen = holder->AddComponent<MenuScreen>();
    auto* close = MakePanel("Close", canvas, {0, 0, 100, 100})->AddComponent<Button>();
    close->onClick.AddListener(Handle<Component>(screen), "OnButtonClick", "close");
    Destroy(holder);
    world.Step();
    EXPECT_TRUE(UiDriver::Tap("Close").ok);
}

TEST_F(UiPointer, ListenerThatRemovesItselfDuringTheClickIsSafe) {
    GameObject* canvas = MakeCanvas();
    auto* ok = MakePanel("OK", canvas, {0, 0, 100, 100})->AddComponent<Button>();
    int calls = 0;
    ok->onClick.AddListener([&] {
        ++calls;
        // This empties the list while the click is still going through it. The second listener
        // must run all the same, which brings calls to 2; the second tap then finds no listeners
        // and the count stays there.
        ok->onClick.RemoveAllListeners();
    });
    ok->onClick.AddListener([&] { ++calls; });
    ASSERT_TRUE(UiDriver::Tap("OK").ok);
    ASSERT_TRUE(UiDriver::Tap("OK").ok);
    EXPECT_EQ(calls, 2);
}

TEST_F(UiPointer, FailingHandlerEndsWithALogLineNotACrash) {
    GameObject* canvas = MakeCanvas();
    auto* ok = MakePanel("OK", canvas, {0, 0, 100, 100})->AddComponent<Button>();
    // An empty handle, so the listener below fails when it is dereferenced.
    Handle<GameObject> gone;
    ok->onClick.AddListener([&] { (void)gone->name(); });
    // Capture has to start before the tap. The local name hides the fixture's event log, which
    // this test does not use.
    testing_support::LogCapture log;
    EXPECT_TRUE(UiDriver::Tap("OK").ok);
    const std::vector<std::string> errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The one error line must name the button, so that a failing listener can be traced to its
    // object.
    EXPECT_NE(errors[0].find("OK"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace ui_test
