#pragma once
// Scrolling comments of a run's ordinary battles: rows of the comment table about the enemies drift across
// the battle screen from right to left, one every 5 seconds, on a layer that a toggle shows and hides.
// Only builds of region CN show them.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Template.h"
#include "engine/Tween.h"

namespace Engine {
class Text;
class Toggle;
}  // namespace Engine

namespace Velmora {

class BattleInitData;
class BulletScreenUICtr;
class TplBulletScreen;

class BulletItem : public QUIBase {
public:
    Engine::Ref<Engine::Text> texCon;
    Engine::Ref<Engine::RectTransform> selfInfo;
    std::optional<Engine::Tween> moveAnim;
    Engine::Ref<BulletScreenUICtr> root;
    // The last flight: its length and its seconds.
    float travel = 0.0f, travelSeconds = 0.0f;

    void Init(BulletScreenUICtr* owner);
    void UpdateInfo(const TplBulletScreen& row);
    void clearAnim();
    void End() { clearAnim(); }
    void ShowOrHide(bool value) { gameObject()->SetActive(value); }
    // Seconds a comment of this width flies: 100 units a second over its width and the screen's 1236.
    static float TravelSeconds(float width) { return (width + 1236.0f) / 100.0f; }
};

class BulletScreenUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Toggle> togBulletScreen;
    Engine::Ref<Engine::GameObject> goWord;
    std::vector<Engine::Ref<BulletItem>> showItem;
    std::vector<Engine::Ref<BulletItem>> hideItem;
    Engine::ObjectTemplate item;
    // The comment routine's pending step (0: none).
    int cor = 0;
    static constexpr float kSpawnSeconds = 5.0f;
    static constexpr float kBand = 350.0f;

    void Init();
    void btnButtleScreen(bool show);
    void UpdateHero(const BattleInitData* data, const std::vector<int>& heroIds);
    static bool checkIsNormalDream(const BattleInitData* data);
    void showOrHideInfo(bool show) { gameObject()->SetActive(show); }
    void stopAllAnim();
    void stopBulletCor();
    BulletItem* spawnItem();
    BulletItem* creatItem();
    void disSpawnItem(BulletItem* comment);
    void End();
    // Uniform in [0, 1): the comments' own generator, apart from the battle's random numbers.
    float Random01();

private:
    void Tick(std::vector<std::shared_ptr<const TplBulletScreen>> rows);
    std::minstd_rand gen_{std::random_device{}()};
};

// The battle screen's comment widget on its "bulletScreen" child, made once; null without that child.
BulletScreenUICtr* CommentsOf(Engine::GameObject* layer);

}  // namespace Velmora
