#pragma once
// The one service through which figures get skeleton content: bundles of skeleton data counted by
// users, the battle figure of a hero built from the "SpineAnim" template, and plain skeletal graphics.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "core/AppTypes.h"
#include "core/Singleton.h"
#include "engine/Figure.h"

namespace Velmora {

class SpineLoadedAssetBundle;
class TplHero;
class QSpinePeopleCtr;
class QSpineNormalCtr;

class QSpineMng : public MonoSingleton<QSpineMng> {
public:
    // Bundle name -> the loaded bundle, or null: the absent marker of a load that failed.
    std::map<std::string, std::shared_ptr<SpineLoadedAssetBundle>> dicInfo;
    // Bundle files opened, for the checks that an absent bundle is not asked for again.
    int fileLoads = 0;

    std::shared_ptr<SpineLoadedAssetBundle> LoadAssetBundle(const std::string& name);
    bool HaveAB(const std::string& name) const;
    std::shared_ptr<SpineLoadedAssetBundle> GetAB(const std::string& name) const;
    void Unload(const std::string& name);
    void LoadAbs(const std::vector<std::string>& names, const std::function<void(float)>& progress,
                 const std::function<void()>& finish);
    void ClearScene();
    void LoadSpineByName(eSceneType scene, const std::string& bundle, const std::string& asset,
                         const std::function<void(std::shared_ptr<const Engine::SkeletonData>)>& callback);

    QSpinePeopleCtr* GetPeopleAnimObj(std::shared_ptr<const TplHero> hero, const std::string& skin, bool haveAttacked,
                                      bool needShader, bool needBuff);
    void GetPeopleAnimObjSys(std::shared_ptr<const TplHero> hero, const std::string& skin, bool haveAttacked,
                             bool needShader, bool needBuff, std::function<void(QSpinePeopleCtr*)> finish);
    QSpinePeopleCtr* InsOneAnim(std::shared_ptr<const TplHero> hero, const std::string& model, bool haveAttacked,
                                bool needShader, bool needBuff, std::function<void(QSpinePeopleCtr*)> finish);

    // Hidden until its first animation plays.
    QSpineNormalCtr* GetNormalAnimObj(std::shared_ptr<const Engine::SkeletonData> data, Engine::Transform* parent,
                                      float scale = 1.0f);
    QSpineNormalCtr* GetNormalAnimObj(const std::shared_ptr<const TplHero>& hero, const std::string& skin, bool isPeople,
                                      Engine::Transform* parent);
    QSpineNormalCtr* GetNormalAnimObj(eABType type, const std::string& asset, Engine::Transform* parent);

    // One hit of an attack: a projectile from the pool "bulletCtr" under the attacking figure; hit runs
    // when it lands.
    void SpawnBullet(QSpinePeopleCtr* attacker, const ActorAttackInfo& attack, int comboCount, int comboIndex,
                     std::function<void(const ActorAttackInfo&, int, int)> hit);

private:
    // Projectiles kept for reuse when the pool has no template.
    std::vector<Engine::Ref<Engine::GameObject>> spareBullets_;
};

// Start-up: the run scene's figure makers and the scene clear's skeleton release.
void InstallFigureProviders();

}  // namespace Velmora
