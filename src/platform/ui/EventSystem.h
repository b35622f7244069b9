// Turns raw pointer and text input into UI events: hit-testing, press, click, drag, focus.
// Contract: main thread, once per input event (the window forwards its events; tests call it directly).
// Screen points are pixels, origin bottom-left, y up. Hit-testing looks at every raycast-target graphic
// of the active canvases (clipped by RectMask2D) and takes the one drawn last (topmost) under the point; the event then
// goes to the nearest handler from that object up to its canvas. Hidden (inactive, zero-scale), disabled and
// non-interactable objects receive nothing. A press that moves more than dragThreshold pixels becomes a
// drag (begin, drag..., end) and produces no click. Objects destroyed during a press are dropped safely.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/Handle.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Dropdown;
class GameObject;
class Graphic;
class InputField;

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.f;

    static void PointerDown(glm::vec2 screenPos, int pointerId = 0);
    static void PointerMove(glm::vec2 screenPos, int pointerId = 0);
    static void PointerUp(glm::vec2 screenPos, int pointerId = 0);
    // Typed text and editing keys go to the focused input field, if any.
    static void TextInput(const std::string& utf8);
    static void Backspace();
    static void Submit();

    // Graphics under a screen point, topmost first (hidden and non-target ones left out).
    static std::vector<Graphic*> RaycastAll(glm::vec2 screenPos);
    // The object the pointer would hit at a screen point, or null.
    static GameObject* Raycast(glm::vec2 screenPos);
    // Whether a press is held on any UI object by this pointer.
    static bool IsPointerOverGameObject(int pointerId = 0);

    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // Focus (input fields) and the open dropdown list; set by the controls themselves.
    static InputField* focused();
    static void SetFocused(InputField* field);
    static Dropdown* openDropdown();
    static void SetOpenDropdown(Dropdown* dropdown);

    // Forgets presses, focus and settings (scene change, test isolation).
    static void Reset();
};

}  // namespace platform
