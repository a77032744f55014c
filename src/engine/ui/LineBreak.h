#pragma once
// Where a wrapped text line may break: the text's preferred height and its drawing break it the same way.

namespace Engine {

// False for closing punctuation (Chinese and Latin), which hangs at the end of the line before it
// rather than starting a new one.
inline bool MayBreakBefore(char32_t cp) {
    switch (cp) {
        case U'，': case U'。': case U'、': case U'；': case U'：': case U'？': case U'！': case U'）':
        case U'」': case U'』': case U'”': case U'’': case U'》': case U'〉': case U'】': case U'…':
        case U',': case U'.': case U';': case U':': case U'?': case U'!': case U')': case U']':
            return false;
        default:
            return true;
    }
}

}  // namespace Engine
