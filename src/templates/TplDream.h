#pragma once
// Run templates: dreamlands, their progress stages, their goals and the rewards bought with goal points.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "templates/TplData.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

class TplDreamland : public TplData {
public:
    std::string name;
    std::string source;
    std::vector<int> suits;
    std::vector<int> heroes;
    std::vector<int> cards;
    std::vector<std::vector<int>> randHeroes;
    std::vector<std::vector<int>> minions;
    std::string prefabName;
    std::vector<int> weapon;
    std::vector<int> progress1;
    std::vector<int> progress2;
    std::vector<int> progress3;
    std::vector<int> progress4;
    std::vector<int> progress5;
    std::vector<int> progress6;
    std::vector<int> progress7;
    std::vector<int> progress8;

    static constexpr int MaxFloor = 5;
    static constexpr int MaxStar = 5;
    static constexpr int MaxDreamlandId = 6;
    static constexpr int ShaoLin = 1;
    static constexpr int HuaShan = 2;
    static constexpr int DaMo = 3;
    static constexpr int GuMu = 4;
    static constexpr int BingHuoDao = 5;
    static constexpr int ZhuLin = 6;
    static constexpr int YuLin = 7;
    static constexpr int CaoYuan = 8;

    std::string GetTplName() const override { return "dreamland"; }
    static std::shared_ptr<const TplDreamland> GetTpl(int id);

    static bool IsPeakFighting(int runType) { return runType == 98 || runType == 6; }
    static bool IsConquest(int runType) { return runType == 7; }
    std::string GetAssetBundleName(int runType) const;
    std::string GetScenePrefabName(int runType) const;
    std::string GetUIPrefabName(int runType) const;
    // The dreamland's own suits that fit the faction, then every global suit that fits it.
    std::vector<int> GetSuitsByFaction(int faction) const;
    // One of the progress lists; nothing for a stage outside the set's range.
    const std::vector<int>* GetProgressReward(int stage, int set) const;
    // Copies heroes, cards, randHeroes, minions and prefabName from another row.
    void SetInfo(const TplDreamland& other);
    // The NPC ids of an array of [id] or [first, last] ranges (other lengths ignored), each once.
    static std::vector<int> ExpandIdRanges(const std::vector<std::vector<int>>& ranges);

    static const Json::FieldTable<TplDreamland>& Fields();
};

class TplDreamlandProgress : public TplData {
public:
    int dreamlandId = 0;
    int progress = 0;
    std::string name;
    int star = 0;
    int floor = 0;
    int ap = 0;
    std::vector<int> reward;
    bool isOpen = true;

    static constexpr int XueZhanPower = 3;
    static constexpr int NormalProgress = 5;
    static constexpr int ZhuLinDiff = 6;
    static constexpr int XueZhanDiff = 6;
    static constexpr int MaxProgress = 10;

    // The stage row (progress 10 is looked up as 9), or nothing.
    static std::shared_ptr<const TplDreamlandProgress> GetTpl(int dreamlandId, int progress);
    // The stage's star; 0 with an error line when there is no such stage.
    static int GetStar(int dreamlandId, int progress);
    static std::vector<std::shared_ptr<const TplDreamlandProgress>> GetTpls(int dreamlandId);
    static std::shared_ptr<const TplDreamlandProgress> GetDreamMinProgress(int dreamlandId);

    static const Json::FieldTable<TplDreamlandProgress>& Fields();
};

class TplDreamlandEvent : public TplData {
public:
    int dreamland = 0;
    int eventId = 0;
    int isSpecial = 0;
    int type = 0;
    int value = 0;
    int num = 0;
    int point = 0;

    static constexpr int oneDreamLength = 21;

    bool IsFinished(int count) const { return count >= num; }
    std::array<int, 2> GetProgress(int count) const;
    std::string GetDesc(int count, bool withProgress) const;

    // The dreamland's goals, finished ones last (first for order 2), else by id. The count of a goal
    // is the player's count for it.
    template <class CountOf>
    static std::vector<std::shared_ptr<const TplDreamlandEvent>> GetTpls(int dreamlandId, int order, CountOf countOf);
    template <class CountOf>
    static std::vector<std::shared_ptr<const TplDreamlandEvent>> GetTplsInfo(int dreamlandId, bool special,
                                                                             CountOf countOf);
    // The same with the player's counts from the player data.
    static std::vector<std::shared_ptr<const TplDreamlandEvent>> GetTpls(int dreamlandId, int order);
    static std::vector<std::shared_ptr<const TplDreamlandEvent>> GetTplsInfo(int dreamlandId, bool special);

    static const Json::FieldTable<TplDreamlandEvent>& Fields();

private:
    static std::vector<std::shared_ptr<const TplDreamlandEvent>> Rows();
};

class TplDreamlandReward : public TplData {
public:
    int dreamland = 0;
    int type = 0;
    int point = 0;
    std::vector<int> reward;

    // All reward rows of the dreamland, in file order.
    static std::vector<std::shared_ptr<const TplDreamlandReward>> GetTpl(int dreamlandId);
    // [normal row, special row] for that point.
    static std::array<std::shared_ptr<const TplDreamlandReward>, 2> GetTpl(int dreamlandId, int point);

    static const Json::FieldTable<TplDreamlandReward>& Fields();
};

// ---- templates -----------------------------------------------------------------------------------

template <class CountOf>
std::vector<std::shared_ptr<const TplDreamlandEvent>> TplDreamlandEvent::GetTpls(int dreamlandId, int order,
                                                                                 CountOf countOf) {
    std::vector<std::pair<std::shared_ptr<const TplDreamlandEvent>, bool>> rows;
    for (auto& r : Rows())
        if (r->dreamland == dreamlandId) rows.emplace_back(r, r->IsFinished(countOf(*r)));
    std::stable_sort(rows.begin(), rows.end(), [order](const auto& x, const auto& y) {
        if (x.second != y.second) return order == 2 ? x.second : y.second;
        return x.first->id < y.first->id;
    });
    std::vector<std::shared_ptr<const TplDreamlandEvent>> out;
    for (auto& r : rows) out.push_back(r.first);
    return out;
}

template <class CountOf>
std::vector<std::shared_ptr<const TplDreamlandEvent>> TplDreamlandEvent::GetTplsInfo(int dreamlandId, bool special,
                                                                                     CountOf countOf) {
    std::vector<std::pair<std::shared_ptr<const TplDreamlandEvent>, bool>> rows;
    for (auto& r : Rows())
        if (r->dreamland == dreamlandId && (r->isSpecial == 1) == special)
            rows.emplace_back(r, r->IsFinished(countOf(*r)));
    std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) {
        if (x.second != y.second) return x.second;
        return x.first->id < y.first->id;
    });
    std::vector<std::shared_ptr<const TplDreamlandEvent>> out;
    for (auto& r : rows) out.push_back(r.first);
    return out;
}

}  // namespace Velmora
