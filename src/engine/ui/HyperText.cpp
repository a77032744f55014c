/*
 * Makes character ranges of a text clickable. A click is turned into a character index by laying
 * out the plain text again with the current text metrics, and the callback of the range holding
 * that index runs. Indices count decoded code points, newlines included, both when ranges are
 * added and when clicks are resolved.
 */
#include "engine/ui/HyperText.h"

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace Engine {

bool HyperText::AddClickableRange(int start, int length, std::string pattern, Color color,
                                  std::function<void(const std::string&)> onClick) {
    const int size = static_cast<int>(Utf8::Decode(PlainText()).size());
    if (start < 0 || length <= 0 || start + length > size) {
        Log::Warning("HyperText " + name() + ": range " + std::to_string(start) + "+" + std::to_string(length) +
                     " is outside the text");
        return false;
    }
    ranges_.push_back({start, length, std::move(pattern), color, std::move(onClick)});
    return true;
}

int HyperText::CharacterIndexAt(Vector2 screen) const {
    RectTransform* r = gameObject()->rectTransform();
    if (!r) return -1;
    const Rect w = WorldRect(r);
    const ITextMetrics& m = TextMetrics::Current();
    const float lineHeight = m.LineHeight(font.get(), fontSize) * lineSpacing;
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? w.width : 0.0f;
    const float dy = w.yMax() - screen.y;
    if (dy < 0.0f || lineHeight <= 0.0f) return -1;
    const int wantLine = static_cast<int>(dy / lineHeight);
    int line = 0, index = 0;
    float x = 0.0f;
    for (char32_t cp : Utf8::Decode(PlainText())) {
        if (cp == U'\n') {
            ++line;
            x = 0.0f;
            ++index;
            continue;
        }
        const float adv = m.Advance(font.get(), fontSize, cp);
        // Testing x > 0 keeps a character wider than the rect from leaving an empty line before
        // it.
        if (wrap > 0.0f && x > 0.0f && x + adv > wrap) {
            ++line;
            x = 0.0f;
        }
        if (line == wantLine && screen.x >= w.x + x && screen.x < w.x + x + adv) return index;
        if (line > wantLine) return -1;
        x += adv;
        ++index;
    }
    return -1;
}

bool HyperText::ClickCharacter(int index) {
    // Works on a copy, so a callback may add ranges. Where ranges overlap, the one added first
    // wins.
    for (const Range& r : std::vector<Range>(ranges_)) {
        if (index >= r.start && index < r.start + r.length) {
            if (r.onClick) r.onClick(r.pattern);
            return true;
        }
    }
    return false;
}

void HyperText::OnPointerClick(PointerEventData& data) {
    const int index = CharacterIndexAt(data.position);
    if (index >= 0) ClickCharacter(index);
}

}  // namespace Engine
