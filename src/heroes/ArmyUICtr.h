#pragma once
// The team screens: the team strip (ArmyCommon) with its three hero cells, the teams panel with its
// eight tabs and its right pane (the strip, the start-deck preview, the set-as-default button), and the
// team picker with one row per team.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/QUIPanel.h"
#include "engine/Template.h"

namespace Velmora {

class CardModel;
class JsonTeamModel;
class JsonWeaponModel;

// The sums a team strip shows, by property 1..7 at position property - 1.
struct TeamStats {
    std::array<int, 7> total{};
    std::array<int, 7> role{};    // the heroes' share
    std::array<int, 7> talent{};  // the faction talents
    std::array<int, 7> weapon{};  // the weapons
    int faction = -1;             // the first owned hero's faction, -1 without one
    bool isMp = false;
    // The breakdown text of the help button.
    std::string Breakdown(const std::string& powerName) const;
};
// Sums a team record (run type 0 unless a challenge run asks); the sect share goes into `total` only.
TeamStats SumTeam(JsonTeamModel& team, int dreamlandType, bool withSect);

// The start deck a saved team (by list position) would give: the heroes' cards first, then the faction's
// basic deck with its swaps and the avatar links' card changes.
std::vector<std::shared_ptr<CardModel>> TeamDeckPreview(int teamPos);

class ArmyHeroHeadUICtr : public QUIBase {
public:
    Engine::Ref<Engine::GameObject> goHead;
    Engine::Ref<Engine::Button> btnWeapon;
    Engine::Ref<Engine::GameObject> goChange;
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::GameObject> imgAdd;
    Engine::Ref<Engine::Image> imgWeapon;
    int firstId = 0;
    int index = 0;
    int heroId = 0;
    std::vector<int> heroIds;
    std::function<void(int slot, int heroId)> del;
    bool canChangeWeapon = false;
    bool isMp = false;
    int teamIndex = -1;

    void Init(int slot, bool canChangeWeapon);
    void UpdateInfo(int teamIndex);
    void UpdateInfo(JsonTeamModel& team);
    void HideInfo();
    void SetHeroId(int id) { heroId = id; }
    int GetHeroId() const { return heroId; }
    void SetChangeHead(std::function<void(int slot, int heroId)> callback);
    void BtnChangeClick();
    void SelectHero();
    void BtnWeaponClick();
    void SelectWeapon();
    void RequreEquipWeapon(const std::shared_ptr<JsonWeaponModel>& weapon);
    void RequreUnquipWeapon();

private:
    bool ShowHero(JsonTeamModel& team);
};

class ArmyCommon : public QUIBase {
public:
    static constexpr int MaxCount = 3;
    Engine::Ref<Engine::Image> imgFaction;
    std::vector<Engine::Ref<ArmyHeroHeadUICtr>> headInfo;
    Engine::Ref<Engine::Text> texHp, texDef, texAtk, texFood, texGold;
    Engine::Ref<Engine::Image> imgPower;
    Engine::Ref<Engine::Text> texPowerName, texPower;
    bool isMp = false;
    int teamIndex = 0;
    Engine::Ref<Engine::Button> btnHelpDetail;
    TeamStats stats;
    std::array<std::string, 7> arr_statName;

    void Init(bool canChangeWeapon);
    void End();
    void UpdateInfo(int teamIndex, int dreamlandType);
    void UpdateInfo(bool isChanlleng);
    void HideInfo();
    std::vector<int> GetHeros() const;
    void SetChangeHead(std::function<void(int slot, int heroId)> callback);
    void UpdateTexInfo(const std::array<int, 7>* stats);
    void BtnHelpDetailClick();
    void SetTeamRes(const nlohmann::ordered_json& reply);

private:
    void ShowFaction(int faction);
    void ShowPower();
    bool registered_ = false;
};

class GameArmyUICtr;

class GameArmyRightUICtr : public QUIBase {
public:
    static constexpr int oneRowCount = 3;
    Engine::Ref<ArmyCommon> common;
    Engine::Ref<Engine::Button> btnHelp;
    Engine::Ref<Engine::Button> btnSet;
    Engine::Ref<Engine::Text> texDefaultDesc;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    bool curIsDeault = false;
    int curTeamIndex = 0;
    Engine::Ref<GameArmyUICtr> rootUICtr;
    // The preview's cards, hero cards first.
    std::vector<std::shared_ptr<CardModel>> cards;

    void Init(bool haveCard);
    void End();
    void UpdateInfo(GameArmyUICtr* root, int teamIndex);
    void UpdateInfo(bool isChallenge);
    void updateDefaultDesc(bool isDefault);
    std::vector<int> GetHeroIds() const;
    void SetHeroChange(std::function<void(int slot, int heroId)> callback);
    void BtnHelpClick();
    void BtnSetClick();

private:
    void ShowCards();
    Engine::Ref<Engine::RectTransform> grid_;
    Engine::Ref<Engine::GameObject> cardTemplate_;
    Engine::Tween anim_;
};

class ArmyBtnUICtr : public QUIBase {
public:
    int index = 0;
    Engine::Ref<Engine::Image> imgIcon;
    std::function<void(int)> del;
    Engine::Ref<Engine::GameObject> goDefaultArmy;

    void Init(int index, std::function<void(int)> callback);
    void UpdateInfo(std::shared_ptr<Engine::Sprite> sprite);
    void HideInfo();
    void UpdateDefaultArmy(bool isDefault);
};

class GameArmyUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "GameArmyUICtr";
    std::vector<Engine::Ref<ArmyBtnUICtr>> btnInfo;
    Engine::Ref<GameArmyRightUICtr> rightUICtr;
    int curIndex = 0;

    // Opens the teams panel as a normal popup (the home screen's team button, the picker's new team).
    static GameArmyUICtr* ShowGameArmyUI();

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;
    virtual void BtnHeadClick(int index);
    virtual void DelHeroChange(int slot, int heroId);
    void UpdateHeadInfo();
    void UpdateDefaultArmy();
    void SetTeamRes(const nlohmann::ordered_json& reply);
};

class ArmyItemUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Image> imgFaction;
    Engine::Ref<Engine::GameObject> goHave;
    Engine::Ref<Engine::GameObject> goNew;
    std::vector<Engine::Ref<ArmyHeroHeadUICtr>> array;
    Engine::Ref<Engine::Button> btnSure;
    Engine::Ref<Engine::Text> okText;
    int index = 0;
    std::function<void(int teamIndex, const std::vector<int>& heroIds)> del;
    std::vector<int> listInfo;

    void Init(int index, std::function<void(int, const std::vector<int>&)> callback);
    void UpdateInfo(const std::vector<int>& heroIds, bool isCurrent);
    void HideInfo();
    void BtnSureClick();
    void BtnNewArmyClick();
};

class ArmySelectUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "ArmySelectUICtr";
    using Pick = std::function<void(int teamIndex, const std::vector<int>& heroIds)>;
    Engine::Ref<Engine::Transform> parent;
    std::vector<Engine::Ref<ArmyItemUICtr>> list;
    int uiLength = 0;
    Pick del;
    int curTeamIndex = 0;

    // Opens the picker with the callback and the current team index.
    static ArmySelectUICtr* Open(Pick pick, int curTeamIndex);

    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;

private:
    void Build();
    bool built_ = false;
};

// Registers the team screens' classes by name (their templates name them).
void RegisterArmyComponents();

}  // namespace Velmora
