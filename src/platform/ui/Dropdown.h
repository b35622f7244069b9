// A choice of one of several options; a tap opens the list, a tap on an item picks it.
// Contract: main thread. value is always a valid index (0 with no options); setting it to another value
// calls onValueChanged(value) (SetValueWithoutNotify does not). The caption text shows the chosen
// option's text. While open, the list sits below the dropdown, one row per option of the dropdown's
// own height; the list takes the next press anywhere: a press on an item picks it, elsewhere closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Rect.h"
#include "platform/graphics/Sprite.h"
#include "platform/object/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    ~Dropdown() override;

    Handle<Text> captionText;
    UiEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // The canvas rectangle of list row `index` while open.
    Rect itemRect(int index) const;

    void OnPointerClick(PointerEventData& e) override;
    // The open list's handling of a press (called by the event system); true when it took the press.
    bool OnListPress(glm::vec2 canvasPoint);

private:
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace platform
