// Small builders for UI test scenes: a canvas of 1280x720 and rectangles placed on it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/graphics/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ui_test {

using namespace platform;

// A fixed rectangle: pivot and anchors at the parent's bottom-left, so `rect` is exactly its canvas
// rectangle when the parent is the canvas.
inline RectTransform* Place(GameObject* obj, Rect rect) {
    auto* rt = obj->GetComponent<RectTransform>();
    if (rt == nullptr) rt = obj->AddComponent<RectTransform>();
    rt->Set({0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {rect.x, rect.y}, {rect.width, rect.height});
    return rt;
}

// Every test's engine starts with fresh UI input and the default 1280x720 screen.
class UiScene : public ::testing::Test {
protected:
    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* obj = GameObject::Create(name);
        obj->AddComponent<RectTransform>();
        obj->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return obj;
    }
    GameObject* MakeRect(const std::string& name, GameObject* parent, Rect rect) {
        GameObject* obj = GameObject::Create(name, parent->transform());
        Place(obj, rect);
        return obj;
    }
    // A rectangle with an Image that takes the pointer.
    GameObject* MakePanel(const std::string& name, GameObject* parent, Rect rect) {
        GameObject* obj = MakeRect(name, parent, rect);
        obj->AddComponent<Image>();
        return obj;
    }
    void Tap(glm::vec2 at) {
        EventSystem::PointerDown(at);
        EventSystem::PointerUp(at);
    }

    testing_support::TestWorld world;
};

}  // namespace ui_test
