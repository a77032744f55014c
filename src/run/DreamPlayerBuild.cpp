// Building the run player of a new run: party, weapons, start deck, bonuses and the run's start gifts.
#include <algorithm>
#include <cmath>

#include "cards/CardLoadMng.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "map/MapEquipGenMng.h"
#include "player/GamePlayerMng.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplCard.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {

// Maps a faction to the id of the hero whose talent counts for it; 3 gives 57, so the ids cannot
// be computed from the faction. Anything else, the "no faction" value -1 included, gives 0.
int TalentHero(eHeroFaction f) {
    switch (static_cast<int>(f)) {
        case 1: return 51;
        case 2: return 52;
        case 3: return 57;
        case 4: return 54;
        default: return 0;
    }
}

// Every `from` removed, as many `to` appended.
void SwapCards(std::vector<int>& deck, int from, int to) {
    // The count has to be taken before the erase, which destroys what it counts. With deck {3, 5,
    // 3}, from 3 and to 2, n is 2 and the result is {5, 2, 2}: replacements go to the end, not
    // into the old places.
    const auto n = std::count(deck.begin(), deck.end(), from);
    deck.erase(std::remove(deck.begin(), deck.end(), from), deck.end());
    deck.insert(deck.end(), static_cast<size_t>(n), to);
}

}  // namespace

// The order matters: playerData must exist before AddHero, because the property changes made there
// write into it without a null test, and the first hero added fixes the faction that the talent,
// deck and bonus steps read.
void DreamPlayerMng::Init(const std::string& _Name, const std::vector<int>& _HeroList, const DreamStartInfo& _Info) {
    auto& gp = GamePlayerMng::Instance();
    teamIndex = _Info.TeamIndex;
    // AddHero takes the faction from a hero only while this is -1, so a value left from an earlier
    // run would stick.
    factionType = static_cast<eHeroFaction>(-1);
    Init();
    auto achieve = std::make_shared<std::vector<std::vector<int>>>();
    if (gp.model()) *achieve = gp.model()->DreamlandAchieve;
    playerData = std::make_shared<CacheDreamlandPlayerData>(achieve);
    playerData->star = _Info.Star;
    if (_Info.Id == 3) playerData->cutFoodNum = 2;
    for (int id : _HeroList) AddHero(id);

    const int f = static_cast<int>(factionType);
    if (f >= 1 && f <= 4 && gp.HaveHero(TalentHero(factionType)))
        playerData->changeHeroCount += static_cast<int>(std::nearbyint(RunHooks().HeroTalentValue(TalentHero(factionType))));

    auto team = gp.GetTeam(teamIndex);
    // Three entries are pushed whatever the team holds, 0 standing for an empty slot. The position
    // has a meaning of its own: disabled weapons are recorded by slot index.
    for (size_t i = 0; i < 3; ++i) {
        const int id = team && i < team->WeaponIds.size() ? team->WeaponIds[i] : 0;
        auto w = id >= 1 ? gp.GetWeapon(id) : nullptr;
        if (!w) {
            listWeapon.push_back(0);
            continue;
        }
        listWeapon.push_back(id);
        ChangeProperty(ePlayerProperty::Gold, RunHooks().WeaponProperty(*w, ePlayerProperty::Gold));
        ChangeProperty(ePlayerProperty::Food, RunHooks().WeaponProperty(*w, ePlayerProperty::Food));
        w->curCdCool = 0;
        w->useTimes = 0;
    }

    std::vector<int> deck;
    // At guide step 1 the deck is used as given: no faction deck, avatar links or hero swaps.
    if (RunHooks().GuideProgress() == 1) {
        deck = RunHooks().GuideFirstFightingCards();
    } else {
        for (const auto& row : TplTool::GetTpls<TplOriginDeck>(eTplType::OriginDeck))
            if (row && row->faction == factionType) {
                deck = row->deck;
                break;
            }
        if (!deck.empty() && team)
            for (int heroId : team->HeroIds)
                if (gp.HaveHero(heroId)) RunHooks().ApplyAvatarLinks(heroId, deck);
        auto has = [&](int id) { return std::find(_HeroList.begin(), _HeroList.end(), id) != _HeroList.end(); };
        // At most one swap is made, the first whose whole condition holds. Hero 1 wearing that
        // skin fails the first test and lets the later ones be tried.
        if (has(1) && !gp.HeroCurIsJueXingSkin(1)) SwapCards(deck, 3, 2);
        else if (has(55)) SwapCards(deck, 501, 601);
        else if (has(72) && RunHooks().HeroSkillEnhanced(72)) SwapCards(deck, 1, 331);
    }
    for (int id : deck) {
        if (auto card = CardLoadMng::Instance().SpawnCard(id)) OpCard(card);
        else Engine::Log::Warning("run: start card " + std::to_string(id) + " has no template");
    }

    for (int i = 1; i <= 7; ++i) {
        const auto prop = static_cast<ePlayerProperty>(i);
        ChangeProperty(prop, gp.GetPlayerExtraInfo(factionType, prop, static_cast<eDreamlandType>(_Info.Type)));
    }
    // Values below 1 are dropped, so a sect bonus can raise a stat but not lower it.
    for (const auto& [prop, value] : RunHooks().SectBonus(_HeroList))
        if (value >= 1) ChangeProperty(static_cast<ePlayerProperty>(prop), value);

    // Read once the hero, weapon, extra and sect bonuses are in; whatever ExtraSave and
    // ExtraMapDeal add below comes too late to count in StartHp.
    playerData->baseInfo.StartHp = GetCurHp();
    playerData->baseInfo.Name = _Name;
    playerData->baseInfo.Level = 1;
    playerData->UpdateHeroes(*this);
    ExtraSave(_Info);
    ExtraMapDeal(_Info.Seed);
    extraDreamAddCard();
    // Has to stay last: it marks the cards present at that moment, gifts of the three calls before
    // it included.
    extraDreamDealCard();
}

void DreamPlayerMng::ExtraSave(const DreamStartInfo& _Info) {
    if (_Info.extraCard) {
        const CacheMapCard& c = *_Info.extraCard;
        // The saved star, level and powers are put back before OpCard places the card in the deck.
        if (auto card = CardLoadMng::Instance().SpawnCard(c.id)) {
            card->SetStarAndAwakenLv(c.star, c.awakenLevel);
            card->SetHaveLevel(c.haveLevel);
            const auto powers = c.SpecialPowers();
            card->OpSpecialPowers(&powers);
            if (c.addBuffs) card->OpSpecialPowers(&*c.addBuffs);
            OpCard(card);
        } else {
            Engine::Log::Warning("run: carried-over card " + std::to_string(c.id) + " has no template");
        }
    }
    if (_Info.extraEquip) AddEquip(std::make_shared<CacheMapEquip>(*_Info.extraEquip), true, false);
    if (_Info.extraGold >= 1) {
        // Added directly instead of through ChangeGold, so the amount is not counted in GetGold,
        // from which the end score is worked out, and no sound plays.
        playerData->baseInfo.Gold += _Info.extraGold;
        playerData->baseInfo.extraGold = _Info.extraGold;
    }
}

void DreamPlayerMng::ExtraMapDeal(std::int64_t _Seed) {
    auto& run = MapRun();
    auto& cards = CardLoadMng::Instance();
    // One generator serves the draws for affixes 102, 106 and 101 in turn. Moving or adding a draw
    // between them changes what the same seed yields.
    SeededRandom random = QTool::GetRandom(_Seed);
    std::vector<int> ids;
    for (int i = 0; i < static_cast<int>(run.GetMapAffixValue(23)); ++i) ids.push_back(cards.SpawnCardRangeByXianJing());
    for (int i = 0; i < static_cast<int>(run.GetMapAffixValue(102)); ++i)
        ids.push_back(cards.SpawnCardRangeByType(true, &random, 100, CardLoadMng::MapAffixHighCard, eVariType::CardType));
    const int c = static_cast<int>(getRuneWordValue1(22));
    if (c > 0) {
        // The quality asked for is the rune word's second value less 2, so a value of 5 asks for
        // quality 3.
        const int qua = getRuneWordValue2(22) - 2;
        for (int i = 0; i < c; ++i)
            ids.push_back(cards.SpawnCardRangeByQua(static_cast<int>(factionType) + 100, static_cast<eThreeQuationType>(qua)));
    }
    for (int id : ids)
        if (auto card = cards.SpawnCard(id)) OpCard(card);

    const int n = static_cast<int>(run.GetMapAffixValue(106));
    if (n > 0) {
        std::vector<std::shared_ptr<CardModel>> plain;
        for (const auto& card : GetAllCards())
            if (!card->GetHaveLevel()) plain.push_back(card);
        // The number drawn is capped at the cards still without the level flag: n = 5 with 3 such
        // cards asks for 3 indexes.
        if (!plain.empty())
            for (int i : QTool::RangeIntMore(static_cast<int>(plain.size()), std::min(n, static_cast<int>(plain.size())), &random))
                if (i >= 0 && i < static_cast<int>(plain.size())) plain[static_cast<size_t>(i)]->SetHaveLevel(true);
    }

    const int m = static_cast<int>(run.GetMapAffixValue(101));
    if (m >= 1) {
        auto area = TplTool::FindTpl<TplDreamland>(eTplType::Dreamland, run.DreamId());
        const std::vector<int> suits = area ? area->GetSuitsByFaction(static_cast<int>(factionType)) : std::vector<int>{};
        if (!suits.empty())
            for (int i : QTool::RangeIntMore(static_cast<int>(suits.size()), std::min(m, static_cast<int>(suits.size())), &random)) {
                if (i < 0 || i >= static_cast<int>(suits.size())) continue;
                auto suit = TplSuit::GetTpl(suits[static_cast<size_t>(i)]);
                if (!suit) continue;
                for (auto slot : {eEquipPos::Helmet, eEquipPos::Ornament, eEquipPos::Cloth, eEquipPos::Glove, eEquipPos::Shoes}) {
                    // A slot for which the suit has no piece gives no positive id and is passed
                    // over; the suit's other slots are still tried.
                    const int id = MapEquipGenMng::GetEquip(suit->id, slot);
                    if (id > 0) AddEquip(std::make_shared<CacheMapEquip>(CacheMapEquip{id, suit->id, slot, 0, _Seed}), true, false);
                }
            }
    }
}

void DreamPlayerMng::extraDreamAddCard() {
    // A peak run counts as area 0, so it gets none of the four cards even when its DreamId is 8.
    const int area = MapRun().isPeak() ? 0 : MapRun().DreamId();
    if (area != 8) return;
    for (int i = 0; i < 4; ++i)
        if (auto card = CardLoadMng::Instance().SpawnCard(4006)) OpCard(card);
}

void DreamPlayerMng::extraDreamDealCard() {
    for (auto& card : GetAllCards()) card->isStartCard = true;
}

}  // namespace Velmora
