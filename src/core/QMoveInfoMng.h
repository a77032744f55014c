#pragma once
// Toasts: floating text lines and icon toasts with a signed amount, on the guide canvas above every
// panel. Each kind has a queue; a routine takes one notice every 0.3 s. Items are pooled per kind.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "core/Singleton.h"
#include "engine/Template.h"

namespace Engine {
struct Sprite;
}

namespace Velmora {

class RichTextAlphaUpdater;
// Defined with the templates; only their numbers are needed here.
enum class ePlayerProperty : int;
enum class eMapEventEffectType : int;

class NormalMoveInfoItem : public QUIBase {
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Text> texInfo;
    Engine::Ref<RichTextAlphaUpdater> texRichDeal;
    std::function<void(NormalMoveInfoItem*)> del;
    Engine::Vector3 pos{};

    void ShowInfo(const std::string& text, float t, std::function<void(NormalMoveInfoItem*)> giveBack);

private:
    void SetUp();
    bool setUp_ = false;
};

class IconMoveInfoItem : public QUIBase {
public:
    struct Notice {
        std::shared_ptr<Engine::Sprite> Spr;
        int Num = 0;
        std::string Color;
        float scale = 1.0f;
        bool haveBg = false;
    };

    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> texInfo;
    std::function<void(IconMoveInfoItem*)> del;
    Engine::Vector3 pos{};

    // The icon of a run property (Hp "CurHp", Ap "HeroAp", Atk "AddAtk", Def "AddDef", Food "food" + the
    // food type, Gold "AddGold", Mp "HeroMp"; others none) or of an effect kind (its member name), at
    // scale 0.8; left as it was when no sprite is found.
    void Init(ePlayerProperty property);
    void Init(eMapEventEffectType kind);
    // The icon of a sprite name, looked up in the run's sprites, then the shared ones.
    void InitIconName(const std::string& iconName);
    static std::string PropertyIconName(int property);
    void UpdateInfo(int amount);
    void SetSpr(std::shared_ptr<Engine::Sprite> spr, float scale, bool haveBg);
    void ShowInfo(const Notice& notice, float t, std::function<void(IconMoveInfoItem*)> giveBack);

private:
    void SetUp();
    bool setUp_ = false;
};

class QMoveInfoMng : public MonoSingleton<QMoveInfoMng> {
public:
    using IconHelpInfo = IconMoveInfoItem::Notice;

    static constexpr float showTime = 1.0f;
    static constexpr float moveTimer = 0.5f;
    static constexpr float topScale = 0.2f;
    static constexpr float disTimer = 1.0f;
    static constexpr float kGap = 0.3f;

    Engine::ObjectTemplate goNormalPrefab;
    std::deque<std::string> queNomralInfo;
    std::vector<Engine::Ref<NormalMoveInfoItem>> listNormalGo;
    Engine::ObjectTemplate goIconPrefab;
    std::deque<IconHelpInfo> queIconInfo;
    std::vector<Engine::Ref<IconMoveInfoItem>> listIconGo;
    Engine::RoutineHandle corStr;
    Engine::RoutineHandle corTex;

    void Init();
    void ShowInfo(const std::string& text);
    void ShowNoRepeat(const std::string& text);
    void ShowSprAnim(std::shared_ptr<Engine::Sprite> spr, int amount, const std::string& color, float scale,
                     bool haveBg);
    void ShowApInfo(int amount);
    // An icon toast of a map-event effect kind: its member name, "food" + the run's food type for
    // OpFoodPower (5), "HeroMp" or "HeroAp" for Lan (3).
    void ShowInfoByColor(int kind, int amount, const std::string& color);
    void ShowInfoByColor(eMapEventEffectType kind, int amount, const std::string& color) {
        ShowInfoByColor(static_cast<int>(kind), amount, color);
    }
    static std::string EffectIconName(int kind);
    // An icon toast of a sprite name (the member name of a map-event effect or a property).
    void ShowInfoByIconName(const std::string& iconName, int amount, const std::string& color);

    // A sprite of the run's sprites, else the shared ones; null when neither has it.
    static std::shared_ptr<Engine::Sprite> RunSprite(const std::string& name);

private:
    Engine::Routine StrRoutine();
    Engine::Routine TexRoutine();
};

}  // namespace Velmora
