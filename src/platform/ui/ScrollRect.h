// A scroll view: a content rectangle moved inside a viewport by dragging, clamped to the content's edges.
// Contract: main thread. Normalised position (0, 0) shows the content's bottom-left corner, (1, 1) its
// top-right; on an axis where the content is not larger than the viewport the position reads 0 and
// setting it changes nothing. Dragging moves the content by the drag delta on the enabled axes.
// The viewport is `viewport` when set, else the scroll view's own rectangle.
#pragma once

#include <glm/vec2.hpp>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    UiEvent<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    bool dragging_ = false;
};

}  // namespace platform
