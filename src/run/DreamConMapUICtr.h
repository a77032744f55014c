#pragma once
// The run's background map: a back layer, a front layer of texts and decorations lent to the battle
// screen during a fight, scrolling layers and, in one run area, snow. The warning panel of a conquest
// mechanism boss. The scrolling layer component.
#include <array>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Tween.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class ParticleSystem;
}  // namespace Engine

namespace Velmora {

class TplDreamland;

// A layer that scrolls left while the party walks; it checks its loop point when a walk starts.
class QMoveAnim : public Engine::Behaviour {
public:
    static constexpr float kRepeatWidth = 2230.0f;
    int moveSpeed = 500;
    bool loop = true;
    int LoopScale = 1;
    float resetLength = 0.0f;
    Engine::Vector3 startPos{};
    float length = 0.0f;
    Engine::Tween tw;

    void Init();
    void StartMove();
    void StopMove();

    void ReadJson(const nlohmann::ordered_json& values, Engine::JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, Engine::JsonWriteContext& context) const override;
};

class DreamConMapUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Canvas> traBg;
    Engine::Ref<Engine::Canvas> traFont;
    std::vector<Engine::Ref<QMoveAnim>> anims;
    bool isFighting = false;
    Engine::Ref<Engine::ParticleSystem> goXueHua;

    static constexpr const char* kSnowPath = "FX/Prefab/Effect/xuehua";

    void Init(int _dreamType, const TplDreamland* _Tpl);
    void StartMove(bool _IsFighting);
    void EndMove();
    // The front layer goes to the battle screen (true) or back to the run scene window (false).
    void SetParent(bool _IsFi, Engine::Transform* parent = nullptr);
    void SetMapFontParent(Engine::Transform* t);
    void ShowOrHideXueHua(bool _Value);
    void FinshMapEvent();
    Engine::Transform* FontLayer() const;
};

class ConquestBossUICtr : public QUIPanel {
public:
    static constexpr int kWordCount = 5;
    Engine::Ref<Engine::Image> parent;
    Engine::Ref<Engine::Image> bg;
    std::array<Engine::Ref<Engine::Image>, kWordCount> wordImg{};
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    static ConquestBossUICtr* Open();
    void Init() override;
    void Enter(const PanelArgs& args) override;
    void PlayWordAnim(int index);
    void Fade();

private:
    Engine::Tween loopBg_, loopParent_;
};

}  // namespace Velmora
