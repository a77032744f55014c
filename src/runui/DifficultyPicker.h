#pragma once
// The difficulty and progress popup with its rows (normal, daily, faction, peak and teaching forms), the
// row click that builds the run request and hands it to the run-entry gates, and the start-floor picker.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/QUIPanel.h"
#include "engine/Template.h"

namespace Velmora {

class DailyDreamlandModel;
class FactionDreamlandModel;
class IDreamData;
class TplDreamlandProgress;
class TplTutorialEvent;
class DreamlandProgressRewardUICtr;

using StepPtr = std::shared_ptr<const TplDreamlandProgress>;

// What a difficulty row shows, worked out from its step and the player's progress.
struct DiffRowLook {
    int state = 0;
    std::string title;
    std::string floor;
    std::string apNum;
    bool showTe = false;
    bool over = false;
    bool apIcon = true;
    bool notOpen = false;
};

class ProgressGetItemUICtr : public QUIBase {
public:
    Engine::Ref<DreamlandProgressRewardUICtr> root;
    StepPtr progress;
    int curProgress = 0;
    int teamId = 0;
    std::shared_ptr<DailyDreamlandModel> daily;
    std::shared_ptr<FactionDreamlandModel> faction;
    bool isTutor = false;
    bool isPeak = false;
    std::shared_ptr<const TplTutorialEvent> tutorEvent;
    bool isXueZhan = false;
    int apRatio = 2;
    bool tutorCanClick = true;
    int tutorIndex = 0;

    Engine::Ref<Engine::Text> texTitleName, texApNum, texOver, texFloor;
    Engine::Ref<Engine::Image> imgTe, imgBg, imgAp;
    Engine::Ref<Engine::Button> btnTe;

    void Init(DreamlandProgressRewardUICtr* owner);
    void UpdateInfo(std::shared_ptr<DailyDreamlandModel> daily, std::shared_ptr<FactionDreamlandModel> faction,
                    int curProgress, StepPtr step, int teamIndex, bool isNormal, int apRatio);
    void updatePeakInfo(int curProgress, StepPtr step, int teamIndex);
    void UpdateInfo(int index, std::shared_ptr<const TplTutorialEvent> tutorialEvent);
    void HideInfo();
    void SureClick();
    void BtnLookTeClick();

    // 0 playable, 1 passed with a claimable reward, 2 passed and claimed.
    static int GetDiffState(int curProgress, const TplDreamlandProgress& step);
    // The row's look in the normal, daily, faction or peak form.
    static DiffRowLook Look(const TplDreamlandProgress& step, int curProgress, bool xueZhan, int apRatio, bool daily,
                            bool faction);
    // The run request of a playable row: daily 3, faction 4 (star + 2), peak 6, else normal 1.
    static std::shared_ptr<IDreamData> BuildRequest(const TplDreamlandProgress& step, int teamId,
                                                    std::shared_ptr<DailyDreamlandModel> daily,
                                                    std::shared_ptr<FactionDreamlandModel> faction, bool isPeak,
                                                    bool isXueZhan, int apRatio);
    // Jade leaves per floor of a daily star (1 to 5).
    static int JadeLeaves(int star);

private:
    void ShowBgState(bool xueZhan);
    void UpdateStateInfo();
    void UpdateColor(bool normal);
    void SureDream();
    void SureTutor();
};

class DreamlandProgressRewardUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "DreamlandProgressRewardUICtr";
    enum class Form { Difficulty, Faction, Peak, Tutor };

    std::shared_ptr<const class TplDreamland> info;
    int dreamlandId = 0;
    int team = 0;
    std::shared_ptr<DailyDreamlandModel> daily;
    std::shared_ptr<FactionDreamlandModel> dailyFaction;
    bool isPeak = false;
    int curProgress = 0;
    int apRatio = 2;
    Engine::Ref<ProgressGetItemUICtr> itemUI;
    StepPtr progress;
    std::vector<Engine::Ref<ProgressGetItemUICtr>> listUi;
    Engine::Vector2 normalPos{}, xueZhanPos{};
    Form form = Form::Difficulty;
    bool normalTab = true;

    static DreamlandProgressRewardUICtr* Opendiff(int dreamlandId, int teamIndex, std::shared_ptr<DailyDreamlandModel> daily,
                                                  std::shared_ptr<FactionDreamlandModel> faction);
    static DreamlandProgressRewardUICtr* OpenPeak(int dreamlandId, int teamIndex);
    static DreamlandProgressRewardUICtr* OpenTutor(int dreamlandId);
    static bool HaveInfo(int dreamlandId);
    static int GetIndex(int dreamlandId, int id);

    // The steps of the difficulty form's list, newest first (none when the player has no current step).
    static std::vector<StepPtr> ListSteps(int dreamlandId, int curProgress, bool normal);
    // The built steps of the faction form (best star of the record) or the peak form (best peak star).
    static std::vector<StepPtr> BuildSteps(int dreamlandId, int maxStar, bool peak);
    static std::string ItemChanceText(int ratio);
    static std::string MapChanceText(int ratio);

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void UpdateModel(bool normal);
    void InsInfo(int n);
    void BtnNormalClick();
    void BtnXueZhanClick();
    void ChangeXueZhanRatio(int r);
    void RequreLandAward(ProgressGetItemUICtr* row, StepPtr step);
    void LandAwardFetchRes(const nlohmann::ordered_json& body);

private:
    void ShowTabs(bool shown);
    void ShowRatioRow(bool shown);
    void ShowDifficultyForm();
    void ShowTutorForm();
    void RebuildRows();
    Engine::ObjectTemplate rowTemplate_;
};

class DreamFloorSelectUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "DreamFloorSelectUICtr";
    static constexpr int uiLength = 12;
    std::vector<Engine::Ref<Engine::GameObject>> listGo;
    Engine::Ref<Engine::ScrollRect> sr;
    Engine::Ref<Engine::RectTransform> traParent;
    std::function<void(int)> del;

    static DreamFloorSelectUICtr* Open(int highestFloor, std::function<void(int)> picked);

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void Choose(int floor);
};

}  // namespace Velmora
