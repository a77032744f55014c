/*
 * Loads pictures and font glyphs through SDL and turns them into the Bitmaps the rasteriser draws.
 * Pictures are cached by file name. A glyph request goes from Glyph through Face, which remembers
 * the last face, to OpenFace, which opens a face or falls back to the default one; Advance takes
 * its widths from the same cached glyphs. Both caches live in function-local statics without a
 * lock, so calls that use them must not overlap on different threads. Fonts::Start has to come
 * before glyphs can be had, and Fonts::Stop ends the life of all glyph pointers handed out.
 */
#include "engine/render/RenderAssets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/Log.h"

namespace Engine::Render {

// ---- pictures ----

namespace {
// Failures are remembered too, so a missing file is tried and logged once rather than on each
// draw. A picture still held by a caller outlives Clear through its shared pointer.
struct PictureCache {
    std::map<std::string, std::shared_ptr<const Bitmap>> byFile;
    std::set<std::string> failed;
};
PictureCache& PC() {
    static PictureCache c;
    return c;
}

// Leaves the loaded surface to the caller to free; the converted copy is freed here.
std::shared_ptr<Bitmap> FromSurface(SDL_Surface* loaded) {
    // RGBA32 means the bytes r, g, b, a in memory order on any platform, which the byte reads
    // below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    auto b = std::make_shared<Bitmap>();
    b->width = s->w;
    b->height = s->h;
    b->rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through pitch, since a surface may pad them beyond 4 * w bytes.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + 4 * x;
            b->rgba[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = {p[0], p[1], p[2], p[3]};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return b;
}
}  // namespace

std::shared_ptr<const Bitmap> Pictures::Get(const std::string& file) {
    if (file.empty()) return nullptr;
    auto& c = PC();
    if (auto it = c.byFile.find(file); it != c.byFile.end()) return it->second;
    if (c.failed.count(file)) return nullptr;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    std::shared_ptr<Bitmap> b = loaded ? FromSurface(loaded) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!b) {
        Log::Warning("Cannot read the picture " + file.substr(0, 300) + ": " + SDL_GetError());
        c.failed.insert(file);
        return nullptr;
    }
    c.byFile[file] = b;
    return b;
}

// Forgets the failures as well, so files that could not be read are tried again.
void Pictures::Clear() {
    PC().byFile.clear();
    PC().failed.clear();
}

bool Pictures::SavePng(const Frame& frame, const std::string& file) {
    auto pixels = frame.pixels();  // a copy SDL may point into
    // The surface borrows the vector's memory, so the vector must outlive it. The pitch of width *
    // 4 relies on Rgba being four packed bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), frame.width(), frame.height(), 32,
                                                        frame.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Cannot make the snapshot: ") + SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("Cannot write the snapshot " + file.substr(0, 300) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// ---- fonts ----

namespace {
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

// The face pointer already stands for file, size and style, because OpenFace opens a separate face
// for each combination. An entry therefore means nothing once its face is closed.
struct GlyphKey {
    const void* face;
    char32_t cp;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        // The multiplication spreads neighbouring code points over many bits before they are mixed
        // with the pointer.
        return std::hash<const void*>()(k.face) ^ (static_cast<size_t>(k.cp) * 0x9E3779B97F4A7C15ull);
    }
};

// Owns the opened faces through the faces map; last and the glyph keys merely refer to them.
struct FontState {
    bool started = false;
    std::string defaultPath;
    std::map<std::string, TTF_Font*> faces;  // "path|size|style"
    std::set<std::string> failedFiles;
    // Elements of an unordered_map keep their address when it grows, so Glyph can hand out
    // pointers into it.
    std::unordered_map<GlyphKey, GlyphImage, GlyphKeyHash> glyphs;
    TTF_Font* last = nullptr;
    int lastSize = 0;
    FontStyle lastStyle = FontStyle::Normal;
    std::string lastFile;
};
FontState& FS() {
    static FontState s;
    return s;
}

int ClampSize(int size) { return std::clamp(size, kMinSize, kMaxSize); }

TTF_Font* OpenFace(const Font* font, int size, FontStyle style);

// Texts ask for the same face glyph after glyph: the last answer is kept.
TTF_Font* Face(const Font* font, int size, FontStyle style) {
    auto& s = FS();
    // Before Start and after Stop there is no face, and the callers fall back to null or estimated
    // sizes.
    if (!s.started) return nullptr;
    static const std::string none;
    const std::string& file = font ? font->file : none;
    // A null last does not match, so a failed lookup goes through OpenFace again. No font and a
    // font with an empty file name count as the same request.
    if (s.last && s.lastSize == size && s.lastStyle == style && s.lastFile == file) return s.last;
    TTF_Font* f = OpenFace(font, size, style);
    s.last = f;
    s.lastSize = size;
    s.lastStyle = style;
    s.lastFile = file;
    return f;
}

TTF_Font* OpenFace(const Font* font, int size, FontStyle style) {
    auto& s = FS();
    std::string path = font && !font->file.empty() ? font->file : s.defaultPath;
    // A file that failed before goes straight to the default face, without another attempt or log
    // line.
    if (s.failedFiles.count(path)) path = s.defaultPath;
    if (path.empty()) return nullptr;
    // Clamped before the key is built, so sizes 600 and 900 share the face opened at 512.
    size = ClampSize(size);
    const std::string key = path + "|" + std::to_string(size) + "|" + std::to_string(static_cast<int>(style));
    if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        Log::Warning("Cannot open the font " + path.substr(0, 300) + ": " + TTF_GetError());
        s.failedFiles.insert(path);
        // Recurses one level at most, because the second call begins with the default path and
        // cannot get here again.
        if (path != s.defaultPath) return OpenFace(nullptr, size, style);
        return nullptr;
    }
    int ttfStyle = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) ttfStyle |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) ttfStyle |= TTF_STYLE_ITALIC;
    // The style is a setting of the opened face, so bold and normal text need separate faces, and
    // the style is part of the key.
    TTF_SetFontStyle(f, ttfStyle);
    s.faces[key] = f;
    return f;
}

// Holds no state and passes the questions on to Fonts. The interface carries no style, so widths
// are those of the normal style.
class FaceMetrics final : public ITextMetrics {
public:
    float Advance(const Font* font, int size, char32_t cp) const override {
        return Fonts::Advance(font, size, FontStyle::Normal, cp);
    }
    float LineHeight(const Font* font, int size) const override { return Fonts::LineHeight(font, size); }
};
}  // namespace

std::string Fonts::DefaultFacePath() {
    static const char* candidates[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    std::error_code ec;
    // The list is in order of preference. The error_code overload makes a path that cannot be
    // examined count as absent instead of throwing.
    for (const char* c : candidates) {
        if (std::filesystem::exists(c, ec)) return c;
    }
    return {};
}

bool Fonts::Start() {
    auto& s = FS();
    // A repeated Start does not initialise the library again, so the single TTF_Quit in Stop
    // balances it.
    if (s.started) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
        return false;
    }
    s.defaultPath = DefaultFacePath();
    // Still counts as started: a text whose font names its own file can open that face.
    if (s.defaultPath.empty()) Log::Warning("No font face found; texts are not drawn");
    s.started = true;
    return true;
}

void Fonts::Stop() {
    auto& s = FS();
    if (!s.started) return;
    // Glyph keys and last refer to faces, so they go first; a face opened later could reuse an old
    // address and find stale glyphs. The faces must be closed before TTF_Quit shuts the library
    // down.
    s.glyphs.clear();
    s.last = nullptr;
    for (auto& [k, f] : s.faces) TTF_CloseFont(f);
    s.faces.clear();
    s.failedFiles.clear();
    s.started = false;
    TTF_Quit();
}

bool Fonts::started() { return FS().started; }

// The result is owned by the cache and stays valid until Stop; null means no face could be had.
const GlyphImage* Fonts::Glyph(const Font* font, int size, FontStyle style, char32_t cp) {
    TTF_Font* f = Face(font, size, style);
    if (!f) return nullptr;
    auto& s = FS();
    // Values beyond the Unicode range become the replacement character and so share one cache
    // entry.
    if (cp > 0x10FFFF) cp = 0xFFFD;
    const GlyphKey key{f, cp};
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return &it->second;
    GlyphImage g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = static_cast<float>(advance);
    }
    // A carriage return (texts break lines with "\r\n") draws nothing, like the line feed.
    if (cp != U' ' && cp != U'\n' && cp != U'\r' && cp != U'\t') {
        // A code point the face lacks renders the face's own missing-glyph box.
        if (SDL_Surface* surf = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255})) {
            // The glyph was rendered in white, so its shape is all in the alpha channel. That
            // channel alone is kept, and the tint supplies the colour when drawing.
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surf);
            if (conv) {
                g.bitmap.width = conv->w;
                g.bitmap.height = conv->h;
                g.bitmap.alphaOnly = true;
                g.bitmap.alpha.resize(static_cast<size_t>(conv->w) * static_cast<size_t>(conv->h));
                SDL_LockSurface(conv);
                for (int y = 0; y < conv->h; ++y) {
                    const auto* row = static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * static_cast<size_t>(conv->pitch);
                    for (int x = 0; x < conv->w; ++x) {
                        g.bitmap.alpha[static_cast<size_t>(y) * static_cast<size_t>(conv->w) + static_cast<size_t>(x)] = row[4 * x + 3];
                    }
                }
                SDL_UnlockSurface(conv);
                SDL_FreeSurface(conv);
            }
        }
    }
    // Stored even when rendering gave no picture, so blanks and failed glyphs are not attempted
    // again.
    return &s.glyphs.emplace(key, std::move(g)).first->second;
}

float Fonts::Advance(const Font* font, int size, FontStyle style, char32_t cp) {
    if (cp == U'\n' || cp == U'\r') return 0.0f;
    const GlyphImage* g = Glyph(font, size, style, cp);
    // Without a face a character is taken as half the clamped size wide, so size 20 gives 10 and
    // layout still gets usable widths.
    return g ? g->advance : static_cast<float>(ClampSize(size)) * 0.5f;
}

float Fonts::LineHeight(const Font* font, int size) {
    TTF_Font* f = Face(font, size, FontStyle::Normal);
    // The face's own line distance, or the clamped size when there is no face.
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(ClampSize(size));
}

std::shared_ptr<ITextMetrics> Fonts::Metrics() { return std::make_shared<FaceMetrics>(); }

}  // namespace Engine::Render
