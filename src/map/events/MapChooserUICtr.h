#pragma once
// The run's chooser popups: the card find (cards, run equipment or prepared goods side by side, take one
// or leave), the choice of one of the run's own equipment pieces, and the level-up reward popup.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "core/SeededRandom.h"
#include "engine/Routine.h"
#include "map/MapEquipGenMng.h"
#include "map/MapEventData.h"
#include "map/events/MapEventRun.h"

namespace Velmora {

class MapSelectItemUICtr;

class BattleFindCardUICtr : public QUIPanel {
public:
    using Chosen = std::function<void(MapEventSelectPtr)>;
    static constexpr const char* kPanelName = "BattleFindCardUICtr";
    static constexpr int kLeaveGold = 20;

    int maxShow = 4;
    std::vector<Engine::Ref<MapSelectItemUICtr>> arrayUICtr;
    // The take-button label each row was built with, kept for options without their own.
    Engine::Ref<Engine::Transform> traAllItem;
    Engine::Vector3 oldPos{};
    std::array<int, 4> posOffest{320, 230, 120, 17};
    Engine::Ref<Engine::Button> btnLeave, btnEquip, btnCard;
    Engine::Ref<Engine::Text> textLeave, textGold;
    Engine::Ref<Engine::Image> imgGold;
    std::vector<Engine::Ref<Engine::Graphic>> fades;
    Engine::Ref<Engine::GameObject> cardGenreDisplay;
    bool isCard = false;
    Chosen delClick;
    bool isSelfClose = true;

    // Every other entry point ends here; onClick gets the option taken, or none when the player leaves.
    static BattleFindCardUICtr* RealShowTreasureInfo(std::int64_t seed, std::vector<MapEventSelectPtr> options,
                                                     Chosen onClick, bool isCard, bool selfClose);
    // Draws num cards of the run hero's faction from the seed; onFinish gets a fresh copy of the one taken.
    static void RealShowCardInfo(CardChosen onFinish, bool high, std::int64_t seed, int num,
                                 eMapEventEffectType eventType, const std::string& des, bool selfClose);
    static void RealShowCardInfo(std::int64_t seed, CardChosen onFinish, const std::vector<int>& ids,
                                 const std::string& des, bool selfClose);
    static void RealShowEquipInfo(EquipChosen onFinish, std::int64_t seed, int num, eEquipmentType equipType);
    // The next five-element level of a card: onFinish gets the old card and the new one (or none).
    static void WuXingShowCard(std::shared_ptr<CardModel> card,
                               std::function<void(std::shared_ptr<CardModel>, std::shared_ptr<CardModel>)> onFinish);
    static std::vector<int> GuideDeal(std::vector<int> ids);
    static void Close();

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void AnimEnd() override;

    void ShowInfo(std::int64_t seed, std::vector<MapEventSelectPtr> options, Chosen onClick, bool isCard,
                  bool selfClose);
    void CardUICtrClick(MapEventSelectPtr option);
    void BtnLeaveClick();
    bool GiveCardGetGold() const;
    void UpdateItemPos(int count);
    void BtnEquipClick();
    void BtnCardClick();

private:
    void ShowRow(size_t i, std::int64_t seed, const MapEventSelectPtr& option);
};

// One of the run's own equipment pieces: raised by a level (upgrade) or handed to the caller (pick).
class SelectEquipUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "SelectEquipUICtr";
    static constexpr const char* NameColor = "#59E800FF";

    Engine::Ref<Engine::Text> texTitle;
    // The item grid: one cell (a button named after its piece's position) per piece, four per row.
    Engine::Ref<Engine::Transform> inventory;
    std::vector<Engine::Ref<Engine::GameObject>> cells;
    std::vector<std::shared_ptr<IMapEquipPiece>> pieces;
    bool isUpgrade = false;
    EquipDone delFinshStr;

    // Opens the popup with [upgrade, callback].
    static SelectEquipUICtr* UpgeadeEquip(bool upgrade, EquipDone done);
    static std::string GetErrorInfo(bool upgrade);

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void CheckShowLevel();
    void ShowUpgrade(size_t cell);
    void SelectFinsh(std::shared_ptr<IMapEquipPiece> piece);
    Engine::GameObject* Cell(size_t i) const;
};

// The level-up of a run: a level, a heal and a share of maximum HP, then one of two or three rewards
// drawn by weight from a fixed list.
class UpgradeUICtr : public QUIPanel {
public:
    using E = eMapEventEffectType;
    static constexpr const char* kPanelName = "UpgradeUICtr";

    Engine::Ref<Engine::Transform> goBg;
    Engine::Ref<Engine::Text> texDesc, texCurHp, texMaxHp;
    Engine::Ref<Engine::Transform> hpItem1, hpItem2;
    std::vector<Engine::Ref<MapSelectItemUICtr>> listUICtr;
    std::array<Engine::Vector3, 3> pos{Engine::Vector3{-163.0f, 16.0f, 0.0f}, Engine::Vector3{-2.6f, 9.2f, 0.0f},
                                       Engine::Vector3{156.0f, 0.0f, 0.0f}};
    float localAnimScale = 0.6f;
    std::vector<MapEventSelectPtr> listInfo;
    std::vector<int> rangeInfoHaHa;
    int upgradeCardIndex = 3;
    int dataLength = 0;
    std::int64_t seed = 0;
    std::optional<SeededRandom> random;
    Engine::RoutineHandle cor;
    std::array<std::string, 3> infos{
        "若干次战斗之后，少年猛觉内息汹涌澎湃，在冲破了五六处穴位之后，只觉全身舒畅。",
        "少年缓缓坐下，体内真气鼓荡，难以忍受。丹田内冲出的真气在体内横冲直闯，九九八十一息之后终于平复下来。",
        "战斗之后少年仍闭眼站得笔直，突然间眼前似见一片光明，奇经八脉处处是气，口中不自禁发出一阵呼声，远远传开。"};

    static constexpr int kWeaponKaiTian = 14;
    static constexpr int kMaxDraws = 100;

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void InitSomeInfo();
    // The reward list and weights of a normal or a challenge run.
    void UseList(bool challenge);
    void UpgradeDeal();
    std::vector<int> GetPoweIndex(int count);
    int RangeInfo();
    std::string GetDesc() const;
    void SureInfo(MapEventSelectPtr option);
    void updateListInfo() {}

private:
    Engine::Routine IeAnim();
};

}  // namespace Velmora
