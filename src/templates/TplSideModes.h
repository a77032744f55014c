#pragma once
// Side-mode tables: conquest levels and store, fixed enemy groups of battles, the reward range of
// faction and rune runs, and the peak mode's team-fight reward track.
//
// TplConquest (with its RandomEvent), TplConquestStore and TplEventBattle stand outside the namespace.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "templates/TplData.h"

namespace Velmora::Json {
template <class R>
class FieldTable;
}

class TplConquest : public Velmora::TplData {
public:
    // The random events of a level's floor map: entry i of the three lists describes one event kind.
    struct RandomEvent {
        std::vector<int> EventIds;
        std::vector<float> Weights;
        std::vector<int> MinNums;
        static const Velmora::Json::FieldTable<RandomEvent>& Fields();
    };

    int level = 0;
    RandomEvent randomEvent;
    int bossLevel = 0;
    int bossStar = 0;
    int type = 0;
    int bossTeam = 0;                        // event battle of part 1
    std::vector<int> bossOtherTeam;          // event battles of parts 2, 3, ...
    std::vector<int> bossId;                 // figure hero ids of parts 1, 2, 3
    std::vector<std::vector<int>> reward;    // [item id, count]
    std::vector<std::vector<int>> bossSummons;

    // type -> level -> row, built once per process from the first loading.
    using Index = std::map<int, std::map<int, std::shared_ptr<const TplConquest>>>;
    static const Index& Datas();
    static std::shared_ptr<const TplConquest> GetTpl(int type, int level);
    // Number of levels of the type; 10 when it has none.
    static int GetConquestTypeMaxLv(int type);
    // Drops the index (test kit only).
    static void ResetIndex();

    // A copy of `reward` a caller may change.
    std::vector<std::vector<int>> GetReward() const;
    // The boss's npc id in a part (from 1): npc3 of the part's event battle; 0 with an error line when the
    // part has no entry in `bossOtherTeam` or the event battle is missing.
    int GetBoss(int part) const;

    static const Velmora::Json::FieldTable<TplConquest>& Fields();
};

class TplConquestStore : public Velmora::TplData {
public:
    std::vector<int> items;  // [item id, count]
    int type = 0;            // 1 no limit, 2 whole life, 3 per season
    int num = 0;
    int coinType = 0;        // 1 diamonds, else the conquest coin
    int price = 0;

    static std::shared_ptr<const TplConquestStore> GetTpl(int id);
    static std::vector<std::shared_ptr<const TplConquestStore>> GetAllItem();

    // items[0] and items[1]; 0 with an error line when `items` is shorter.
    int item() const;
    int count() const;
    bool IsSoldOut() const;

    static const Velmora::Json::FieldTable<TplConquestStore>& Fields();
};

class TplEventBattle : public Velmora::TplData {
public:
    std::string name;
    int npc1 = 0;
    int npc2 = 0;
    int npc3 = 0;

    static std::shared_ptr<const TplEventBattle> GetTpl(int id);

    static const Velmora::Json::FieldTable<TplEventBattle>& Fields();
};

namespace Velmora {

// Serves kinds 75 (faction runs) and 76 (rune runs); the row id is a run star.
class TplFactionDreamlandLoot : public TplData {
public:
    int star = 0;
    double prob1 = 0;
    double prob2 = 0;
    double prob3 = 0;
    double prob4 = 0;
    int min = 0;
    int max = 0;

    static std::shared_ptr<const TplFactionDreamlandLoot> GetTpl(eTplType kind, int id);

    static const Json::FieldTable<TplFactionDreamlandLoot>& Fields();
};

class TplPeakTeamAwards : public TplData {
public:
    int count = 0;                        // team fights needed
    std::vector<std::vector<int>> items;  // [item id, count]

    static std::shared_ptr<const TplPeakTeamAwards> getTpl(int id);

    static const Json::FieldTable<TplPeakTeamAwards>& Fields();
};

}  // namespace Velmora
