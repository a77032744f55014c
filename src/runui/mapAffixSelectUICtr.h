#pragma once
// The blessing selection before a peak battle: the server offers blessings and calamities for the
// battle's place; the player takes exactly as many blessings as the run's star and a number of
// calamities in the star's range; the battle starts only once the server confirmed the choice.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/QUIPanel.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
class Toggle;
}  // namespace Engine

namespace Velmora {

class TplBless;
class mapAffixSelectUICtr;

class mapAffixSelectItem : public QUIBase {
public:
    Engine::Ref<mapAffixSelectUICtr> root;
    std::shared_ptr<const TplBless> cofig;
    Engine::Ref<Engine::Text> texDesc, texStar;
    Engine::Ref<Engine::Toggle> tog;
    Engine::Ref<Engine::Image> imgBg1, imgBg2;
    Engine::Ref<Engine::GameObject> goStar;

    void init(mapAffixSelectUICtr* panel);
    void updateInfo(int index, std::shared_ptr<const TplBless> entry);
    void updateTogValue(bool on);
    void togValueChange(bool on);
    void onBgBtnClick();
    void showOrHide(bool show);
    // The star score of a calamity at the level after the one held (0 for a blessing).
    static int getBlessStar(const TplBless& entry);
};

class mapAffixSelectUICtr : public QUIPanel {
public:
    int yIndex = 0;
    int battleId = 0;
    std::function<void()> del;
    std::vector<int> blesses;
    std::vector<std::pair<int, bool>> dicSelect;  // insertion-ordered
    std::vector<int> selectIds;
    std::vector<Engine::Ref<mapAffixSelectItem>> items;
    Engine::Ref<mapAffixSelectItem> goPrefab;
    Engine::Ref<Engine::GameObject> go1, go2;
    Engine::Ref<Engine::ScrollRect> sr1, sr2;
    Engine::Ref<Engine::Text> texDesc1, texDesc2;
    bool blessPage = true;

    static mapAffixSelectUICtr* open(int column, int battleId, std::function<void()> done);

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;

    int getBattleIndex() const;
    bool haveSelect(int id) const;
    bool isNoCanSelectBless(const TplBless& entry) const;
    void updateBlessSelect(int id, bool on);
    void updateDescInfo();
    void showOrHideBless(bool bless);
    void updateItemCount(int count, Engine::ScrollRect* list);
    void btnStartBattleClick();
    void GetBlessesByBattleIndexRes(const nlohmann::ordered_json& reply);
    void ChooseBlessesByBattleIndexRes(const nlohmann::ordered_json& reply);

    // ---- the rules ----
    static int Star();
    static int MaxCalamities(int star) { return star == 3 ? star + 2 : star + 1; }
    // Selected blessings and calamities (ids with a template).
    std::pair<int, int> Counts() const;
    std::string RuleLine() const;
    std::string Rating() const;
    // The peak record after the choice: the reply's global entries, the chosen list emptied, then each
    // selected id applied (a global one gains a level up to 3 or is added at 1, any other is chosen).
    static void ApplyChoice(const nlohmann::ordered_json& globalFromReply, const std::vector<int>& ids);
};

}  // namespace Velmora
