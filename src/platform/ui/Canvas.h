// The root of a screen-space UI: its children are laid out in a canvas of the reference resolution
// scaled to the screen (matching width and height by `matchWidthOrHeight`, 0 width .. 1 height).
// Contract: main thread. Canvas units have their origin at the bottom-left, y up. Canvases draw in
// sortingOrder (ties: creation order); inside one canvas the hierarchy order is the draw order (a later
// sibling is drawn over an earlier one). Only canvases that are enabled and active take part; a canvas
// below another canvas is drawn as part of its parent's hierarchy. The screen size is the one cameras
// use (Camera::screenSize).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/Behaviour.h"

namespace platform {

class Graphic;

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    glm::vec2 referenceResolution{1280.f, 720.f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float scaleFactor(glm::vec2 screen) const;
    // The canvas size in canvas units for that screen.
    glm::vec2 size(glm::vec2 screen) const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint, glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint, glm::vec2 screen) const;

    // The shown, enabled graphics of this canvas in draw order (parents before children, siblings in
    // order): what the renderer draws and what hit-testing looks at.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // Active, enabled root canvases, first drawn first.
    static std::vector<Canvas*> allCanvases();
    // Every root canvas that exists, inactive ones included (tests looking for hidden objects).
    static std::vector<Canvas*> everyRootCanvas();
    // The screen the UI is laid out for (window size; the reference 1280x720 headless).
    static glm::vec2 screenSize();
    static void SetScreenSize(glm::vec2 size);

private:
    unsigned long long order_;
};

}  // namespace platform
