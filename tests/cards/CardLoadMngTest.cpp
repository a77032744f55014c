/*
 * Checks how CardLoadMng makes and copies cards, gathers pools of owned cards and draws rewards
 * and shop stock from them. The fixture loads a small card table, and tests log in with a made-up
 * save and call the shared instance, while hooks supply the run's faction and the cards already
 * received. Chance is pinned in three ways: a scripted generator for draws that take one, a
 * scripted engine source for those that do not, and a plain seed for reward rolls. A normal or
 * high draw first picks a rarity by weight, and a single pick then draws a card within that
 * rarity. Owned lists are cached, so a changed save may not show until the cache is dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "CardsFixture.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/SeededRandom.h"

namespace Velmora::Test {
namespace {

using Q = eThreeQuationType;

// A generator whose int draws are scripted; records the bounds it was asked for.
class ScriptedGen : public SeededRandom {
public:
    explicit ScriptedGen(std::initializer_list<int> values) : SeededRandom(0), values_(values) {}
    // The bounds are noted before the value is chosen, so tests can check weight totals as well as
    // results. A scripted value is returned without a range check, and once the script runs out
    // each draw gives the lower bound.
    int Next(int minValue, int maxValue) override {
        asked.emplace_back(minValue, maxValue);
        if (values_.empty()) return minValue;
        int v = values_.front();
        values_.pop_front();
        return v;
    }
    std::vector<std::pair<int, int>> asked;

private:
    std::deque<int> values_;
};

// Every row has subType 11, so the number 11 finds all owned cards whatever their type or faction.
// An empty genre leaves the key out of the row altogether.
std::string CardRow(int id, int faction, int quality, int type = 1, const std::string& genre = "") {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"c" + std::to_string(id) + "\",\"type\":" +
           std::to_string(type) + ",\"subType\":11,\"faction\":" + std::to_string(faction) +
           ",\"quality\":" + std::to_string(quality) + ",\"ap\":1" + (genre.empty() ? "" : ",\"genre\":\"" + genre + "\"") +
           "}";
}

// Builds a save in which each card has star 2 and its key equals its Tid. The card named by sealed
// gets Status 1; the default 0 seals none.
std::string Owned(const std::vector<int>& ids, int sealed = 0) {
    std::string s = R"({"Cards":{)";
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        s += (i ? "," : "") + ("\"" + std::to_string(id) + "\":{\"Tid\":" + std::to_string(id) + ",\"Star\":2" +
                               (id == sealed ? ",\"Status\":1" : "") + "}");
    }
    return s + "}}";
}

class CardLoadMngTest : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        // The rows differ so that each filter has something to reject: 101 to 103 are one faction
        // in three qualities, 104, 105 and 107 are neutral with types 1, 3 and 5, 106 is of
        // another faction, and 4001 has the right faction but is still left out of faction pools.
        std::string rows = "[" + CardRow(101, 101, 1) + "," + CardRow(102, 101, 2) + "," + CardRow(103, 101, 3) + "," +
                           CardRow(104, 100, 1) + "," + CardRow(105, 100, 1, 3) + "," + CardRow(106, 102, 1) + "," +
                           CardRow(107, 100, 2, 5) + "," + CardRow(4001, 101, 1);
        for (int id = 201; id <= 231; ++id) rows += "," + CardRow(id, 103, 1);
        rows += "]";
        Load({{eTplType::CardInfo, rows},
              {eTplType::GeneralCard, R"([{"id":101,"effect1":16,"target1":2,"num1":3}])"}});
        // The hook reads fac at each call, so a test changes the run's faction just by assigning
        // the member.
        CardHooks().GetHeroFac = [this] { return fac; };
    }
    static CardLoadMng& Mng() { return CardLoadMng::Instance(); }

    eHeroFaction fac = eHeroFaction::HaoXia;
};

TEST_F(CardLoadMngTest, TemplateCardsAndSpawns) {
    Login(R"({"Cards":{"102":{"Tid":102,"Star":3,"AwakenLv":2,"Status":2,"YinYang":1}}})");
    auto a = Mng().GetCard(101);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Mng().GetCard(101), a);
    EXPECT_EQ(Mng().GetCard(999), nullptr);
    auto zero = Mng().GetCard(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_NE(Mng().GetCard(0), zero);  // a new empty card each call
    EXPECT_EQ(Mng().dicAllCard.count(0), 0u);
    auto owned = Mng().GetCard(102);
    EXPECT_EQ(owned->Star, 3);
    EXPECT_EQ(owned->AwakenLv, 2);
    EXPECT_EQ(owned->Status, 2);
    EXPECT_EQ(owned->YinYang, 1);
    // A flag set on an earlier result must not show up on the next call for the same card.
    owned->SetHaveLevel(true);
    EXPECT_FALSE(Mng().GetCard(102)->GetHaveLevel());
    auto spawned = Mng().SpawnCard(102);
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned, owned);
    EXPECT_EQ(spawned->Status, 2);
    EXPECT_EQ(Mng().SpawnCard(999), nullptr);
    // An unknown id is skipped and leaves no null in the list, so the result can be shorter than
    // the request.
    auto list = Mng().SpawnCard(std::vector<int>{101, 999, 103});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Tid, 101);
    EXPECT_EQ(list[1]->Tid, 103);
}

TEST_F(CardLoadMngTest, CopyOneCardCarriesExactlyTheListedFields) {
    // Scripted values that all differ, set before the first card is built, keep the seed
    // comparison below from resting on chance.
    ScriptRandom({11, 22, 33, 44, 55});
    CardModel run(101);
    run.Star = 3;
    run.AwakenLv = 1;
    run.SetHaveLevel(true);
    run.OpBattlingSpeicalEffect(eCardSpeicalType::IsAllType, false);
    run.OpEffectType(0, 1);
    run.extraBaseValue = 4;
    run.NotWuXie = true;
    run.OpSpecialPower(eCardSpecialPower::XiXue);
    run.OpSpecialPower(301, 2, eActorType::Other);
    // Removing comes before adding, so the copy has two things to carry: the mark that powers were
    // removed and the extra powers added afterwards.
    run.RemovePowers();
    auto armour = std::make_shared<BattleEffectModel>(7);
    run.AddPower(armour, false);
    run.AddPower(std::make_shared<BattleEffectModel>(7), true);  // a duplicate the copy leaves out
    run.AddPower(std::make_shared<BattleEffectModel>(16), false);
    run.AddPower(std::make_shared<BattleEffectModel>(16), false);
    // The play count, extra uses, summon rounds and widget set from here on belong to this one
    // card in play, and the copy must start without them.
    run.PlayCard(false, 2);
    run.OpExtraUse(3);
    run.OpZhaoHuanRound(2);
    int widget = 0;
    // Only the pointer value matters: the address is not a real widget, so nothing may call
    // through it.
    run.SetCardUICtr(reinterpret_cast<IBattleCardUI*>(&widget));

    auto c = Mng().CopyOneCard(run, true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Star, 3);
    EXPECT_EQ(c->AwakenLv, 1);
    EXPECT_TRUE(c->GetHaveLevel());
    // The true argument adds BoningUp after the effects carried over from the source.
    EXPECT_EQ(*c->GetBattleSpecialEffect(),
              (std::vector<eCardSpeicalType>{eCardSpeicalType::IsAllType, eCardSpeicalType::BoningUp}));
    EXPECT_EQ(c->dicEffectTypeTo, (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(c->extraBaseValue, 4);
    EXPECT_EQ(c->GetSpecialPower(), std::vector<eCardSpecialPower>{eCardSpecialPower::XiXue});
    EXPECT_EQ(c->GetSpecialBuffPower().size(), 1u);
    EXPECT_TRUE(c->isRemovePower);
    ASSERT_NE(c->GetExtraPowers(), nullptr);
    ASSERT_EQ(c->GetExtraPowers()->size(), 3u);  // 7 once, 16 twice
    // The copy holds the same power object and not a clone, so a change made to it through one
    // card is seen through the other.
    EXPECT_EQ((*c->GetExtraPowers())[0], armour);
    EXPECT_FALSE(c->NotWuXie);
    EXPECT_EQ(c->GetPlayCount(), 0);
    EXPECT_EQ(c->GetExtraUse(), 0);
    EXPECT_EQ(c->GetZhaoHuanRound(), 0);
    EXPECT_EQ(c->GetCardUICtr(), nullptr);
    EXPECT_NE(c->GetSeed(), run.GetSeed());
    // This also shows that the first copy left its source alone, since BoningUp would otherwise be
    // carried over here.
    EXPECT_FALSE(Mng().CopyOneCard(run, false)->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp));
    // A card object can exist for an id with no template, but it cannot be copied.
    CardModel missing(999);
    EXPECT_EQ(Mng().CopyOneCard(missing, false), nullptr);
}

TEST_F(CardLoadMngTest, PoolsHoldOwnedUnsealedCardsUnderEveryNumber) {
    auto p = Login(Owned({101, 102, 104, 106}, 102));
    EXPECT_EQ(Mng().GetAllCardsByType(0), (std::vector<int>{101, 104, 106}));
    EXPECT_EQ(Mng().GetAllCardsByType(101), std::vector<int>{101});
    EXPECT_EQ(Mng().GetAllCardsByType(11), (std::vector<int>{101, 104, 106}));
    EXPECT_TRUE(Mng().GetAllCardsByType(5).empty());
    ASSERT_NE(Mng().getAllCardByQua(Q::Blue), nullptr);
    EXPECT_EQ(*Mng().getAllCardByQua(Q::Blue), (std::vector<int>{101, 104, 106}));
    // A rarity with no cards gives a null pointer, not an empty list, so callers must check before
    // reading it.
    EXPECT_EQ(Mng().getAllCardByQua(Q::Purple), nullptr);
    // Unsealed: seen once the cache is dropped.
    p->Cards[102]->Status = 0;
    // The list for 101 was cached while 102 was sealed, so it still has one card.
    EXPECT_EQ(Mng().GetAllCardsByType(102 - 1).size(), 1u);
    // The number -100 has no cards of its own; asking for it drops the cached type lists, and the
    // next call finds 102.
    EXPECT_TRUE(Mng().GetAllCardsByType(-100).empty());
    EXPECT_EQ(Mng().GetAllCardsByType(101), (std::vector<int>{101, 102}));
    // distinct ids in the order the numbers find them
    EXPECT_EQ(Mng().GetAllCardsByType(std::vector<int>{101, 102, 11}), (std::vector<int>{101, 102, 106, 104}));
    // The purple answer was null before, so the cache is cleared before asking for that rarity
    // again.
    Mng().ClearBattleCache();
    EXPECT_EQ(*Mng().getAllCardByQua(Q::Purple), std::vector<int>{102});
}

TEST_F(CardLoadMngTest, FactionFilterAndVariables) {
    Login(Owned({101, 102, 103, 104, 105, 106, 107, 4001}));
    const std::vector<int> all = {101, 102, 103, 104, 105, 106, 107, 4001, 999};
    // Out go 105 (neutral, but type 3), 106 (another faction), 4001 and 999, which has no
    // template. Neutral cards of types 1 and 5 stay.
    EXPECT_EQ(Mng().GetSameFac(all), (std::vector<int>{101, 102, 103, 104, 107}));
    fac = eHeroFaction::QiZong;  // basic type NeiGong: neutral WaiGong cards drop out
    EXPECT_EQ(Mng().GetSameFac(all), std::vector<int>{107});
    fac = eHeroFaction::HaoXia;
    // A card named by its id is returned even though 106 is not of the run's faction.
    EXPECT_EQ(Mng().getCardByVari(all, eVariType::CardId, 106), std::vector<int>{106});
    EXPECT_EQ(Mng().getCardByVari(all, eVariType::UnlessCardType, 100), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(Mng().getCardByVari(all, eVariType::CardType, 5), std::vector<int>{107});
    // Unchanged means the five cards left by the faction filter, not the nine that were passed in.
    EXPECT_EQ(Mng().getCardByVari(all, eVariType::CardType, 6).size(), 5u);  // none of type 6: unchanged
    auto split = Mng().GetThreeQuaCards({101, 102, 103, 104, 999});
    EXPECT_EQ(split[Q::Blue], (std::vector<int>{101, 104}));
    EXPECT_EQ(split[Q::Purple], std::vector<int>{102});
    EXPECT_EQ(split[Q::Orange], std::vector<int>{103});
}

TEST_F(CardLoadMngTest, NormalWeightsRiseWithTheHighBonus) {
    Login(Owned({101, 102, 103}));
    GamePlayerMng::Instance().OpTalentCardHighRange(eHeroFaction::HaoXia, 0.5f);
    const std::vector<int> cards{101, 102, 103};
    struct Case {
        int x;
        int want;
    };
    // With a bonus of 0.5 the weights are 69 blue, 30 x 1.5 = 45 purple and 1 x 1.5 taken as 2
    // orange, 116 in all. Blue is then 0 to 68, purple 69 to 113 and orange 114 and 115, and the
    // cases sit on those edges.
    for (Case c : {Case{68, 101}, Case{69, 102}, Case{113, 102}, Case{114, 103}, Case{115, 103}}) {
        ScriptedGen g{c.x};
        auto pool = Mng().RangeNormalCards(cards, &g, CardLoadMng::Find3Card);
        EXPECT_EQ(pool, std::vector<int>{c.want}) << c.x;
        EXPECT_EQ(g.asked, (std::vector<std::pair<int, int>>{{0, 116}}));
    }
    // With source 0 the talent bonus is not applied, so the total stays 100 and 99 is the one
    // orange value.
    ScriptedGen plain{99};
    EXPECT_EQ(Mng().RangeNormalCards(cards, &plain, 0), std::vector<int>{103});
    EXPECT_EQ(plain.asked[0].second, 100);
    CardHooks().HaveAltarEffect = [](int id) { return id == CardLoadMng::CardHighIncrease; };
    ScriptedGen altar{0};
    // Only the requested total matters here, so the drawn cards are ignored.
    Mng().RangeNormalCards(cards, &altar, CardLoadMng::FindCaveCard);
    EXPECT_EQ(altar.asked[0].second, 69 + 54 + 2);  // r = 0.5 + 0.3
}

TEST_F(CardLoadMngTest, RarityFallbacks) {
    Login(Owned({101, 102, 103, 104}));
    // The value picks the starting rarity: 99 is orange and 0 is blue in a normal draw, while 0 is
    // purple in a high draw. If that rarity has no card, the draw moves on to another instead of
    // failing.
    ScriptedGen orange{99};
    EXPECT_EQ(Mng().RangeNormalCards({101, 102}, &orange, 0), std::vector<int>{102});  // orange -> purple
    ScriptedGen orange2{99};
    EXPECT_EQ(Mng().RangeNormalCards({101, 104}, &orange2, 0), (std::vector<int>{101, 104}));  // -> blue
    ScriptedGen blue{0};
    EXPECT_EQ(Mng().RangeNormalCards({103}, &blue, 0), std::vector<int>{103});  // blue -> purple -> orange
    ScriptedGen none{0};
    EXPECT_TRUE(Mng().RangeNormalCards({}, &none, 0).empty());
    ScriptedGen purple{0};
    EXPECT_EQ(Mng().RangeHighCards({101, 103}, &purple, 0), std::vector<int>{103});  // purple -> orange
    // A high draw passes over blue while something better exists, but takes it when nothing else
    // is there.
    ScriptedGen onlyBlue{0};
    EXPECT_EQ(Mng().RangeHighCards({101}, &onlyBlue, 0), std::vector<int>{101});
}

TEST_F(CardLoadMngTest, MapAffixMakesHighDrawsOrange) {
    Login(Owned({102, 103}));
    // The values lie on both sides of the edge at 40, and all must give orange. Without the affix,
    // 39 still gives purple.
    for (int x : {0, 39, 40, 99}) {
        ScriptedGen g{x};
        EXPECT_EQ(Mng().RangeHighCards({102, 103}, &g, CardLoadMng::MapAffixHighCard), std::vector<int>{103}) << x;
    }
    ScriptedGen low{39};
    EXPECT_EQ(Mng().RangeHighCards({102, 103}, &low, 0), std::vector<int>{102});
    GamePlayerMng::Instance().OpTalentCardHighRange(eHeroFaction::HaoXia, 0.5f);
    ScriptedGen raised{0};
    Mng().RangeHighCards({102, 103}, &raised, CardLoadMng::Find3Card);
    // Purple keeps its weight of 40, while orange rises from 60 to 60 x 1.5 = 90.
    EXPECT_EQ(raised.asked[0].second, 40 + 90);
}

TEST_F(CardLoadMngTest, WeightedPickFavoursTheRunFaction) {
    Login(Owned({101, 104}));
    GamePlayerMng::Instance().OpTalentCardRange(eHeroFaction::HaoXia, 0.5f);
    const std::vector<int> cards{104, 101};  // neutral 1000, faction 1500
    struct Case {
        int y;
        int want;
    };
    // A draw equal to the running total still belongs to the earlier card: 1000 picks 104, and
    // 1001 is the first value for 101. The upper bound 2500 is not itself drawn.
    for (Case c : {Case{0, 104}, Case{1000, 104}, Case{1001, 101}, Case{2499, 101}}) {
        ScriptedGen g{0, c.y};  // rarity draw, then the card draw
        EXPECT_EQ(Mng().SpawnCardRangeFromCards(false, &g, &cards, 0), c.want) << c.y;
        EXPECT_EQ(g.asked.back(), (std::pair<int, int>{0, 2500}));
    }
    ScriptedGen g{0};
    // A null list and an empty one both give -1, which callers must not use as a card id.
    EXPECT_EQ(Mng().SpawnCardRangeFromCards(false, &g, nullptr, 0), -1);
    const std::vector<int> empty;
    EXPECT_EQ(Mng().SpawnCardRangeFromCards(false, &g, &empty, 0), -1);
}

TEST_F(CardLoadMngTest, StarterGenreWhileTheFirstAreaIsYoung) {
    Load({{eTplType::CardInfo, "[" + CardRow(101, 101, 1) + "," + CardRow(108, 101, 1, 1, "9|2") + "]"}});
    Login(Owned({101, 108}));
    const std::vector<int> cards{101, 108};
    ScriptedGen g{0, 0};
    // A total of 1000 means only 108 was weighed. With 101 also in the draw the total would be
    // 2000, and a draw of 0 would pick 101, which comes first.
    EXPECT_EQ(Mng().SpawnCardRangeFromCards(false, &g, &cards, 0), 108);
    EXPECT_EQ(g.asked.back(), (std::pair<int, int>{0, 1000}));
}

TEST_F(CardLoadMngTest, RewardRollSlotsWithFewAndManyKnownCards) {
    // Run faction YouXia: cards 201..231 (blue, faction 103).
    fac = eHeroFaction::YouXia;
    std::vector<int> ids;
    for (int id = 201; id <= 215; ++id) ids.push_back(id);
    Login(Owned(ids));
    const std::vector<int> known{201, 202, 203, 204, 205};
    // The lambda holds a reference to known, so the vector must outlive every roll that asks the
    // hook.
    CardHooks().GetGetCards = [&] { return known; };
    auto isKnown = [&](int id) { return std::find(known.begin(), known.end(), id) != known.end(); };
    for (std::int64_t seed : {1, 7, 42, 1000, 99999}) {
        auto got = Mng().SpawnCardRangeByNum(3, false, seed, 0);
        ASSERT_EQ(got.size(), 3u) << seed;
        // Two slots come from the cards already received and the third from the others, so the
        // count is exactly 2 for each seed.
        EXPECT_EQ(std::count_if(got.begin(), got.end(), isKnown), 2) << seed;
        EXPECT_EQ(Mng().SpawnCardRangeByNum(3, false, seed, 0), got);  // the same seed, the same cards
    }
    // High draws and more than 20 known cards take every slot from the whole faction pool.
    ids.clear();
    for (int id = 201; id <= 231; ++id) ids.push_back(id);
    Login(Owned(ids));
    std::vector<int> many;
    // 201 to 221 makes 21 known cards, one more than the limit of 20.
    for (int id = 201; id <= 221; ++id) many.push_back(id);
    CardHooks().GetGetCards = [&] { return many; };
    // If the split still applied, each roll would have exactly one card above 221. One seed with
    // another count proves that the slots are drawn freely.
    bool sawOtherCount = false;
    for (std::int64_t seed = 1; seed <= 40; ++seed) {
        auto got = Mng().SpawnCardRangeByNum(3, false, seed, 0);
        ASSERT_EQ(got.size(), 3u);
        std::vector<int> sorted = got;
        std::sort(sorted.begin(), sorted.end());
        // After sorting, equal ids would be neighbours, so finding no equal pair means no card was
        // offered twice.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        const auto fromOther = std::count_if(got.begin(), got.end(), [](int id) { return id > 221; });
        if (fromOther != 1) sawOtherCount = true;
    }
    EXPECT_TRUE(sawOtherCount);
}

TEST_F(CardLoadMngTest, RewardRollWithoutReceivedCardsDrawsEverySlotFromTheFactionPool) {
    fac = eHeroFaction::YouXia;
    std::vector<int> ids;
    for (int id = 201; id <= 215; ++id) ids.push_back(id);
    Login(Owned(ids));
    // With nothing received, the slots meant for known cards would have no cards to draw from, so
    // they use the faction pool and the roll still fills all three.
    CardHooks().GetGetCards = [] { return std::vector<int>{}; };
    for (std::int64_t seed : {1, 7, 42, 1000, 99999}) {
        auto got = Mng().SpawnCardRangeByNum(3, false, seed, 0);
        ASSERT_EQ(got.size(), 3u) << seed;
        std::sort(got.begin(), got.end());
        EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end()) << seed;
        for (int id : got) EXPECT_TRUE(id >= 201 && id <= 215) << id;
    }
}

TEST_F(CardLoadMngTest, RewardRollUsesOnlyTheCallersSeed) {
    fac = eHeroFaction::YouXia;
    Login(Owned({201, 202, 203, 204}));
    // Any draw from the engine source would be recorded here. A roll that used it would depend on
    // earlier draws and could not be repeated from its seed.
    auto engine = ScriptRandom({});
    auto got = Mng().SpawnCardRangeByNum(3, true, 5, 0);
    EXPECT_EQ(got.size(), 3u);
    EXPECT_TRUE(engine->Calls().empty());
}

TEST_F(CardLoadMngTest, EmptyRewardWithoutFactionOrNeutralBasicCards) {
    // 105 has the wrong type and 106 the wrong faction, so the pool is empty and the roll returns
    // no cards at all.
    Login(Owned({105, 106}));
    EXPECT_TRUE(Mng().SpawnCardRangeByNum(3, false, 3, 0).empty());
    // These cards are usable, so the empty results below come from the zero and negative slot
    // counts.
    Login(Owned({101, 102}));
    EXPECT_TRUE(Mng().SpawnCardRangeByNum(0, false, 3, 0).empty());
    EXPECT_TRUE(Mng().SpawnCardRangeByNum(-2, false, 3, 0).empty());
    ScriptedGen g{};
    EXPECT_TRUE(Mng().SpawnShopCards(-1, &g).empty());
}

TEST_F(CardLoadMngTest, OneSlotShopTakesTheHighDraw) {
    Login(Owned({101, 103}));
    ScriptedGen g{0, 0, 0, 0, 0, 0};
    auto stock = Mng().SpawnShopCards(1, &g);
    // A normal draw at 0 would give the blue 101. The high draw starts at purple, finds none and
    // moves on to the orange 103.
    EXPECT_EQ(stock, std::vector<int>{103});
}

TEST_F(CardLoadMngTest, ShopSlotsAndRepeatLimit) {
    Login(Owned({101, 103, 104}));
    // a = 1 (faction slot), b drawn until it differs: 1 again, then 0. Slot 0 draws a normal card of all
    // (blue: 104 at y 1001), then its high card (orange 103); slot 1 a normal faction card (blue 101).
    ScriptedGen g{1, 1, 0, 0, 1001, 0, 0, 0, 0};
    EXPECT_EQ(Mng().SpawnShopCards(2, &g), (std::vector<int>{103, 101}));
    // The fifth draw picks slot 0's normal card from 101 and 104 at 1000 each, so 1001 goes past
    // 101 and lands on 104.
    EXPECT_EQ(g.asked[4], (std::pair<int, int>{0, 2000}));
    // One card for three slots: repeats are taken after 50 redraws over the whole shop.
    Login(Owned({101}));
    Mng().ClearBattleCache();
    // The script covers only the two slot draws; every later draw gives 0. With one card each
    // redraw repeats it, so only the redraw limit ends the search.
    ScriptedGen one{0, 1};
    auto repeats = Mng().SpawnShopCards(3, &one);
    EXPECT_EQ(repeats, (std::vector<int>{101, 101, 101}));
}

TEST_F(CardLoadMngTest, UnseededDrawsGoThroughTheEngineRandomSource) {
    Login(Owned({101, 102, 104, 107}));
    auto engine = ScriptRandom({1, 0, 0});
    EXPECT_EQ(Mng().SpawnCardRangeByType(0), 102);  // [101, 102, 104, 107] at 1
    // The blue cards of subType 11 are 101 and 104, and index 0 takes the first.
    EXPECT_EQ(Mng().SpawnCardRangeByQua(11, Q::Blue), 101);
    EXPECT_EQ(Mng().SpawnCardRangeByQua(Q::Purple, eVariType::CardType, 5), 107);
    ASSERT_EQ(engine->Calls().size(), 3u);
    // The upper bound of the first draw is the number of cards in the pool.
    EXPECT_EQ(engine->Calls()[0].b, 4.0f);
    // The two calls report an empty pool differently: the draw by type gives 0 and the draw by
    // rarity gives -1, so callers must check for the right one.
    EXPECT_EQ(Mng().SpawnCardRangeByType(6), 0);
    EXPECT_EQ(Mng().SpawnCardRangeByQua(11, Q::Orange), -1);
}

}  // namespace
}  // namespace Velmora::Test
