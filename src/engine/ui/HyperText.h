#pragma once
// A text with clickable ranges. A range is a start and a length in code points of the shown text (its
// markup removed), a pattern it was made for, a colour and a click action. A click on the text finds the
// code point under the pointer (headless: from the text metrics, lines from the rect's top-left corner)
// and runs the action of the range that holds it.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UI.h"

namespace Engine {

class HyperText : public Text, public IPointerClickHandler {
public:
    struct Range {
        int start = 0;
        int length = 0;
        std::string pattern;
        Color color;
        std::function<void(const std::string&)> onClick;
    };

    // Ranges outside the text or of no length are refused (false, logged).
    bool AddClickableRange(int start, int length, std::string pattern, Color color,
                           std::function<void(const std::string&)> onClick);
    void RemoveClickable() { ranges_.clear(); }
    const std::vector<Range>& ranges() const { return ranges_; }

    // Code point of the shown text under a screen point, -1 when there is none.
    int CharacterIndexAt(Vector2 screen) const;
    // Runs the range holding the code point; false when none does.
    bool ClickCharacter(int index);
    void OnPointerClick(PointerEventData& data) override;

private:
    std::vector<Range> ranges_;
};

}  // namespace Engine
