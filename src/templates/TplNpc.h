#pragma once
// Enemy templates: NPCs, their decks by difficulty and part, strength by faction, hand sizes, attack
// presentation of multi-animation figures, and the battle description texts. Also the deck-string grammar.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/TplData.h"
#include "templates/TplEnums.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

class BattleActorCtr;
class TplHero;
class TplNpcCards;

class TplNpc : public TplData {
public:
    int heroId = 0;
    std::string name;
    eHeroFaction type = eHeroFaction::ZhongLi;  // ZhongLi: the battle draws a faction
    std::vector<int> events;
    int hiddenEvent = 0;
    int hiddenCard = 0;
    int hp = 0;
    float hpAmend = 0.0f;
    float atkAmend = 0.0f;
    float defAmend = 0.0f;
    std::vector<int> decks;

    std::string GetTplName() const override { return "npc"; }

    // The row; every successful call drops the row's current deck so the next read chooses again.
    static std::shared_ptr<const TplNpc> GetTpl(int id);
    // The first row (file order) whose hiddenCard is cardId + 10000.
    static std::shared_ptr<const TplNpc> GetNpcByHiddenCard(int cardId);

    // The hero template of heroId (kept once found).
    std::shared_ptr<const TplHero> Tpl() const;
    // The deck for the running run's difficulty, chosen on first read after GetTpl.
    std::shared_ptr<const TplNpcCards> deckCurrent() const;
    int GetMaxPartCount() const;
    // A fresh expansion of the deck of a part (1 to 3): the nearest non-empty deck string at or below it.
    std::vector<int> GetDeckCards(int part) const;
    // The same with repeated ids removed (first place kept).
    std::vector<int> GetDeckCardsShow(int part) const;
    // "【" item name " x " n "】", or "【" n "】" without an item row.
    std::string GetHiddenDesc() const;

    // Appends the expansion of a deck string to the list.
    static void TranNpcAction(std::string_view deck, std::vector<int>& cards);

    static const Json::FieldTable<TplNpc>& Fields();

private:
    std::shared_ptr<const TplNpcCards> getDeckCurrent() const;

    mutable std::shared_ptr<const TplNpcCards> _deckCurrent;
    mutable std::shared_ptr<const TplHero> tpl;
};

class TplNpcCards : public TplData {
public:
    std::string name;
    int heroId = 0;
    int diff = 0;
    int hands = 0;
    std::optional<std::vector<int>> featureCard1;
    std::string deck1;
    std::optional<std::vector<int>> featureCard2;
    std::string deck2;
    std::optional<std::vector<int>> featureCard3;
    std::string deck3;
    std::vector<int> part2Timing;
    std::vector<int> part2Action;
    std::vector<int> part3Timing;
    std::vector<int> part3Action;

    static constexpr int MaxPartCount = 3;

    // The row; fills featureCardList and deckList on the row's first fetch.
    static std::shared_ptr<const TplNpcCards> GetTpl(int id);

    // The skills that end a part (1 → part2Timing, 2 → part3Timing), nothing for other parts.
    const std::vector<int>* GetPartTimingCard(int part) const;
    // The cards played on entering a part (2 → part2Action, 3 → part3Action), nothing for other parts.
    const std::vector<int>* GetPartActionCard(int part) const;

    // Filled by GetTpl (also filled on demand by the deck reads).
    const std::array<std::optional<std::vector<int>>, 3>& featureCardList() const;
    const std::array<std::string, 3>& deckList() const;

    static const Json::FieldTable<TplNpcCards>& Fields();

private:
    void Fill() const;
    mutable bool filled_ = false;
    mutable std::array<std::optional<std::vector<int>>, 3> featureCardList_;
    mutable std::array<std::string, 3> deckList_;
};

class TplNpcProps : public TplData {
public:
    int type = 0;
    int hp = 0;
    int atk = 0;
    int def = 0;
    int hpLevel = 0;
    float atkLevel = 0.0f;
    float defLevel = 0.0f;
    float hpStar = 0.0f;
    float atkStar = 0.0f;
    float defStar = 0.0f;
    float apStar = 0.0f;
    float mpStar = 0.0f;

    std::string GetTplName() const override { return "npc_props"; }
    static std::shared_ptr<const TplNpcProps> GetTpl(int faction);
    static const Json::FieldTable<TplNpcProps>& Fields();
};

class TplNpcDeck : public TplData {
public:
    int level = 0;
    int hand1 = 0;
    int hand2 = 0;
    int hand3 = 0;
    int hand4 = 0;

    std::string GetTplName() const override { return "npc_deck"; }
    // The row for an enemy level (rows in ascending level).
    static std::shared_ptr<const TplNpcDeck> GetRealData(int level);
    // The hand size for a faction (1 to 4; any other faction takes hand1).
    int GetHand(int faction) const;
    static const Json::FieldTable<TplNpcDeck>& Fields();
};

class TplNpcModel : public TplData {
public:
    int heroId = 0;
    std::string actionName;
    int range = 0;
    int type = 0;
    std::string bullet;
    std::string specialEffect;
    std::string sound;
    eHeroSubFaction hitEffect = eHeroSubFaction::None;

    static constexpr const char* SuperAttack = "superattack";

    static std::shared_ptr<const TplNpcModel> GetTpl(int heroId, const std::string& animName);
    // The non-empty sounds of a hero's rows; nothing when the hero has no rows.
    static std::optional<std::vector<std::string>> GetAllAudio(int heroId);

    static const Json::FieldTable<TplNpcModel>& Fields();
    // The process-wide index, built once on first use (test kit: ResetIndex).
    static void ResetIndex();
};

class TplNpcSkillDesc : public TplData {
public:
    int npcid = 0;
    int part = 0;
    std::string desc;

    std::string GetDesc(const BattleActorCtr* side) const;
    static std::string GetDesc(int npcId, int part, const BattleActorCtr* side);

    static const Json::FieldTable<TplNpcSkillDesc>& Fields();
    static void ResetIndex();
};

class TplNpcCardsDesc : public TplData {
public:
    std::string desc;

    std::string GetDesc(const BattleActorCtr* side) const;
    static std::string GetDesc(int cardId, const BattleActorCtr* side);

    static const Json::FieldTable<TplNpcCardsDesc>& Fields();
    static void ResetIndex();
};

// Attack presentation of a hero row for the battle presentation: super attacks and the attacks of
// multi-part bosses (hero id above 9000) come from the NPC model rows, others from the hero's own columns.
namespace TplHeroAttack {
int GetRange(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side);
int GetBulletType(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side);
std::string GetBulletName(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side);
int GetAttackedAudio(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side);
std::string GetAtkAudio(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side);
std::string GetOtherHit(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side);
std::string GetHeroSkillAudio(const TplHero& hero);
std::vector<std::string> GetAllAtkAudio(const TplHero& hero);
}  // namespace TplHeroAttack

}  // namespace Velmora
