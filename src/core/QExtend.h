#pragma once
// Rich-text and colour helpers used by every screen, the game's named text colours, button binding and
// component collection over a widget tree.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class Button;
class Graphic;
class RectTransform;
}  // namespace Engine

namespace Velmora {

// The sound side the click helpers need (played by the audio manager).
class IQAudioEffects {
public:
    virtual ~IQAudioEffects() = default;
    virtual void PlayEffectAudioByIndex(int index, float volume) = 0;
};

struct ColorConst {
    static constexpr const char* cardDescRed = "#d38058FF";
    static constexpr const char* cardDescOrange = "#d0c140FF";
    static constexpr const char* Red = "#BC0303FF";
    static constexpr const char* Orange = "#C14A00FF";
    static constexpr const char* OrangeLight = "#fa721eFF";
    static constexpr const char* RedPure = "#FF0000FF";
    static constexpr const char* GreenLow = "#59E800FF";
    static constexpr const char* GreenHigh = "#06742BFF";
    static constexpr const char* Blue = "#4487c0FF";
    static constexpr const char* Purple = "#E029FDFF";
    static constexpr const char* White = "#FFFFFFFF";
    static constexpr const char* Black = "#000000FF";
    static constexpr const char* Damage = "#DF9C1BFF";
    static constexpr const char* ExtraHp = "#7061BDFF";
    static constexpr const char* ExtraHpYan = "#E24734FF";
    static constexpr const char* ApColor = "#E35A2CFF";
    static constexpr const char* MpColor = "#40ABE5FF";
    static constexpr const char* GoldColor = "#F7E355FF";
    static constexpr const char* AtkColor = "#8CD24FFF";
    static constexpr const char* DefColor = "#7161BDFF";
    static constexpr const char* SuitName = "#F475BCFF";
    static constexpr const char* ColorVip = "#CC7C00FF";
    static constexpr const char* HaveLevel = "#1DF2C7FF";
    static constexpr const char* DeBuffColor = "#EC4B48FF";
    static constexpr const char* BuffColor = "#6BD6ECFF";
    static constexpr const char* CardUseAdd = "#F61010FF";
    static constexpr const char* CardUseAddOutline = "#420505FF";
    static constexpr const char* CardUseCut = "#4DFF73FF";
    static constexpr const char* CardUseCutOutline = "#164028FF";
    static constexpr const char* CardAPOutline = "#313131FF";
    static constexpr const char* HeroDefault = "#626262FF";
    static constexpr const char* skillName = "#00E5B4FF";
    static constexpr const char* Parry = "#654EB7FF";
    static inline const std::string heroSkillColor = "#3A2B25FF";
    static inline const std::string mapselectItemColor = "#608E78FF";
};

class QExtend {
public:
    static std::string ChangeStrColor(std::string_view text, std::string_view color);
    static std::string ChangeStrColor(std::string_view text, std::string_view color, int size);
    static std::string ChangeStrColor(int number, std::string_view color);
    static std::string ChangeSize(std::string_view text, int size);
    // Eight upper-case hex digits RRGGBBAA, each channel round-half-even of channel x 255 (clamped to 0..255).
    static std::string ColorToHex(Engine::Color color);
    // "#RRGGBBAA" -> colour; a text that is not "#" and eight hex digits gives white (logged).
    static Engine::Color HexToColor(std::string_view text);
    static std::string RemoveRichColor(std::string_view text);

    // Click listeners: with the common click sound first, or the action alone.
    static void AddEventOnBtnHaveSound(Engine::Button* button, std::function<void()> action);
    static void AddEventOnBtnNoSound(Engine::Button* button, std::function<void()> action);

    // Components of the root's descendants: for each child in order, its descendants first, then the
    // child's own component (once). The root's own component is not taken.
    template <class T>
    static void GetCom(const Engine::GameObject* root, std::vector<T*>& list) {
        if (!root) return;
        for (Engine::Transform* child : root->transform()->children()) {
            GetCom(child->gameObject(), list);
            if (T* c = child->gameObject()->template GetComponent<T>()) {
                bool have = false;
                for (T* x : list) have = have || x == c;
                if (!have) list.push_back(c);
            }
        }
    }
    static void GetGraphics(const Engine::GameObject* root, std::vector<Engine::Graphic*>& list);
    // Scale to 1.01, rebuild, scale back, rebuild again.
    static void ForceRebuildLayoutImmediate(Engine::RectTransform* rect);

    // The audio manager plugs in here; without one the click helpers only run the action.
    static void SetAudioEffects(std::shared_ptr<IQAudioEffects> audio);
    static IQAudioEffects* audioEffects();
};

}  // namespace Velmora
