/*
 * Wraps and strips colour markup in rich text, turns colours into hex text and back, and binds
 * click actions to buttons. The markup wrappers pass straight on to QTool, while the hex
 * conversion and the stripping are done here. The click helpers share one audio slot, which
 * SetAudioEffects fills and which is read at the moment of the click.
 */
#include "core/QExtend.h"

#include <cmath>

#include "core/QTool.h"
#include "core/Singleton.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
// QAudioName.comomn_Click
constexpr int kCommonClickSound = 0;

// Built at the first call, so it exists whatever the order in which static objects are set up. The
// reference lets the setter and the reset replace the pointer itself.
std::shared_ptr<IQAudioEffects>& AudioSlot() {
    static std::shared_ptr<IQAudioEffects> audio;
    return audio;
}

// Gives -1 for any other character, which keeps a bad digit apart from a real 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string QExtend::ChangeStrColor(std::string_view text, std::string_view color) {
    return QTool::ChangeStrColor(text, color);
}

std::string QExtend::ChangeStrColor(std::string_view text, std::string_view color, int size) {
    return QTool::ChangeStrColor(text, color, size);
}

std::string QExtend::ChangeStrColor(int number, std::string_view color) { return QTool::ChangeStrColor(number, color); }

std::string QExtend::ChangeSize(std::string_view text, int size) { return QTool::ChangeSize(text, size); }

std::string QExtend::ColorToHex(Engine::Color color) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // For example 0.5 becomes 127.5, rounds to 128 and is written as "80".
    for (float c : {color.r, color.g, color.b, color.a}) {
        // nearbyint rounds half to even in the default rounding mode.
        float v = std::nearbyint(c * 255.0f);
        // The negated test also catches NaN, which must not reach the cast to int below.
        if (!(v >= 0.0f)) v = 0.0f;
        if (v > 255.0f) v = 255.0f;
        const int n = static_cast<int>(v);
        out += digits[n >> 4];
        out += digits[n & 15];
    }
    return out;
}

Engine::Color QExtend::HexToColor(std::string_view text) {
    float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The highest index read below is 8, so nine characters are the least that will do.
    bool ok = text.size() >= 9;
    for (int i = 0; ok && i < 4; ++i) {
        // Channel i takes the digits at 1 + 2i and 2 + 2i. In "#BC0303FF" red is 11 * 16 + 12 =
        // 188, or about 0.737.
        const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            ok = false;
            break;
        }
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // One bad digit discards the channels already converted; a half-read colour is never returned.
    if (!ok) {
        Engine::Log::Warning("HexToColor: not a colour text: " + Engine::QuoteInput(text));
        return Engine::Color::white();
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

std::string QExtend::RemoveRichColor(std::string_view text) {
    // The matches of "<color.*?</color>" ('.' stops at a line break), found by hand: a regex engine that
    // recurses per character overflows the stack on a long line.
    static constexpr std::string_view kOpen = "<color";
    static constexpr std::string_view kClose = "</color>";
    std::vector<std::string_view> matches;
    size_t from = 0;
    while ((from = text.find(kOpen, from)) != std::string_view::npos) {
        const size_t close = text.find(kClose, from + kOpen.size());
        const size_t brk = text.find_first_of("\r\n", from + kOpen.size());
        // With no closing tag ahead, no later opening tag can match either.
        if (close == std::string_view::npos) break;
        if (brk != std::string_view::npos && brk < close) {
            from = brk + 1;  // no match can start before the break and reach past it
            continue;
        }
        matches.push_back(text.substr(from, close + kClose.size() - from));
        from = close + kClose.size();
    }
    // Edits go to a copy, because the matches are views into the original text and must stay
    // readable while the result shrinks.
    std::string result(text);
    for (std::string_view m : matches) {
        // Only the "<color=#RRGGBBAA>" form (17 characters) with "</color>" (8) is taken apart.
        if (m.size() < 25) continue;
        // "<color=#FF0000FF>Hi</color>" has 27 characters, so 2 are kept from position 17: "Hi".
        const std::string_view inner = m.substr(17, m.size() - 25);
        size_t pos = 0;
        // Replaces every occurrence at once, so a second, equal match later finds nothing left to
        // do.
        while ((pos = result.find(m, pos)) != std::string::npos) {
            result.replace(pos, m.size(), inner);
            pos += inner.size();
        }
    }
    return result;
}

// The audio object is looked up on each click, so one plugged in after the binding is still heard.
// An empty action leaves a button that only makes the sound.
void QExtend::AddEventOnBtnHaveSound(Engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.AddListener([action = std::move(action)] {
        if (IQAudioEffects* audio = audioEffects()) audio->PlayEffectAudioByIndex(kCommonClickSound, 1.0f);
        if (action) action();
    });
}

void QExtend::AddEventOnBtnNoSound(Engine::Button* button, std::function<void()> action) {
    if (!button || !action) return;
    button->onClick.AddListener(std::move(action));
}

void QExtend::GetGraphics(const Engine::GameObject* root, std::vector<Engine::Graphic*>& list) { GetCom(root, list); }

// The 1.01 replaces the scale and does not multiply it, hence the saved copy. The second rebuild
// lays out at the restored scale.
void QExtend::ForceRebuildLayoutImmediate(Engine::RectTransform* rect) {
    if (!rect) return;
    const Engine::Vector3 scale = rect->localScale();
    rect->SetLocalScale(Engine::Vector3{1.01f, 1.01f, 1.01f});
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    rect->SetLocalScale(scale);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void QExtend::SetAudioEffects(std::shared_ptr<IQAudioEffects> audio) {
    // Must run before the assignment, while the slot still shows its old state. Swapping one audio
    // object for another registers no second reset.
    if (audio && !AudioSlot()) Detail::RegisterSingletonReset([] { AudioSlot().reset(); });
    AudioSlot() = std::move(audio);
}
// The slot keeps ownership; the pointer is null when nothing is plugged in.
IQAudioEffects* QExtend::audioEffects() { return AudioSlot().get(); }

namespace {
// The first callback is true while the slot is empty, and the second empties it through the
// setter.
const Hooks::Slot kAudioEffectsHook{"QExtend.audioEffects", "assets", "core", [] { return !AudioSlot(); },
                                    [] { QExtend::SetAudioEffects(nullptr); }};
}  // namespace

}  // namespace Velmora
