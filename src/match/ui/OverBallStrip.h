// The strip of one over's ball labels that the scoreboards show: one label object per ball, made from the
// board's template under the strip's parent and tagged with the strip's tag, at most kMaxLabels; a ball beyond
// that shifts the texts one place left and writes the newest last. The texts shown are kept beside the labels.
// Contract: main thread. Every operation takes the strip's own lists and objects; nothing is kept here.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Handle.h"
#include "platform/object/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class OverBallStrip {
public:
    static constexpr int kMaxLabels = 10;

    // The strip's lists and where its labels are made.
    struct Parts {
        std::vector<std::string>& texts;                        // the labels' texts, left to right
        std::vector<platform::Handle<platform::Text>>& labels;  // the labels' text components, left to right
        const platform::Handle<platform::RectTransform>& parent;
        const platform::Template& prefab;  // an object whose first child carries the text
        const char* tag;
        float step;  // from one label's centre to the next
    };

    // Adds a label for `lbl`; the new object is placed at its slot, centred on the parent.
    static void Add(const Parts& strip, const std::string& lbl);
    // Destroys every label of the strip's tag and empties both lists.
    static void Clear(const Parts& strip);
};
