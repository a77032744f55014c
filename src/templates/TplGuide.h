#pragma once
// Guide, task and achievement tables: guide steps, dialog lines, teaching battles, daily tasks, newcomer
// tasks with their section rewards, achievements with their point rewards, and hero comments.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "templates/IGoodUI.h"
#include "templates/TplData.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

// Serves the fifteen guide kinds; the kind value is the guide-group id.
class TplTutorial : public TplData {
public:
    int type = 0;  // view 1 to 6
    std::string path;
    int keyId = 0;
    int eventEventType = 0;  // eMapEventType; 0 no condition
    int winEventType = 0;    // eMapEventType; 0 no condition
    std::vector<int> fightingEvent;
    int mainisLeft = 0;
    int CurProgress = 0;
    int bgNoShow = 0;
    std::string content;
    int dialogId = 0;
    int lastShow = 0;
    int closeCardInfo = 0;
    std::vector<int> spinePos;
    std::vector<int> imagePos;
    int noDrag = 0;
    int showTex = 0;
    int maskCanClick = 0;
    std::vector<int> localpos;
    float waitTime = 0;

    // The main guide's (kind 39) row.
    static std::shared_ptr<const TplTutorial> GetTpl(int id);
    // The first row of a guide kind whose id is the step number (a walk in file order).
    static std::shared_ptr<const TplTutorial> GetStep(eTplType kind, int step);
    // The id of the kind's last row in file order: the kind ends after that step; 0 without rows.
    static int GetLastStepId(eTplType kind);

    std::optional<std::vector<int>> GetImgPos() const;
    std::optional<std::vector<int>> GetLocalPos() const;

    static const Json::FieldTable<TplTutorial>& Fields();
};

class TplDialog : public TplData {
public:
    std::string content;
    std::string choice1, choice2, choice3;
    int result1 = 0, result2 = 0, result3 = 0;  // next line id; 0 ends the dialog

    static const Json::FieldTable<TplDialog>& Fields();
};

class TplTutorialEvent : public TplData {
public:
    static constexpr int BingHuoId = 91;

    int dreamland = 0;  // 0: an extra teaching level
    std::vector<int> heroId;
    int skill = 0;
    int cardType = 0;
    int card = 0;
    std::string desc;
    int hp = 0;
    int maxHp = 0;
    int ap = 0;
    int mp = 0;
    int atk = 0;
    int def = 0;
    std::string deck;
    int npcId = 0;
    int npcHp = 0;
    int npcAp = 0;
    int npcAtk = 0;
    int npcDef = 0;
    int npcCard = 0;
    std::string npcDeck;
    std::vector<std::vector<int>> rewards;
    std::string tips;
    int progress = 0;

    static std::shared_ptr<const TplTutorialEvent> GetTpl(int id);
    static std::vector<std::shared_ptr<const TplTutorialEvent>> GetTpls(int dreamland);

    // Every "[" ... "]" of `tips` coloured "#59E800FF".
    std::string GetTips() const;
    bool IsExtraTeachLevel() const { return dreamland == 0; }
    // Level and star of the player's teaching cards by `cardType`.
    int GetCardLevel() const;
    int GetCardStar() const;

    static const Json::FieldTable<TplTutorialEvent>& Fields();
};

class TplTask : public TplData {
public:
    int type = 0;
    std::string name;
    std::string desc;
    int number = 0;
    int awards = 0;

    static const Json::FieldTable<TplTask>& Fields();
};

class TplNewbee_task : public TplData {
public:
    std::string desc;
    int chapter = 0;
    int section = 0;

    static std::shared_ptr<const TplNewbee_task> GetTplById(int id);

    static const Json::FieldTable<TplNewbee_task>& Fields();
};

class TplNewbee_task_reward : public TplData {
public:
    int chapter = 0;
    int section = 0;
    std::vector<std::vector<int>> awards;
    std::vector<std::vector<int>> seniorAwards;

    static std::shared_ptr<const TplNewbee_task_reward> GetTplById(int chapter, int section);

    static const Json::FieldTable<TplNewbee_task_reward>& Fields();
};

enum class eAchieveType : int { None = 0, Hero = 1, Card = 2, Dreamland = 3, Weapon = 4, TongJi = 5, HeroMeridians = 6 };

class TplAchievement : public TplData, public IGoodUI {
public:
    static const std::vector<int>& MeridianNums();  // {5, 10, 15, 20, 21}

    std::string name;
    std::string desc;
    std::vector<int> number;  // counts of level 1, 2, ...
    // Counting state: the player-data manager sets it on the rows it shows.
    mutable int index = 0;
    mutable int curCount = 0;
    mutable eAchieveType type = eAchieveType::None;

    TplAchievement() = default;
    // A built achievement; without `number` it counts {1, 2, 3, 4, 5}.
    TplAchievement(eAchieveType type, int id, std::string desc, std::optional<std::vector<int>> number = std::nullopt);

    void SetType(eAchieveType t) const { type = t; }
    // index = the number of entries of `number` not above the count.
    void SetCount(int count) const;
    int GetIndex() const { return index; }
    eAchieveType GetAchieveType() const { return type; }
    // The line shown at a level (the next one to reach).
    std::string GetDesc(int level) const;

    std::string GetTplName() const override { return "achievement"; }
    SpriteRef GetIcon() const override;
    std::string GetGoodName() const override { return name; }
    std::string GetGoodNum() const override { return {}; }
    int GetBgIndex() const override { return 1; }

    static const Json::FieldTable<TplAchievement>& Fields();
};

class TplAchievementAwards : public TplData {
public:
    int point = 0;
    std::vector<int> awards;  // [good id, count]

    std::string GetTplName() const override { return "achievement_awards"; }

    static const Json::FieldTable<TplAchievementAwards>& Fields();
};

class TplBulletScreen : public TplData {
public:
    int heroId = 0;
    std::string heroName;
    std::string comment;

    // Every row whose hero is in the list, in file order.
    static std::vector<std::shared_ptr<const TplBulletScreen>> GetTplData(const std::vector<int>& heroIds);

    std::string GetTplName() const override { return "bulletScreen"; }

    static const Json::FieldTable<TplBulletScreen>& Fields();
};

}  // namespace Velmora
