/*
 * Keeps one Press record per pointer id and turns down, move and up calls into handler calls.
 * PointerDown hit-tests once and fixes which objects will get the press, click and drag;
 * PointerMove and PointerUp work from that record. Targets are held as handles and looked up again
 * at delivery, since a handler may destroy objects or call back into this class. That is also why
 * handlers get a copy of the event data and why records are searched for again after a delivery.
 * Focus and the open dropdown sit in the same static state and are set by the controls.
 */
#include "platform/ui/EventSystem.h"

#include <exception>
#include <map>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Lives from PointerDown to PointerUp for one pointer id. The three targets are resolved
// separately, so they may be three different objects or null.
struct Press {
    PointerEventData data;
    glm::vec2 last{0.f};
    Handle<GameObject> press;  // took pointer down (or the click, when nothing takes the down)
    Handle<GameObject> click;
    Handle<GameObject> drag;
    bool swallowed = false;  // taken by an open dropdown list: nothing else happens for this press
};

struct State {
    std::map<int, Press> presses;
    Handle<InputField> focused;
    Handle<Dropdown> openDropdown;
    float dragThreshold = EventSystem::kDefaultDragThreshold;
};

State& S() {
    static State state;
    return state;
}

// The handler of interface I on this very object: an active, enabled component implementing it.
template <class I>
I* HandlerOn(GameObject* obj) {
    // Shown state is checked at each lookup, so an object hidden in mid-press stops receiving
    // events.
    if (obj == nullptr || !RectTransform::IsShown(*obj)) return nullptr;
    for (int i = 0; i < obj->componentCount(); ++i) {
        Component* c = obj->componentAt(i);
        // The handler interfaces are not derived from Component, hence the dynamic_cast. The first
        // enabled match in component order wins; later ones on the same object are not called.
        if (auto* handler = dynamic_cast<I*>(c); handler != nullptr && c->isActiveAndEnabled()) return handler;
    }
    return nullptr;
}

// The nearest object from `start` up to the root with a handler of I.
template <class I>
GameObject* FindHandlerObject(GameObject* start) {
    // An object whose handler is disabled is passed over, and the search goes on with its parent.
    for (GameObject* at = start; at != nullptr;) {
        if (HandlerOn<I>(at) != nullptr) return at;
        Transform* parent = at->transform()->parent();
        at = parent != nullptr ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Calls the handler on `target` if it still exists and is shown; a failing handler ends with a log line.
template <class I>
void Deliver(const Handle<GameObject>& target, PointerEventData& data, void (I::*method)(PointerEventData&)) {
    // Looking the handler up now, not at press time, makes a null, destroyed or hidden target a
    // silent no-op; callers rely on this and pass empty handles.
    I* handler = HandlerOn<I>(target.get());
    if (handler == nullptr) return;
    try {
        (handler->*method)(data);
    } catch (const std::exception& ex) {
        LogError("ui", std::string("pointer handler failed on ") + target.get()->name() + ": " + ex.what());
    }
}

// Whether the pointer at canvas point `point` hits this graphic.
bool Hits(const Graphic& g, glm::vec2 point) {
    // The point must already be in the space of the graphic's own canvas, as hitRect and the mask
    // rectangle are.
    if (!g.raycastTarget || !CanvasGroup::BlocksRaycastsAt(*g.gameObject()) || !g.hitRect().Contains(point)) {
        return false;
    }
    bool clipped = false;
    const Rect clip = RectMask2D::ClipRectOf(*g.gameObject(), clipped);
    return !clipped || clip.Contains(point);
}

bool IsSelfOrChild(const GameObject* obj, const GameObject* ancestor) {
    return obj != nullptr && ancestor != nullptr && obj->transform()->IsChildOf(*ancestor->transform());
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screenPos) {
    std::vector<Graphic*> topmostFirst;
    const glm::vec2 screen = Canvas::screenSize();
    const std::vector<Canvas*> canvases = Canvas::allCanvases();
    // Canvases and their graphics are both walked backwards, so what is drawn last comes first in
    // the result. The point is converted anew for each canvas because their scaling can differ.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const glm::vec2 point = (*canvas)->ScreenToCanvas(screenPos, screen);
        const std::vector<Graphic*> drawn = (*canvas)->GraphicsInDrawOrder();
        for (auto g = drawn.rbegin(); g != drawn.rend(); ++g) {
            if (Hits(**g, point)) topmostFirst.push_back(*g);
        }
    }
    return topmostFirst;
}

GameObject* EventSystem::Raycast(glm::vec2 screenPos) {
    const std::vector<Graphic*> hits = RaycastAll(screenPos);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

void EventSystem::PointerDown(glm::vec2 screenPos, int pointerId) {
    State& st = S();
    // A second down for an id still held first ends the old press at its last known position, so
    // its targets get their up or end-drag call before the record is replaced.
    if (st.presses.contains(pointerId)) PointerUp(st.presses[pointerId].last, pointerId);

    Press p;
    p.data.pointerId = pointerId;
    p.data.position = p.data.pressPosition = p.last = screenPos;
    p.data.eligibleForClick = true;

    // An open list takes the next press wherever it lands.
    if (Dropdown* open = st.openDropdown.get()) {
        // A dropdown that stopped being interactable while open only has its list closed; the
        // press then goes on as an ordinary one.
        if (open->IsInteractable()) {
            const Canvas* canvas = open->GetComponentInParent<Canvas>();
            const glm::vec2 point =
                canvas != nullptr ? canvas->ScreenToCanvas(screenPos, Canvas::screenSize()) : screenPos;
            // The return value is not needed: inside or outside the rows, the press is used up. A
            // press on the dropdown itself thus closes the list, and no click follows to open it
            // again.
            open->OnListPress(point);
            p.swallowed = true;
            // The record is kept so that later moves and the release of this pointer are
            // recognised and ignored.
            st.presses[pointerId] = p;
            return;
        }
        open->Hide();
    }

    GameObject* hit = Raycast(screenPos);
    p.data.pointerCurrentRaycast = hit;
    // Pressing anywhere outside the focused field, empty space included, ends its edit before the
    // new target hears of the press.
    if (InputField* field = st.focused.get(); field != nullptr && !IsSelfOrChild(hit, field->gameObject())) {
        field->DeactivateInputField();
    }
    // Each event type finds its own nearest handler: on a button inside a draggable list, the
    // click can go to the button and the drag to the list.
    Handle<GameObject> down = FindHandlerObject<IPointerDownHandler>(hit);
    p.click = FindHandlerObject<IPointerClickHandler>(hit);
    p.drag = FindHandlerObject<IDragHandler>(hit);
    // With no down handler, the click object counts as pressed, so it still gets OnPointerUp if it
    // implements it. OnPointerDown goes to the down handler alone.
    p.press = down ? down : p.click;
    p.data.pointerPress = p.press.get();
    // Stored before delivery, so that a handler calling back into EventSystem finds this press.
    st.presses[pointerId] = p;

    PointerEventData data = p.data;
    Deliver(down, data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::PointerMove(glm::vec2 screenPos, int pointerId) {
    State& st = S();
    auto it = st.presses.find(pointerId);
    if (it == st.presses.end() || it->second.swallowed) return;
    Press& p = it->second;
    p.data.delta = screenPos - p.last;
    p.data.position = p.last = screenPos;
    p.data.pointerCurrentRaycast = nullptr;
    const Canvas* canvas = p.drag.get() != nullptr ? p.drag.get()->GetComponentInParent<Canvas>() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor(Canvas::screenSize()) : 1.f;
    // Screen pixels become canvas units: at a scale factor of 2, a move of 10 pixels is 5 units.
    // Without a drag target or canvas the factor is 1.
    p.data.canvasDelta = p.data.delta / scale;
    p.data.pointerPress = p.press.get();  // the pressed object may be gone since the press began

    // Copied because the handlers below may erase the record, which would leave p dangling.
    const Handle<GameObject> drag = p.drag;
    // Distance is measured from the press point, not from the last move: with a threshold of 10,
    // straight moves of 6 and then 4 pixels start the drag on the second, whose delta is still
    // only 4.
    if (!p.data.dragging && drag && glm::length(screenPos - p.data.pressPosition) >= st.dragThreshold) {
        // The press became a drag: it is no tap any more, and a different pressed object lets go now.
        p.data.dragging = true;
        p.data.eligibleForClick = false;
        Handle<GameObject> released;
        // Clearing the press here keeps PointerUp from sending a second OnPointerUp to the same
        // object. When one object is both pressed and dragged it stays pressed, and gets its up at
        // the release.
        if (p.press && !(p.press == drag.get())) {
            released = p.press;
            p.press = nullptr;
            p.data.pointerPress = nullptr;
        }
        PointerEventData data = p.data;
        Deliver(released, data, &IPointerUpHandler::OnPointerUp);
        Deliver(drag, data, &IBeginDragHandler::OnBeginDrag);
    }
    // The up and begin-drag handlers may have ended this press or called Reset, so p is not used
    // past this point. Presses still below the threshold also leave here; a new drag gets its
    // first OnDrag in the same move as OnBeginDrag.
    auto again = st.presses.find(pointerId);
    if (again == st.presses.end() || !again->second.data.dragging) return;
    PointerEventData data = again->second.data;
    Deliver(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::PointerUp(glm::vec2 screenPos, int pointerId) {
    State& st = S();
    auto it = st.presses.find(pointerId);
    if (it == st.presses.end()) return;
    if (it->second.swallowed) {
        st.presses.erase(it);
        return;
    }
    // A release away from the last position is first played as a move, so a fast swipe with no
    // moves in between becomes a drag instead of a click.
    if (screenPos != it->second.last) PointerMove(screenPos, pointerId);
    it = st.presses.find(pointerId);
    if (it == st.presses.end()) return;
    // Copied and erased before any delivery, so a handler may start a new press with the same id
    // without it being removed here.
    Press p = it->second;
    st.presses.erase(it);

    p.data.delta = {0.f, 0.f};
    p.data.canvasDelta = {0.f, 0.f};
    p.data.position = screenPos;
    p.data.pointerPress = p.press.get();
    GameObject* hit = Raycast(screenPos);
    p.data.pointerCurrentRaycast = hit;
    PointerEventData data = p.data;
    Deliver(p.press, data, &IPointerUpHandler::OnPointerUp);
    // The click needs the release to resolve to the same handler, not the same graphic: pressing a
    // button's label and releasing on its background still counts. A drag has cleared
    // eligibleForClick, so a click and an end-drag never come from one release.
    if (p.data.eligibleForClick && p.click && FindHandlerObject<IPointerClickHandler>(hit) == p.click.get()) {
        data.clickCount = 1;
        Deliver(p.click, data, &IPointerClickHandler::OnPointerClick);
    }
    if (p.data.dragging) Deliver(p.drag, data, &IEndDragHandler::OnEndDrag);
}

void EventSystem::TextInput(const std::string& utf8) {
    if (InputField* field = S().focused.get()) field->AppendText(utf8);
}

void EventSystem::Backspace() {
    if (InputField* field = S().focused.get()) field->Backspace();
}

void EventSystem::Submit() {
    if (InputField* field = S().focused.get()) field->Submit();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const auto it = S().presses.find(pointerId);
    // A swallowed press counts as being over the UI, although it has no targets.
    return it != S().presses.end() && (it->second.swallowed || it->second.data.pointerCurrentRaycast != nullptr ||
                                       it->second.press || it->second.drag);
}

float EventSystem::dragThreshold() {
    return S().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels) {
    S().dragThreshold = pixels;
}

InputField* EventSystem::focused() {
    return S().focused.get();
}

void EventSystem::SetFocused(InputField* field) {
    State& st = S();
    InputField* previous = st.focused.get();
    // Focusing the field that already has focus must not end its edit.
    if (previous == field) return;
    // Focus moves before onEndEdit is raised, so its handlers already see the new field and may
    // change focus themselves.
    st.focused = field;
    // The edit of the field that lost focus ends, unless the field is on its way out.
    if (previous != nullptr && previous->isActiveAndEnabled()) {
        previous->onEndEdit.Invoke(previous->text());
    }
}

Dropdown* EventSystem::openDropdown() {
    return S().openDropdown.get();
}

void EventSystem::SetOpenDropdown(Dropdown* dropdown) {
    S().openDropdown = dropdown;
}

void EventSystem::Reset() {
    // Held presses and focus are dropped without up, end-drag or onEndEdit calls, and the drag
    // threshold returns to its default.
    S() = State{};
}

}  // namespace platform
