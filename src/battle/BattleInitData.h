#pragma once
// The input of one battle: the sides' battle data, their figures, the map node and the teaching texts.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleActorModel.h"
#include "core/InlineList.h"

namespace Velmora {

class MapItemData;
class QSpinePeopleCtr;

class BattleInitData {
public:
    explicit BattleInitData(int _npcId) : npcid(_npcId) {}

    BattleActorModelPtr LeftActor;
    // Null until set.
    std::shared_ptr<std::vector<BattleActorModelPtr>> RightActor;
    std::shared_ptr<MapItemData> MapEventData;
    std::vector<QSpinePeopleCtr*> LeftHeroCtr;
    std::vector<std::vector<QSpinePeopleCtr*>> RightHeroCtr;
    std::string titleName;
    std::string tips;
    int npcid = 0;

    BattleInitData& SetMapEvent(std::shared_ptr<MapItemData> data) {
        MapEventData = std::move(data);
        return *this;
    }
    BattleInitData& SetLeftAcotr(BattleActorModelPtr model) {
        LeftActor = std::move(model);
        return *this;
    }
    BattleInitData& SetRightActor(std::vector<BattleActorModelPtr> models) {
        RightActor = std::make_shared<std::vector<BattleActorModelPtr>>(std::move(models));
        return *this;
    }
    BattleInitData& SetRightActor(BattleActorModelPtr model) {
        RightActor = std::make_shared<std::vector<BattleActorModelPtr>>(1, std::move(model));
        return *this;
    }
    BattleInitData& SetLeftAnim(const std::vector<QSpinePeopleCtr*>& figures) {
        LeftHeroCtr.insert(LeftHeroCtr.end(), figures.begin(), figures.end());
        return *this;
    }
    BattleInitData& SetRightAnim(QSpinePeopleCtr* figure) {
        RightHeroCtr.push_back({figure});
        return *this;
    }
    BattleInitData& SetRightAnims(const std::vector<std::vector<QSpinePeopleCtr*>>& figures) {
        RightHeroCtr.insert(RightHeroCtr.end(), figures.begin(), figures.end());
        return *this;
    }
    void SetTutor(std::string _Desc, std::string _Tips) {
        titleName = std::move(_Desc);
        tips = std::move(_Tips);
    }
};

// Walks a copy of a list of sides, so the action may add or remove sides of the live list.
struct BattleActorCtrExtends {
    // The copy of a battle's few sides is held in place.
    template <class List>
    using Copy = InlineList<typename List::value_type, 8>;

    template <class List, class Action>
    static void func(const List& list, Action&& action) {
        Copy<List> copy;
        copy.assign(list.begin(), list.end());
        for (const auto& s : copy) action(s);
    }
    template <class List, class Action>
    static void func_rightToLeft(const List& list, Action&& action) {
        Copy<List> copy;
        copy.assign(list.begin(), list.end());
        for (auto* s = copy.end(); s != copy.begin();) action(*--s);
    }
};

}  // namespace Velmora
