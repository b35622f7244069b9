// The window's events as the game sees them: a mouse click is a tap on the UI, a held mouse drag is a
// drag, the press is also the touch game code polls on the field (its ray goes where the view shows),
// Escape is the back key for one frame, minimise and restore are the application's pause and resume.
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace render_test {
namespace {

using platform::GameObject;

// Window coordinates: origin top-left, y down (what SDL reports).
void PushMouseButton(Uint32 type, int x, int y) {
    // Zeroed first, so that the fields not set below have a defined value. SDL copies the event
    // into its queue, where it waits until the window next handles its events, in the order
    // pushed.
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    // The state has to agree with the type, as it does in an event from a real mouse.
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Gives just the absolute position and leaves the relative motion fields at zero, so the drag
// distances the tests expect have to come from successive positions.
void PushMouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    // Marks the left button as held, which makes the move part of a drag.
    event.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&event);
}

// Pushes the press without a release, so the key stays down as far as the window knows.
void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.state = SDL_PRESSED;
    SDL_PushEvent(&event);
}

// Window events share one SDL type; what is the SDL_WINDOWEVENT_ code that tells them apart.
void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

GameObject* AddPanel(const std::string& name) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::RectTransform>();
    GameObject* panel = GameObject::Create(name, canvas->transform());
    // Around a window centre of 640, 360 this covers x 440 to 840 and y 260 to 460. The clicks and
    // drags below are placed by these edges.
    panel->AddComponent<platform::RectTransform>()->sizeDelta = {400.f, 200.f};  // centred
    panel->AddComponent<platform::Image>();
    return panel;
}

// Records the drag events the UI delivers, as the batting and bowling control areas take them.
class DragArea : public platform::Behaviour,
                 public platform::IBeginDragHandler,
                 public platform::IDragHandler,
                 public platform::IEndDragHandler,
                 public platform::IPointerClickHandler {
public:
    void OnBeginDrag(platform::PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(platform::PointerEventData& e) override {
        log.push_back("drag");
        // Summed over all drag events, so a test can check the whole distance without knowing how
        // the moves were split up.
        total += e.delta;
    }
    void OnEndDrag(platform::PointerEventData&) override { log.push_back("end"); }
    void OnPointerClick(platform::PointerEventData&) override { log.push_back("click"); }
    std::vector<std::string> log;
    glm::vec2 total{0.f};
};

// What game code reads during a frame: the back key and the primary touch.
class InputReader : public platform::Behaviour {
public:
    // Adds one entry to both lists in each frame, so their length is also the number of frames
    // run, and the same index means the same frame in both.
    void Update() override {
        backKeys.push_back(platform::Input::GetKeyDown(platform::KeyCode::Escape));
        // A frame without a touch gets an entry with finger id -1, which keeps the lists aligned
        // and marks the absence.
        touches.push_back(platform::Input::touchCount() > 0 ? platform::Input::GetTouch(0)
                                                            : platform::Touch{-1, {}, {}, platform::TouchPhase::Ended});
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> backKeys;
    std::vector<platform::Touch> touches;
    std::vector<bool> pauses;
};

using WindowInput = RenderFixture;

TEST_F(WindowInput, MouseClickTapsTheButtonUnderIt) {
    int clicks = 0;
    Boot([&] { AddPanel("Play")->AddComponent<platform::Button>()->onClick.AddListener([&] { ++clicks; }); });
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 640, 360);
    // Released 2 pixels across and 1 down from the press: a small slip of the hand still counts as
    // a tap.
    PushMouseButton(SDL_MOUSEBUTTONUP, 642, 361);
    // Press and release are both waiting when this step begins, so a click made within one frame
    // must not be lost.
    Step();
    EXPECT_EQ(clicks, 1);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);  // beside the button
    PushMouseButton(SDL_MOUSEBUTTONUP, 100, 100);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInput, HeldMouseMoveIsADragWithScreenDeltasAndNoTap) {
    DragArea* area = nullptr;
    Boot([&] { area = AddPanel("BattingArea")->AddComponent<DragArea>(); });
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 600, 360);
    // Five moves of 20 right and 10 down, from 600, 360 to 700, 410. Together they make the 100
    // and -50 expected below, so the part of the drag before it was recognised must be counted
    // too.
    for (int i = 1; i <= 5; ++i) PushMouseMotion(600 + 20 * i, 360 + 10 * i);
    PushMouseButton(SDL_MOUSEBUTTONUP, 700, 410);
    Step();
    // Guards front and back, which are undefined on an empty log.
    ASSERT_FALSE(area->log.empty());
    EXPECT_EQ(area->log.front(), "begin");
    EXPECT_EQ(area->log.back(), "end");
    EXPECT_EQ(std::count(area->log.begin(), area->log.end(), "click"), 0) << "a drag is never a tap";
    // Down the window is down the screen: y falls.
    EXPECT_NEAR(area->total.x, 100.f, 1.f);
    EXPECT_NEAR(area->total.y, -50.f, 1.f);
}

TEST_F(WindowInput, MousePressIsTheFieldTouchAndItsRayHitsWhatIsDrawnThere) {
    InputReader* reader = nullptr;
    Boot([&] {
        GameObject* pitch = GameObject::Create("Pitch");
        pitch->transform()->SetLocalScale({3.f, 0.02f, 20.f});
        auto* mesh = pitch->AddComponent<platform::MeshRenderer>();
        mesh->SetSharedMaterial(platform::Material::Create("Pitch"));
        mesh->sharedMaterial()->set_color({0.8f, 0.7f, 0.45f, 1.f});
        GameObject* camera = GameObject::Create("PITCHCAM");
        // The tag is set so that Camera::main() below finds this camera.
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0.f, 6.f, -32.f});
        camera->transform()->LookAt({0.f, 0.f, 0.f});
        // A black background means that a bright red value in the scan below can come only from
        // the pitch.
        camera->AddComponent<platform::Camera>()->backgroundColor = {0.f, 0.f, 0.f, 1.f};
        reader = GameObject::Create("Reader")->AddComponent<InputReader>();
    });
    // A pixel that shows the pitch, in window coordinates.
    int wx = -1;
    int wy = -1;
    // Walks up column 660 in steps of 4 and stops at the first bright pixel.
    for (int y = 0; y < kHeight && wx < 0; y += 4) {
        if (At(660, y).r > 150) {
            wx = 660;
            // At counts rows from the bottom and the window from the top, so the row is mirrored:
            // in a height of 720, row 100 becomes 619.
            wy = kHeight - 1 - y;
        }
    }
    ASSERT_GE(wx, 0) << "the pitch is drawn in column 660";
    PushMouseButton(SDL_MOUSEBUTTONDOWN, wx, wy);
    Step();
    const platform::Touch touch = reader->touches.back();
    EXPECT_EQ(touch.phase, platform::TouchPhase::Began);
    const platform::Ray ray = platform::Camera::main()->ScreenPointToRay(touch.position);
    // The ray has to point down, or the division below would fail or give a point behind the
    // camera.
    ASSERT_LT(ray.direction.y, 0.f);
    // Follows the ray to the height 0.02, about the pitch's surface. The pitch is 3 wide and 20
    // long around the origin, so the hit must be within 1.5 and 10, with 0.1 to spare.
    const glm::vec3 ground = ray.GetPoint((0.02f - ray.origin.y) / ray.direction.y);
    EXPECT_LE(std::abs(ground.x), 1.6f) << "the touch lands on the pitch";
    EXPECT_LE(std::abs(ground.z), 10.1f);

    // From here each step shows the next phase of the same touch: moved, stationary, ended, then
    // none.
    PushMouseMotion(wx + 30, wy);
    Step();
    EXPECT_EQ(reader->touches.back().phase, platform::TouchPhase::Moved);
    EXPECT_NEAR(reader->touches.back().deltaPosition.x, 30.f, 0.01f);
    // No event is pushed for this frame, so the held touch has to turn stationary by itself.
    Step();
    EXPECT_EQ(reader->touches.back().phase, platform::TouchPhase::Stationary);
    PushMouseButton(SDL_MOUSEBUTTONUP, wx + 30, wy);
    Step();
    EXPECT_EQ(reader->touches.back().phase, platform::TouchPhase::Ended);
    Step();
    EXPECT_EQ(reader->touches.back().fingerId, -1) << "no touch once released";
}

TEST_F(WindowInput, EscapeIsTheBackKeyForOneFrame) {
    InputReader* reader = nullptr;
    Boot([&] { reader = GameObject::Create("Reader")->AddComponent<InputReader>(); });
    PushKey(SDLK_ESCAPE);
    Step();
    PushKey(SDLK_a);
    Step();
    // Three frames are compared: one before the key, the one with Escape and the one with the
    // other key.
    ASSERT_GE(reader->backKeys.size(), 3u);
    const std::size_t n = reader->backKeys.size();
    EXPECT_FALSE(reader->backKeys[n - 3]);
    EXPECT_TRUE(reader->backKeys[n - 2]);
    // Escape was not released, so this also shows that holding it doesn't report it again.
    EXPECT_FALSE(reader->backKeys[n - 1]) << "other keys are not the back key";
}

TEST_F(WindowInput, MinimiseIsPauseAndRestoreIsResume) {
    InputReader* reader = nullptr;
    Boot([&] { reader = GameObject::Create("Reader")->AddComponent<InputReader>(); });
    // Drops whatever start-up reported, so the list holds just what the events below cause.
    reader->pauses.clear();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    const std::size_t framesBefore = reader->backKeys.size();
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    // Handles the waiting events without running a game frame, so the resume can be told from an
    // ordinary update.
    window_->BetweenFrames();
    // Comparing the whole list checks the order, and that each was reported once.
    EXPECT_EQ(reader->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(reader->backKeys.size(), framesBefore) << "no frame ran in the background";
    window_->BetweenFrames();
    EXPECT_EQ(reader->pauses.size(), 2u) << "nothing more without a new minimise";
}

TEST_F(WindowInput, ClosingTheWindowAsksTheProgramToStop) {
    Boot([] {});
    EXPECT_FALSE(window_->closeRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Step();
    // Closing just raises a flag: the step returns as usual and the window can still be asked.
    EXPECT_TRUE(window_->closeRequested());
}

}  // namespace
}  // namespace render_test
