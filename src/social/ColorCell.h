// One swatch of the kit editor's grid: its colour, its price tag while not owned, and the pick pulse of the
// worn item. Its object's name is the catalogue item's id. PatternCell builds on it for the numbered patterns.
// Contract: main thread; made from the editor's cell template under the editor's grid.
#pragma once

#include <cstdint>
#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ColorCell : public platform::Behaviour {
public:
    platform::Handle<platform::Button> _button;
    platform::Handle<platform::Image> BG;
    platform::Handle<platform::GameObject> PriseObj;
    platform::Handle<platform::Text> priseTxt;
    int Index = 0;
    std::int64_t value = 0;

    static void RegisterMethods();

    // The cell's button: the editor takes the pick, then every cell on show learns which one pulses.
    void OnClick();
    // The pick pulse: x and y to 0.8 over 0.3 s and back, for as long as the cell is the pick.
    void OnSelect();
    // `val` is the picked cell's name: this one pulses, every other stops at scale 1.
    void OnDeselect(const std::string& val);
    // An item was just bought in the category on show: the cell with that id is owned now.
    virtual void OnSuccess(const std::string& id);
    // Unaffordable and still for sale: the button goes dead.
    void DisableCell();
    // Shown owned: no price tag.
    virtual void MarkOwned();
    bool IsPulsing() const { return pulsing_; }

protected:
    bool pulsing_ = false;
};
