#pragma once
// What drawing reads from disk: pictures (PNG and the other formats SDL_image reads) cached per file,
// and glyphs of TrueType/OpenType faces cached per face, size, style and code point. The default face
// covers Chinese; a code point a face lacks draws the face's own fallback glyph.
#include <memory>
#include <string>

#include "engine/AssetTypes.h"
#include "engine/render/Raster.h"
#include "engine/ui/UI.h"

namespace Engine::Render {

class Pictures {
public:
    // Null (logged once per file) when the file cannot be read.
    static std::shared_ptr<const Bitmap> Get(const std::string& file);
    static void Clear();
    static bool SavePng(const Frame& frame, const std::string& file);
};

struct GlyphImage {
    Bitmap bitmap;     // alpha only; its top-left sits at (pen x + offsetX, line top)
    float advance = 0.0f;
    int offsetX = 0;
};

class Fonts {
public:
    // Opens the font library and the default face; false (logged) when no face can be opened.
    static bool Start();
    static void Stop();
    static bool started();
    // The first face found of the ones that cover Chinese, then a Latin one; empty when none is there.
    static std::string DefaultFacePath();
    // Sizes are kept to 1..512 pixels whatever the text asks for.
    static const GlyphImage* Glyph(const Font* font, int size, FontStyle style, char32_t cp);
    static float Advance(const Font* font, int size, FontStyle style, char32_t cp);
    static float LineHeight(const Font* font, int size);
    // Metrics of the real faces, for TextMetrics::Install.
    static std::shared_ptr<ITextMetrics> Metrics();
};

}  // namespace Engine::Render
