#pragma once
// The mode-selection popups: a normal run of one area (with treasure maps), the challenge runs (daily,
// faction, time-limited area, rune maps), the conquest season and the peak season with its team
// challenge. Each prepares a run request and hands it to the difficulty picker or the run-entry gates.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/QUIPanel.h"
#include "runui/ModeRecords.h"

namespace Velmora {

class ArmyCommon;
class DailyDreamlandModel;
class FactionDreamlandModel;
class IDreamData;
class JsonMapModel;
class TplDreamland;
enum class eHeroFaction : int;

#define VELMORA_ECHALLENGETYPE(X) X(None, 0) X(Daily, 1) X(Faction, 2) X(Limit, 3) X(FuWen, 4)
VELMORA_ENUM(eChallengeType, VELMORA_ECHALLENGETYPE)

class DreamModelSelectUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "DreamModelSelectUICtr";
    Engine::Ref<ArmyCommon> common;
    std::shared_ptr<const TplDreamland> dreamland;
    int curTeamIndex = 0;
    std::shared_ptr<JsonMapModel> mapSelect;
    int eventLength = 3;
    Engine::Vector2 localMap{}, localTutor{};
    Engine::Ref<Engine::Text> texDreamName, texFoodName;
    std::vector<Engine::Ref<Engine::Text>> texEvents;
    Engine::Ref<Engine::Image> imgRedPoint, imgServerPoint, imgFood;
    Engine::Ref<Engine::Button> btnMap, btnTutor, btnChangeArmy, btnSuitView;
    Engine::Ref<Engine::GameObject> goChangeFighting;

    static DreamModelSelectUICtr* ShowInfo(int dreamlandId, bool openTutorial);
    // The energy a treasure-map run costs (the gates' rule).
    static int GetNeedAp(const JsonMapModel& map);
    std::shared_ptr<IDreamData> getDreamData() const;

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;
    virtual void BtnChangeArmyClick();
    virtual void UpdateArmyInfo(int teamIndex, const std::vector<int>& heroIds);
    virtual void SelectMap();

    void SelectStar(std::shared_ptr<DailyDreamlandModel> daily);
    void SelectStar(std::shared_ptr<FactionDreamlandModel> faction, bool isFaction);
    void UpdateEventInfo();
    void CallBackGetAchieve(const nlohmann::ordered_json& body);
    void UpdateServerPoint();
    void BtnPlotClick();
    void BtnMapClick();
    void BtnTutorClick();
    void BtnMoreEventClick();
    void BtnSuiViewClick();
    virtual void SelectMapFinsh(std::shared_ptr<JsonMapModel> map);
    virtual void EnterMapInfo();

protected:
    // The first hero of the strip; 0 for an empty slot (and the toast "请选择阵容" when asked).
    bool CheckFirstHead(bool toast) const;
    std::vector<int> StripHeroes() const;
    void FillStrip(int dreamlandType);
};

class DreamModelSelectChallengeEventUICtr : public DreamModelSelectUICtr {
public:
    static constexpr const char* kPanelName = "DreamModelSelectChallengeEventUICtr";
    eChallengeType challengeType = eChallengeType::None;
    eChallengeType lastType = eChallengeType::Daily;
    std::shared_ptr<DailyDreamlandModel> daily;
    std::shared_ptr<FactionDreamlandModel> factionChallenge;
    std::int64_t lasttime = 0;
    Engine::Ref<Engine::Button> currentBtn;
    std::vector<Engine::Ref<Engine::Button>> tabs;  // Btn1 .. Btn4
    std::vector<Engine::Ref<Engine::GameObject>> listJob;  // job1 .. job4

    static DreamModelSelectChallengeEventUICtr* ShowInfo(int dreamlandId, bool openTutorial, eChallengeType tab);

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void Update() override;
    void BtnChangeArmyClick() override;
    void UpdateArmyInfo(int teamIndex, const std::vector<int>& heroIds) override;
    void SelectMap() override;
    void EnterMapInfo() override;

    void BtnDailyClick();
    void BtnFactionClick();
    void BtnLimitClick();
    void btnFuWenClick();
    void BtnChallengeClick();
    void BtnHelpClick();
    void BtnShangHangClick();
    void GetDailyDreamlandRes(const nlohmann::ordered_json& body);
    eHeroFaction GetHeroType() const;
    std::string GetHeroTypeStr() const;
    // The display-only map record whose affixes describe today's daily run.
    static std::shared_ptr<JsonMapModel> DailyMapRecord(const DailyView& daily, std::int64_t now);
    // The rune tab's area: the first draw in [1, 7) of the map's seed (unseeded without a map).
    static int RuneArea(const JsonMapModel* map);

private:
    void SelectTab(eChallengeType tab, int buttonIndex);
    void ClickTab(eChallengeType tab);
    void FillJobs(eHeroFaction shown, bool rune);
    void realSelectMap();
};

class DreamModelSelectConquestUICtr : public DreamModelSelectUICtr {
public:
    static constexpr const char* kPanelName = "DreamModelSelectConquestUICtr";
    ConquestSeason shown;
    std::int64_t lasttime = 0;
    std::int64_t opentime = -1;
    bool asked_ = false;

    static DreamModelSelectConquestUICtr* ShowInfo();

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;
    void Update() override;
    void RefreshUI();
    void BtnChallengeClick();
    void OnConquestRewardBtnClick();
    void BtnHelpClick();
    void GetDailyDreamlandRes(const nlohmann::ordered_json& body);

private:
    void SetTimes();
};

class DreamSpecialModelSelectUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "DreamSpecialModelSelectUICtr";
    Engine::Ref<ArmyCommon> common;
    int curTeamIndex = 0;
    bool isTeamTest = false;
    Engine::Ref<Engine::Text> tex1, tex2, tex3, tex4, texEndTime;

    static DreamSpecialModelSelectUICtr* Open();
    // The four score texts and the end date of a peak record.
    struct Texts {
        std::string star1, star2, star3, total, endTime;
    };
    static Texts ScoreTexts(const PeakView& peak);
    std::string getDescInfo(std::optional<eHeroFaction> faction) const;

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;
    void UpdateArmyInfo(int index, const std::vector<int>& heroes);
    void GetPeakDreamlandRes(const nlohmann::ordered_json& body);
    bool checkArmyInfo() const;
    void btnChallengeClick();
    void btnArmyFightingClick();
    void realStartTeamFighting();
    void btnChangeArmyClick();
    void btnHelpClick();

private:
    void StoredRunDialog();
};

}  // namespace Velmora
