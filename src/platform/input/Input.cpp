/*
 * Keeps one shared record of the frame's keys and touches, written by the input source and polled
 * by game code. BeginFrame clears the keys, drops ended touches and notes where the others start;
 * later calls update the record until the next BeginFrame. Touches and their start positions are
 * parallel vectors, so an insertion or removal must be made in both at the same index.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/object/Assert.h"

namespace platform {

namespace {

struct InputState {
    std::vector<KeyCode> keysDown;
    std::vector<KeyCode> keysRead;  // asked about this frame
    std::vector<Touch> touches;
    // Where each touch was at the start of this frame, for its per-frame delta.
    std::vector<glm::vec2> frameStart;
};

InputState& State() {
    static InputState state;
    return state;
}

// The live (not yet ended) touch of a finger, or -1.
int LiveTouch(int fingerId) {
    const auto& touches = State().touches;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        // Ended entries are skipped because a finger can lift and press again within one frame,
        // leaving an ended and a live touch with the same id.
        if (touches[i].fingerId == fingerId && touches[i].phase != TouchPhase::Ended) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

namespace {
bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    InputState& state = State();
    // Recorded even when the key is not down, so KeyDownUnread gives false whether the question
    // came before or after the press.
    if (!Contains(state.keysRead, key)) state.keysRead.push_back(key);
    return Contains(state.keysDown, key);
}

bool Input::KeyDownUnread(KeyCode key) {
    const InputState& state = State();
    return Contains(state.keysDown, key) && !Contains(state.keysRead, key);
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    PLATFORM_ASSERT(index >= 0 && index < touchCount(), "Input::GetTouch: index outside 0..touchCount()-1");
    return State().touches[static_cast<std::size_t>(index)];
}

void Input::BeginFrame() {
    InputState& state = State();
    state.keysDown.clear();
    state.keysRead.clear();
    std::vector<Touch> kept;
    std::vector<glm::vec2> starts;
    for (Touch touch : state.touches) {
        if (touch.phase == TouchPhase::Ended) continue;
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.f);
        kept.push_back(touch);
        // This position is the base for the coming frame's deltas.
        starts.push_back(touch.position);
    }
    state.touches = std::move(kept);
    state.frameStart = std::move(starts);
}

void Input::PressKey(KeyCode key) {
    if (!Contains(State().keysDown, key)) State().keysDown.push_back(key);
}

void Input::TouchDown(int fingerId, glm::vec2 position) {
    InputState& state = State();
    // A finger pressed again without a release (a lost event) starts over.
    if (const int live = LiveTouch(fingerId); live >= 0) {
        state.touches.erase(state.touches.begin() + live);
        state.frameStart.erase(state.frameStart.begin() + live);
    }
    state.touches.push_back({fingerId, position, glm::vec2(0.f), TouchPhase::Began});
    state.frameStart.push_back(position);
}

void Input::TouchMove(int fingerId, glm::vec2 position) {
    InputState& state = State();
    const int live = LiveTouch(fingerId);
    if (live < 0) return;
    Touch& touch = state.touches[static_cast<std::size_t>(live)];
    touch.position = position;
    // Measured from the start of the frame, not from the last event: a start at 10 with moves to
    // 14 and then 19 gives 9, not 5.
    touch.deltaPosition = position - state.frameStart[static_cast<std::size_t>(live)];
    // A touch that began this frame keeps Began so the press is never missed.
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, glm::vec2 position) {
    InputState& state = State();
    const int live = LiveTouch(fingerId);
    if (live < 0) return;
    Touch& touch = state.touches[static_cast<std::size_t>(live)];
    touch.deltaPosition = position - state.frameStart[static_cast<std::size_t>(live)];
    touch.position = position;
    // The entry stays until the next BeginFrame so the release can be polled. LiveTouch no longer
    // finds it, so further moves of this finger do nothing until it presses again.
    touch.phase = TouchPhase::Ended;
}

void Input::Reset() {
    State() = InputState{};
}

}  // namespace platform
