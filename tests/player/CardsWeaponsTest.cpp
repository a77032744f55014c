/*
 * Checks what the player manager does with owned things: cards and their lock limits, spare
 * fragments for payments and donations, weapons, runes and reform stones. One set of templates is
 * loaded for all tests, and each test lays a player record over it through Login or builds one by
 * hand for Init. Many expected numbers follow from the UpgradeStar rows: the spare amount is what
 * is held minus the cost of the stars still to be gained.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "templates/TplEnums.h"
#include "templates/TplItem.h"

namespace Velmora::Test {
namespace {

class CardsWeaponsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        std::string cards = "[";
        // Cards 1 to 55 belong to HaoXia and 56 to 60 to YouXia. The qualities run 1, 2, 3 in
        // turn, so card 4 has quality 1 again.
        for (int i = 1; i <= 60; ++i) {
            int faction = i <= 55 ? 101 : 103;
            cards += (i > 1 ? "," : "") + ("{\"id\":" + std::to_string(i) + ",\"faction\":" + std::to_string(faction) +
                                           ",\"quality\":" + std::to_string((i - 1) % 3 + 1) + "}");
        }
        cards += "]";
        // All three stars cost 70 hero fragments, 23 card fragments or 60 weapon fragments. A
        // fragment's item id is an offset plus the owner's id: 4000 for heroes, 10000 for cards
        // and 300 for weapons.
        Load({{eTplType::CardInfo, cards},
              {eTplType::UpgradeStar, R"([{"id":1,"star":1,"hero":10,"card":5,"weapon":10},
                 {"id":2,"star":2,"hero":20,"card":10,"weapon":20},{"id":3,"star":3,"hero":40,"card":8,"weapon":30}])"},
              {eTplType::HeroInfo, R"([{"id":1,"quality":2,"faction":1},{"id":16,"quality":3,"faction":4}])"},
              {eTplType::Item, R"([
                 {"id":4001,"type":7,"quality":4},{"id":4016,"type":7,"quality":5,"isSpecial":1},
                 {"id":8016,"type":22,"quality":5},{"id":10001,"type":9,"quality":3},{"id":10002,"type":9,"quality":3},
                 {"id":10059,"type":9,"quality":3},{"id":301,"type":3,"quality":2},{"id":302,"type":3,"quality":2},
                 {"id":6018,"type":1},{"id":6043,"type":1}])"}});
    }
    // A record holding n cards of faction HaoXia (ids 1..n), each at star 1.
    static std::string HaoXiaCards(int n, const std::string& extra = "") {
        std::string s = R"({"Cards":{)";
        for (int i = 1; i <= n; ++i)
            s += (i > 1 ? "," : "") + ("\"" + std::to_string(i) + "\":{\"Tid\":" + std::to_string(i) + ",\"Star\":1}");
        // The extra text goes in after the Cards object, so it must begin with its own comma.
        return s + "}" + extra + "}";
    }
};

TEST_F(CardsWeaponsTest, CardLookupsAndUpdates) {
    auto& m = Mng();
    Login(R"({"Cards":{"1":{"Tid":1,"Star":2}}})");
    auto old = m.GetCard(1);
    auto other = std::make_shared<JsonCardModel>();
    other->Tid = 1;
    // AddCard does not replace a card that is already owned; UpdateCard is the one that replaces,
    // and it ignores a card that is not owned.
    m.AddCard(other);
    EXPECT_EQ(m.GetCard(1), old);
    m.AddCard(nullptr);
    auto fresh = std::make_shared<JsonCardModel>();
    fresh->Tid = 2;
    m.UpdateCard(fresh);
    EXPECT_FALSE(m.IsHaveCard(2));
    m.AddCard(fresh);
    EXPECT_TRUE(m.IsHaveCard(2));
    m.UpdateCard(other);
    EXPECT_EQ(m.GetCard(1), other);
    EXPECT_EQ(m.GetCards().size(), 2u);
}

TEST_F(CardsWeaponsTest, LockTableFrom45To50) {
    struct Row { int n; int q1, q2, q3; };
    // From the 46th card on, each further card adds one lock, handed to qualities 1, 2 and 3 in
    // turn. At 50 cards five locks are shared out as 2, 2 and 1.
    const Row rows[] = {{45, 0, 0, 0}, {46, 1, 0, 0}, {47, 1, 1, 0}, {48, 1, 1, 1}, {49, 2, 1, 1}, {50, 2, 2, 1}};
    for (const Row& r : rows) {
        Login(HaoXiaCards(r.n));
        auto& m = Mng();
        EXPECT_EQ(m.GetCardFactionNum(eCardFaction::HaoXia), r.n);
        EXPECT_EQ(m.GetCardLocksMax(eCardFaction::HaoXia, 1), r.q1) << r.n;
        EXPECT_EQ(m.GetCardLocksMax(eCardFaction::HaoXia, 2), r.q2) << r.n;
        EXPECT_EQ(m.GetCardLocksMax(eCardFaction::HaoXia, 3), r.q3) << r.n;
    }
}

TEST_F(CardsWeaponsTest, LockItemBonusesNeedFiftyCards) {
    const std::string item = R"(,"Items":{"6018":{"Tid":6018,"Num":1}})";
    Login(HaoXiaCards(49, item));
    EXPECT_EQ(Mng().GetCardLocksMax(eCardFaction::HaoXia, 2), 1);
    Login(HaoXiaCards(50, item));
    // The 50 cards give quality 2 two locks, and item 6018 adds a third. At 49 cards the same item
    // changes nothing.
    EXPECT_EQ(Mng().GetCardLocksMax(eCardFaction::HaoXia, 2), 3);
    // YouXia: cards 56..60 are YouXia; 45 more YouXia cards are not in the table, so build by hand.
    auto p = Player("{}");
    for (int i = 0; i < 50; ++i) {
        auto c = std::make_shared<JsonCardModel>();
        c->Tid = 56 + i % 5;
        c->Star = 1;
        p->Cards[1000 + i] = c;  // keyed apart, faction from the template of Tid
    }
    p->Items[6043] = std::make_shared<JsonItemModel>(6043, 1);
    Mng().Init(p);
    EXPECT_EQ(Mng().GetCardFactionNum(eCardFaction::YouXia), 50);
    // For quality 3 the 50 cards give one lock, and item 6043 adds one for YouXia.
    EXPECT_EQ(Mng().GetCardLocksMax(eCardFaction::YouXia, 3), 2);
}

TEST_F(CardsWeaponsTest, LockedCountsOnlyStarredCards) {
    auto p = Login(HaoXiaCards(46));
    auto& m = Mng();
    p->Cards[1]->Status = 1;  // quality 1
    p->Cards[4]->Status = 1;  // quality 1
    EXPECT_EQ(m.GetCardLocksCurrent(eCardFaction::HaoXia, 1), 1 - 2);  // not bounded below
    // Without a star card 4 leaves both sides of the sum: 45 cards allow no lock, and one locked
    // card remains, hence 0 - 1.
    p->Cards[4]->Star = 0;
    EXPECT_EQ(m.GetCardFactionNum(eCardFaction::HaoXia), 45);
    EXPECT_EQ(m.GetCardLocksCurrent(eCardFaction::HaoXia, 1), 0 - 1);
    EXPECT_EQ(m.GetCardLocksMax(eCardFaction::QiZong, 1), 0);
    EXPECT_EQ(m.GetCardLocksCurrent(eCardFaction::QiZong, 1), 0);
}

TEST_F(CardsWeaponsTest, SpareFragments) {
    auto& m = Mng();
    // Rows cost 5, 10 and 8 cards.
    Login(R"({"Cards":{"1":{"Tid":1,"Star":3},"2":{"Tid":2,"Star":2}},
              "Items":{"10001":{"Tid":10001,"Num":5},"10002":{"Tid":10002,"Num":5}},
              "Heroes":{"16":{"Tid":16,"Star":1}}})");
    // Card 1 has the top star and owes nothing, so all 5 are spare. Card 2 still needs the 8 of
    // the third row: 5 - 8 = -3. Card 3 is not owned and gives 0.
    EXPECT_EQ(m.CardItemIsEnough(1), 5);
    EXPECT_EQ(m.CardItemIsEnough(2), -3);
    EXPECT_EQ(m.CardItemIsEnough(3), 0);
    EXPECT_EQ(m.HeroItemIsEnough(4016), 0);
    // Hero 16 holds no fragments and has paid 10 of the 70, so 60 are missing. The argument is a
    // hero id, which is why 4016 above gives 0.
    EXPECT_EQ(m.HeroItemIsEnough(16), 10 - 70);
    EXPECT_EQ(m.HeroItemIsEnough(1), 0);
}

TEST_F(CardsWeaponsTest, PaymentChoices) {
    auto& m = Mng();
    Login(R"({"Cards":{"1":{"Tid":1,"Star":3},"2":{"Tid":2,"Star":2}},"Heroes":{"1":{"Tid":1,"Star":3}},
              "Items":{"10001":{"Tid":10001,"Num":7},"10002":{"Tid":10002,"Num":30},"4001":{"Tid":4001,"Num":80},
                       "8016":{"Tid":8016,"Num":3}}})");
    // Card 1: spare 7; card 2 (quality 2): spare 30 - 23 + 15 = 22.
    auto cards = m.GetItems(eThreeQuationType::Blue, true, 3, 0);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->Tid, 10001);
    // The entry is a new object carrying the amount asked for, 3 of the 7 spare, so the bag record
    // keeps its own count.
    EXPECT_EQ(cards[0]->Num, 3);
    EXPECT_NE(cards[0], m.GetItemById(10001));
    // The last argument leaves out one item id, and 10001 was the only candidate.
    EXPECT_TRUE(m.GetItems(eThreeQuationType::Blue, true, 3, 10001).empty());
    // Hero 1 (quality 2) spare 80 - 70 + 70 = 80; the awakening item never qualifies for a count of 1.
    auto heroes = m.GetItems(eThreeQuationType::Purple, false, 1, 0);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->Tid, 4001);
    EXPECT_TRUE(m.GetItems(eThreeQuationType::Orange, false, 1, 0).empty());
    EXPECT_EQ(m.GetItems(eThreeQuationType::Orange, false, 0, 0).size(), 1u);  // spare 0 will do for 0
}

TEST_F(CardsWeaponsTest, DonationLists) {
    auto& m = Mng();
    auto p = Login(R"({"Cards":{"1":{"Tid":1,"Star":1}},"Heroes":{"1":{"Tid":1,"Star":2},"16":{"Tid":16,"Star":4}},
              "Items":{"10001":{"Tid":10001,"Num":3},"10002":{"Tid":10002,"Num":20},"10059":{"Tid":10059,"Num":21},
                       "4001":{"Tid":4001,"Num":5},"4016":{"Tid":4016,"Num":5}}})");
    auto cards = m.GetDonateItems(eGoodType::CardItem, 3, 1);
    // For a card not owned, 20 fragments are held back: 10059 offers 21 - 20 = 1, while 10002 with
    // exactly 20 offers nothing and is left out.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0], m.GetItemById(10001));  // owned card: the bag record itself
    EXPECT_EQ(cards[1]->Tid, 10059);
    EXPECT_EQ(cards[1]->Num, 1);
    // The reduced amount sits in a copy; the bag still holds 21.
    EXPECT_EQ(p->Items[10059]->Num, 21);
    EXPECT_EQ(m.GetDonateItems(eGoodType::HeroItem, 4, 1).size(), 1u);
    EXPECT_TRUE(m.GetDonateItems(eGoodType::HeroItem, 5, 1).empty());  // special fragments need 5 stars
    m.HeroUpgradeStar(16, 5);
    EXPECT_EQ(m.GetDonateItems(eGoodType::HeroItem, 5, 1).size(), 1u);
    // Five fragments are held, below the minimum of 6 asked for here.
    EXPECT_TRUE(m.GetDonateItems(eGoodType::HeroItem, 4, 6).empty());
}

TEST_F(CardsWeaponsTest, Weapons) {
    auto& m = Mng();
    auto p = Login(R"({"Weapons":{"1":{"Tid":1,"Star":3,"Durability":5},"2":{"Tid":2,"Star":1,"Durability":0},
                                  "3":{"Tid":3,"Star":0,"Durability":9},"4":{"Tid":4,"Star":2,"Durability":1}},
              "Items":{"301":{"Tid":301,"Num":0},"302":{"Tid":302,"Num":50}}})");
    EXPECT_EQ(m.GetWeapon(9), nullptr);
    // Changing the cooldown of a weapon that is not owned does nothing.
    m.ChangeWeaponCd(9, 3, true);
    // Weapon 3 has star 0 and does not count as owned. Equipping also needs durability above 0,
    // which rules out weapon 2 and leaves 1 and 4.
    EXPECT_EQ(m.GetWeaponCount(), 3);
    EXPECT_EQ(m.GetAllCanEquipWeapon(nullptr).size(), 2u);
    std::vector<int> skip{4};
    EXPECT_EQ(m.GetAllCanEquipWeapon(&skip).size(), 1u);
    // Weapon ids are taken from the fragment items in the bag, 301 and 302, and an item counts
    // even when its number is 0.
    EXPECT_EQ(m.GetAllWeaponItemId(), (std::vector<int>{1, 2}));
    m.ChangeWeaponCd(1, 3, true);
    // The cooldown stops at 0: after 3, a change of -5 leaves 0 rather than -2.
    m.ChangeWeaponCd(1, -5, false);
    EXPECT_EQ(m.GetWeapon(1)->curCdCool, 0);
    m.ChangeWeaponCd(1, 4, false);
    auto held = m.GetWeapon(1);
    auto update = std::make_shared<JsonWeaponModel>();
    update->Tid = 1;
    update->Star = 4;
    update->Durability = -2;
    // An owned weapon is updated in place, so pointers taken earlier stay current. Durability
    // below 0 becomes 0, and the running cooldown of 4 survives because it is not taken from the
    // update.
    m.SetWeapon(update);
    EXPECT_EQ(held->Star, 4);
    EXPECT_EQ(held->Durability, 0);
    EXPECT_EQ(held->curCdCool, 4);
    EXPECT_EQ(m.GetWeapon(1), held);
    auto added = std::make_shared<JsonWeaponModel>();
    added->Tid = 7;
    // A weapon with a new Tid is stored as the very object passed in.
    m.SetWeapon(added);
    EXPECT_EQ(p->Weapons[7], added);
    EXPECT_TRUE(m.IsWeaponMaxStar(1));   // at the highest row with nothing held
    EXPECT_TRUE(m.IsWeaponMaxStar(2));   // 50 held cover 20 + 30
    EXPECT_FALSE(m.IsWeaponMaxStar(4));  // 0 held, 30 to go
    EXPECT_FALSE(m.IsWeaponMaxStar(9));
}

TEST_F(CardsWeaponsTest, RunesAndStones) {
    auto& m = Mng();
    auto p = Login("{}");
    auto rune = std::make_shared<RuneModel>();
    rune->id = 5;
    m.UpdateRune(rune);
    EXPECT_EQ(m.GetRuneById(5), rune);
    // The overload that takes a map replaces the whole set, so an empty map removes rune 5.
    m.UpdateRune(IdMap<RuneModel>{});
    EXPECT_EQ(m.GetRuneById(5), nullptr);
    auto stone = std::make_shared<RuneReformStoneModel>();
    stone->Id = 3;
    m.UpdateRuneReformStoneModel(stone);
    EXPECT_EQ(p->RuneReformStones.size(), 1u);
    auto other = std::make_shared<RuneReformStoneModel>();
    other->Id = 4;
    // Removal goes by Id: stone 4 was never added, so stone 3 stays.
    m.RemoveRuneReformStoneModel(other);
    EXPECT_EQ(p->RuneReformStones.size(), 1u);
    m.RemoveRuneReformStoneModel(stone);
    EXPECT_TRUE(p->RuneReformStones.empty());
}

}  // namespace
}  // namespace Velmora::Test
