/*
 * Bounds outside text before it is parsed or logged: a one-pass bracket counter refuses JSON that
 * nests too deep, and a cutter shortens long quotes.
 */
#include "engine/InputLimits.h"

#include "engine/Log.h"

namespace Engine {

bool JsonDepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The escaped character is skipped, so \" does not end the string and brackets after
            // it stay uncounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                // Held at zero, or stray closers as in "]][[" would hide the depth of later
                // openers.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

bool CheckJsonDepth(std::string_view text, std::string_view what) {
    if (JsonDepthWithin(text)) return true;
    Log::Error(std::string(what) + ": JSON nested deeper than " + std::to_string(kMaxJsonDepth) +
               " levels; refused");
    return false;
}

std::string QuoteInput(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // The text is longer than maxBytes here, so text[cut] exists and is the first byte left out.
    // "aé" (3 bytes) with maxBytes 2 backs off to 1 and gives "a... (3 bytes)".
    size_t cut = maxBytes;
    // Back off continuation bytes so the cut never splits a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace Engine
