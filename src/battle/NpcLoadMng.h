#pragma once
// Turns an NPC template into the data of an enemy battle side: name, faction, HP, attack and defence
// from the attribute table by level and star with the run's mode factors, hand size, skills and deck.
#include <memory>
#include <vector>

#include "battle/BattleActorModel.h"
#include "core/Singleton.h"

namespace Velmora {

class TplNpc;
class TplNpcProps;
class TplNpcDeck;
class TplFloor;
class SeededRandom;
enum class eMapEventType : int;

class NpcLoadMng : public Singleton<NpcLoadMng> {
public:
    // Reads the NPC list (the templates must be loaded).
    void Init();
    std::shared_ptr<const TplNpc> GetNpc(int id) const;
    static int GetMaxHandCount(eHeroFaction faction, int level);
    static std::shared_ptr<const TplNpcDeck> GetDeck(int level);
    // The enemy's side data; null (with an error line) when the NPC, its props or its deck is missing.
    BattleActorModelPtr SpawnNpcModel(eMapEventType _Type, int _Id, float _Star, int _Level, int _AwakenLevel,
                                      const TplFloor* _Floor, int _Hp);
    static std::shared_ptr<const TplNpcProps> getProp(int faction);
    static int GetHp(const TplNpc& npc, const TplNpcProps& prop, float star, int level, bool needRandom);
    static int GetDef(const TplNpc& npc, const TplNpcProps& prop, float star, int level, bool needRandom);
    static int GetAtk(const TplNpc& npc, const TplNpcProps& prop, float star, int level, bool needRandom);
    // A uniformly random NPC row (engine generator, or the given one); null without rows.
    std::shared_ptr<const TplNpc> rangeOneNpc(SeededRandom* random = nullptr) const;
    int Length() const { return _length; }

private:
    friend class Singleton<NpcLoadMng>;
    NpcLoadMng();

    std::vector<std::shared_ptr<const TplNpc>> _listCtr;
    int _length = 0;
};

}  // namespace Velmora
