/*
 * Exercises the card record: how its Tid and Status choose the template rows, and how type, cost,
 * effects, damage and texts follow from them. Cards are built in code or read from JSON, then
 * queried against a small set of rows loaded for the test. Rows once looked up stay with the card,
 * so changing its Tid calls for ResetTpl before the next query. Battle state reaches the card
 * through hooks, which the first fixture ties to its own fields and single tests replace. A second
 * fixture at the end loads its own row to check how description placeholders are filled.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/JsonRecord.h"
#include "player/CardServices.h"
#include "player/JsonCardModel.h"

namespace Velmora::Test {
namespace {

// A side handle for the hooks; never dereferenced.
BattleActorCtr* Side(int& token) { return reinterpret_cast<BattleActorCtr*>(&token); }

class JsonCardModelTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Tests replace hooks such as LeftHaveSkill, so the card services are reset before this
        // test's own hooks go in.
        ResetCardServices();
        // Card 20001 is the alternate row of card 1, at Tid + 20000. Cards 2, 3 and 6 have no
        // GeneralCard row, so they stand for cards without effects. The UpgradeStar ids are the
        // star to be reached, and card is the number of fragments it takes.
        Load({{eTplType::CardInfo, R"([
                 {"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2,"mp":0,"desc":"d1"},
                 {"id":2,"name":"c2","type":1,"subType":12,"faction":101,"quality":2,"ap":1},
                 {"id":3,"name":"c3","alias":"a3","type":2,"subType":21,"faction":103,"quality":3,"ap":1},
                 {"id":5,"name":"c5","type":2,"subType":21,"faction":104,"quality":2,"mp":6},
                 {"id":6,"name":"c6","type":5,"subType":10,"faction":100,"quality":1,"ap":1},
                 {"id":7,"name":"c7","type":1,"subType":13,"faction":102,"quality":1,"ap":1},
                 {"id":20001,"name":"c1b","type":1,"subType":14,"faction":101,"quality":1,"ap":3}])"},
              {eTplType::GeneralCard, R"([
                 {"id":1,"effect1":16,"target1":2,"num1":6,"effect2":7,"target2":1,"num2":5},
                 {"id":5,"effect1":7,"target1":1,"num1":4},
                 {"id":7,"effect1":26,"target1":1,"effect2":16,"target2":2,"num2":3},
                 {"id":20001,"effect1":17,"target1":2,"num1":9}])"},
              {eTplType::UpgradeStar, R"([{"id":2,"star":2,"card":10},{"id":3,"star":3,"card":20}])"}});
        // Sides are compared by address. Any side other than mpToken, null included, counts as
        // paying in AP.
        TplHooks().IsMpSide = [this](const BattleActorCtr* s) { return s == Side(mpToken); };
        // The buff applies to both sides at once, but not when there is no side.
        CardHooks().HaveBuff = [this](BattleActorCtr* s, int id) { return id == 34 && buff34 && s != nullptr; };
    }

    static JsonCardModel Card(int tid, int star = 1) {
        JsonCardModel c;
        c.Tid = tid;
        c.Star = star;
        return c;
    }

    // The addresses of these two ints stand for the sides; their values do not matter.
    int apToken = 0;
    int mpToken = 0;
    bool buff34 = false;
};

TEST_F(JsonCardModelTest, ReadsTheServerRecordKeys) {
    JsonCardModel c;
    ASSERT_TRUE(Json::ReadRecordText(
        R"({"Tid":3,"Star":2,"Status":2,"YinYang":1,"isPlaying":true,"AwakenLv":4,"FreePlayDaoJianCount":2,
            "extraBaseValue":5,"NotWuXie":true,"dicEffectTypeTo":{"0":1,"3":7}})",
        c));
    EXPECT_EQ(c.Tid, 3);
    EXPECT_EQ(c.Star, 2);
    EXPECT_EQ(c.Status, 2);
    EXPECT_EQ(c.YinYang, 1);
    EXPECT_TRUE(c.isPlaying);
    EXPECT_EQ(c.AwakenLv, 4);
    EXPECT_EQ(c.FreePlayDaoJianCount, 2);
    EXPECT_EQ(c.extraBaseValue, 5);
    EXPECT_TRUE(c.NotWuXie);
    EXPECT_EQ(c.dicEffectTypeTo, (std::map<int, int>{{0, 1}, {3, 7}}));
    JsonCardModel bad;
    Engine::LogCapture log;
    // The key "x" is no integer. It is skipped and the rest of the map is still read, so 3
    // arrives.
    Json::ReadRecordText(R"({"Tid":3,"dicEffectTypeTo":{"x":1,"3":7}})", bad);
    EXPECT_EQ(bad.dicEffectTypeTo, (std::map<int, int>{{3, 7}}));  // no key 0
}

TEST_F(JsonCardModelTest, AlternateStatusReadsTheShiftedRows) {
    JsonCardModel c = Card(1);
    EXPECT_EQ(c.GetSubType(), 11);
    c.SetStatus(2);
    // The card keeps its own Tid in the alternate status. The shift applies to the row lookup
    // alone, which reads 1 + 20000 = 20001, and that row has one effect instead of two.
    EXPECT_EQ(c.GetTid(), 1);
    EXPECT_EQ(c.GetYingYangTid(), 20001);
    EXPECT_EQ(c.GetSubType(), 14);
    ASSERT_EQ(c.GetEffectCount(), 1);
    EXPECT_EQ(c.GetPowerByIndex(0)->EffectType, 17);
    c.SetStatus(1);  // sealed reads the normal rows once they are looked up again
    c.SetStatus(0);
    EXPECT_EQ(c.GetYingYangTid(), 1);
    EXPECT_EQ(c.GetEffectCount(), 2);
    EXPECT_EQ(Card(0).GetCardType(), 0);  // empty template
    EXPECT_EQ(Card(0).GetYingYangTid(), 0);
    EXPECT_EQ(Card(-3).Tpl(), nullptr);
    EXPECT_EQ(Card(99).GetDefaultDesc(), "");
    // An alias, where the row has one, takes the place of the name.
    EXPECT_EQ(Card(3).GetName(), "a3");
}

TEST_F(JsonCardModelTest, RunStatusNeverSealsAndSmallHelpers) {
    JsonCardModel c = Card(1);
    // Status 1 is sealed; this setter turns it into 0 and lets 2 through.
    c.SetDreamCardStatus(1);
    EXPECT_EQ(c.Status, 0);
    c.SetDreamCardStatus(2);
    EXPECT_EQ(c.Status, 2);
    EXPECT_EQ(JsonCardModel::GetUseChange(5, 1, 2.1f), 3);
    EXPECT_EQ(JsonCardModel::GetUseChange(5, 2, 2.1f), 5);
    EXPECT_EQ(Card(1, 2).NextStar(), 3);
    EXPECT_EQ(Card(1, 3).NextStar(), 3);
}

TEST_F(JsonCardModelTest, StarAndAwakeningAreCapped) {
    JsonCardModel c = Card(1);
    // Stars stop at 3 and the awakening level at 4.
    c.SetStarAndAwakenLv(5, 9);
    EXPECT_EQ(c.Star, 3);
    EXPECT_EQ(c.AwakenLv, 4);
    // A level of -1 leaves the awakening level as it was, while the star is still set.
    c.SetStarAndAwakenLv(2, -1);
    EXPECT_EQ(c.Star, 2);
    EXPECT_EQ(c.AwakenLv, 4);
}

TEST_F(JsonCardModelTest, SwitchStatusWithAndWithoutAFreeLock) {
    std::vector<std::string> shown;
    CardHooks().ShowCheckBoxInfo = [&](int kind, const std::string& msg, const std::string& button) {
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(button, "确定");
        shown.push_back(msg);
    };
    Login("{}");  // no locks at all
    JsonCardModel plain = Card(1);
    // Without a free lock a plain card cannot be sealed and has no alternate side, so it stays at
    // 0 and shows no message.
    EXPECT_EQ(plain.SwitchStatus(), 0);
    EXPECT_TRUE(shown.empty());
    JsonCardModel yy = Card(1);
    yy.YinYang = 1;
    // A card with a yin-yang side would be sealed next; lacking a lock it skips 1, goes to 2 and
    // tells the player.
    EXPECT_EQ(yy.SwitchStatus(), 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "封印锁数量不足，仅切换阴阳状态");
    // The status is set by hand before each call, so these checks do not depend on whether
    // SwitchStatus stores its result.
    yy.Status = 2;
    EXPECT_EQ(yy.SwitchStatus(), 0);
    EXPECT_EQ(shown.size(), 1u);
    yy.Status = 1;
    EXPECT_EQ(yy.SwitchStatus(), 2);  // 1 -> 2 needs no lock
}

TEST_F(JsonCardModelTest, CostConversionsBetweenApAndMp) {
    JsonCardModel ap = Card(1);  // AP 2
    JsonCardModel qz = Card(5);  // QiZong, Mp 6
    BattleActorCtr* apSide = Side(apToken);
    BattleActorCtr* mpSide = Side(mpToken);
    EXPECT_EQ(ap.GetUseValueHaveActor(apSide, false), 2);
    // One AP is worth 4 Mp: 2 AP cost 8 Mp. The other way, 6 Mp make 1.5 AP, cut to 1.
    EXPECT_EQ(ap.GetUseValueHaveActor(mpSide, false), 8);
    EXPECT_EQ(qz.GetUseValueHaveActor(apSide, false), 1);
    EXPECT_EQ(qz.GetUseValueHaveActor(mpSide, false), 6);
    // Without a side, the second argument decides whether the cost is given in Mp.
    EXPECT_EQ(ap.GetUseValueHaveActor(nullptr, true), 8);
    EXPECT_EQ(qz.GetUseValueHaveActor(nullptr, false), 1);
    buff34 = true;
    // The buff adds one AP, or 4 Mp on a side that pays in Mp: 2 + 1 = 3, (2 + 1) * 4 = 12 and 6 +
    // 4 = 10. Those 10 Mp make 2.5 AP, cut to 2.
    EXPECT_EQ(ap.GetUseValueHaveActor(apSide, false), 3);
    EXPECT_EQ(ap.GetUseValueHaveActor(mpSide, false), 12);
    EXPECT_EQ(qz.GetUseValueHaveActor(mpSide, false), 10);
    EXPECT_EQ(qz.GetUseValueHaveActor(apSide, false), 2);
    EXPECT_EQ(qz.GetUseValueHaveActor(nullptr, true), 6);  // no side, no buff
}

TEST_F(JsonCardModelTest, SummonCostWithSkill1161NeverGoesNegative) {
    CardHooks().LeftHaveSkill = [](int id) { return id == 1161; };
    // Card 6 is a summon that costs 1 AP, and the skill brings it down to 0.
    EXPECT_EQ(Card(6).GetStarUseValue(eCardUseType::Ap, 1, false, 0), 0);
    EXPECT_EQ(Card(1).GetStarUseValue(eCardUseType::Ap, 1, false, 0), 2);  // not a summon
    EXPECT_EQ(Card(1).GetStarUseValue(eCardUseType::None, 1, false, 0), 0);
}

TEST_F(JsonCardModelTest, BelongTypeAndTheAllTypeKeyword) {
    JsonCardModel c = Card(1);
    // One number can name a type (1), a sub-type (11) or a faction (101), and a card answers for
    // all three. 0 fits any card, even one without a template.
    for (int t : {0, 1, 11, 101}) EXPECT_TRUE(c.IsBelongType(t)) << t;
    for (int t : {2, 12, 102}) EXPECT_FALSE(c.IsBelongType(t)) << t;
    // Effect 26 makes the card belong to every type asked for here, while isOriginalTypeBelong
    // still goes by its template row.
    JsonCardModel all = Card(7);  // carries effect 26
    for (int t : {11, 2, 101}) {
        EXPECT_TRUE(all.IsBelongType(t)) << t;
        EXPECT_FALSE(all.isOriginalTypeBelong(t)) << t;
    }
    for (int t : {0, 1, 13, 102}) EXPECT_TRUE(all.isOriginalTypeBelong(t)) << t;
    EXPECT_TRUE(Card(99).IsBelongType(0));
    // Cards 1 and 2 share faction 101 but differ in sub-type, 11 against 12.
    EXPECT_TRUE(Card(2).SameFacType(c));
    EXPECT_FALSE(Card(2).SameSubType(c));
    EXPECT_TRUE(Card(5).IsQiZong());
    EXPECT_FALSE(c.IsQiZong());
    EXPECT_TRUE(c.UseNowEnter());
}

TEST_F(JsonCardModelTest, PriceAndExtraBaseDamage) {
    EXPECT_EQ(Card(3, 2).GetPrice(), 100);
    EXPECT_EQ(Card(1, 1).GetPrice(), 30);
    JsonCardModel c = Card(1);
    c.extraBaseValue = 5;
    // The stored extra goes to effects 16 and 28 but not to 7. Card 3 gets nothing from it even
    // for effect 16.
    EXPECT_EQ(c.GetExtraBaseValue(7), 0);
    EXPECT_EQ(c.GetExtraBaseValue(16), 5);
    EXPECT_EQ(c.GetExtraBaseValue(28), 5);
    JsonCardModel other = Card(3);
    other.extraBaseValue = 5;
    EXPECT_EQ(other.GetExtraBaseValue(16), 0);
    // The rune word value is a float and is cut to a whole number: 2.9 counts as 2. It adds to the
    // stored extra, so 4 + 2 = 6 below.
    CardHooks().getRuneWordValue1 = [](int id) { return id == 89 ? 2.9f : 0.0f; };
    JsonCardModel two = Card(2);
    EXPECT_EQ(two.GetExtraBaseValue(16), 2);
    two.extraBaseValue = 4;
    EXPECT_EQ(two.GetExtraBaseValue(17), 6);
    EXPECT_EQ(two.GetExtraBaseValue(5), 0);
}

TEST_F(JsonCardModelTest, PowerQueries) {
    JsonCardModel c = Card(1);
    ASSERT_EQ(c.GetEffectCount(), 2);
    EXPECT_EQ(c.GetEffect(1)->EffectType, 7);
    // Indices start at 0, so 2 is the first one past the two effects and gives null.
    EXPECT_EQ(c.GetEffect(2), nullptr);
    EXPECT_EQ(c.GetBattleEffect(7)->NowEffectValue, 5.0f);
    EXPECT_TRUE(c.HaveBattleEffect(16));
    EXPECT_FALSE(c.HaveBattleEffect(eCardSpecialPower::HuaXing));
    // Asked with a trigger, the same method name returns the indices of the matching effects
    // instead of a yes or no.
    EXPECT_EQ(c.HaveBattleEffect(eTriggerCondition::Now), (std::vector<int>{0, 1}));
    EXPECT_EQ(c.GetBattleEffectes(eTriggerCondition::Chase).size(), 0u);
    EXPECT_TRUE(c.HaveSpeicalEffect(eTriggerCondition::Now));
    EXPECT_TRUE(c.HaveNumType(0));
    EXPECT_TRUE(c.HaveDamage());
    EXPECT_TRUE(c.ToOtherDamge());
    EXPECT_FALSE(c.HaveBingFeng());
    JsonCardModel none = Card(2);  // no card-effect row
    // Without a row the list is null rather than empty, and the queries that follow have to cope
    // with that.
    EXPECT_EQ(none.GetPowers(), nullptr);
    EXPECT_FALSE(none.HaveDamage());
    EXPECT_FALSE(none.HaveBingFeng());
    EXPECT_EQ(none.GetEffectCount(), 0);
}

TEST_F(JsonCardModelTest, TypeAndDamageFollowTheRowsAndTheList) {
    // The type is kept with the row, and the damage flag and effect numbers with the list: all must answer
    // as the row and the list do, for a copy too, and again after the rows are looked up anew.
    struct Case {
        int tid;
        int status;
        int type;
        bool damage;
    };
    // Damage here comes with effect 16 or 17, not with the card type: cards 1 and 2 are both of
    // type 1, but 2 has no effects. Card 5 has a list without a damage effect. The last three
    // cases find no template.
    const Case cases[] = {{1, 0, 1, true},  {5, 0, 2, false}, {7, 0, 1, true},  {2, 0, 1, false}, {6, 0, 5, false},
                          {1, 2, 1, true},  {0, 0, 0, false}, {99, 0, 0, false}, {-3, 0, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "tid " << k.tid << " status " << k.status);
        JsonCardModel c = Card(k.tid);
        c.SetStatus(k.status);
        EXPECT_EQ(c.GetCardType(), k.type);
        EXPECT_EQ(c.HaveDamage(), k.damage);
        // GetHaveDamage works the answer out from the list, which checks the flag kept with the
        // card.
        EXPECT_EQ(c.HaveDamage(), BattleEffectModel::GetHaveDamage(c.GetPowers().get()));
        EXPECT_EQ(c.ToOtherDamge(), k.damage);
        EXPECT_EQ(c.UseNowEnter(), k.type != static_cast<int>(eCardType::ZhenFa));
        // Both lookups must give the very same object. Effect 200 is in none of the lists, so it
        // compares null with null.
        for (int effect : {7, 16, 17, 26, 200}) EXPECT_EQ(c.BattleEffectRef(effect), c.GetBattleEffect(effect).get());
        // The copy is taken after the queries, so it starts out with answers already kept.
        const JsonCardModel copy = c;
        EXPECT_EQ(copy.GetCardType(), k.type);
        EXPECT_EQ(copy.HaveDamage(), k.damage);
    }
    JsonCardModel c = Card(1);
    ASSERT_EQ(c.GetCardType(), 1);
    ASSERT_TRUE(c.HaveDamage());
    // Writing Tid directly leaves the kept rows alone; without ResetTpl the card would go on
    // answering as card 1.
    c.Tid = 6;
    c.ResetTpl();
    EXPECT_EQ(c.GetCardType(), 5);
    EXPECT_FALSE(c.HaveDamage());
    // Assigning another card must also replace the type kept from card 6.
    c = Card(5);
    EXPECT_EQ(c.GetCardType(), 2);
    c.Tid = 7;
    c.ResetTpl();
    EXPECT_EQ(c.GetCardType(), 1);
    EXPECT_TRUE(c.HaveDamage());
}

TEST_F(JsonCardModelTest, PowerByIndexOutOfRangeLogsAndGivesNothing) {
    JsonCardModel c = Card(1);
    Engine::LogCapture log;
    // Index 1 is the last valid one and must not log; 2 is the first past the end.
    EXPECT_NE(c.GetPowerByIndex(1), nullptr);
    EXPECT_FALSE(log.Contains("索引太大？"));
    EXPECT_EQ(c.GetPowerByIndex(2), nullptr);
    EXPECT_TRUE(log.Contains("索引太大？"));
    EXPECT_EQ(c.GetPowerByIndex(-1), nullptr);
}

TEST_F(JsonCardModelTest, SavedRemapKeyThatIsNoIntegerIsSkippedWithALogLine) {
    JsonCardModel c = Card(1);
    // "4b" begins with a digit but is rejected as a whole instead of being read as 4. The empty
    // key is skipped too.
    const std::map<std::string, int> saved{{"3", 7}, {"x", 1}, {"", 2}, {"4b", 5}};
    Engine::LogCapture log;
    c.OpEffectTypes(&saved);
    EXPECT_EQ(c.dicEffectTypeTo, (std::map<int, int>{{3, 7}}));  // no key 0
    EXPECT_TRUE(log.Contains("\"x\""));
    EXPECT_TRUE(log.Contains("\"4b\""));
    // The cast picks the overload, as a bare nullptr would fit both map types. A null map changes
    // nothing.
    c.OpEffectTypes(static_cast<const std::map<std::string, int>*>(nullptr));
    const std::map<int, int> other{{0, 1}};
    c.OpEffectTypes(&other);
    // A second call adds to the remaps already there: 3 to 7 stays beside the new 0 to 1.
    EXPECT_EQ(c.dicEffectTypeTo, (std::map<int, int>{{0, 1}, {3, 7}}));
}

TEST_F(JsonCardModelTest, UpgradeStarTextsAndFragments) {
    JsonCardModel c = Card(1, 2);
    // The first call raises star 2 to 3, the top. The second changes nothing and returns the text
    // for a full card.
    EXPECT_EQ(c.UpgradeStar(), "修炼武学: <color=#59E800FF>c1</color>成功");
    EXPECT_EQ(c.Star, 3);
    EXPECT_EQ(c.UpgradeStar(), "卡牌<color=#BC0303FF>满级</color>,无法升级");
    EXPECT_EQ(c.Star, 3);
    // The fragments of a card are the item with id 10000 + Tid, so 10001 belongs to card 1. Card 2
    // has none in the bag and counts 0.
    Login(R"({"Items":{"10001":{"Tid":10001,"Num":10}}})");
    JsonCardModel one = Card(1, 1);
    EXPECT_EQ(one.GetItemNum(), 10);
    EXPECT_TRUE(one.CanUpgradeStar());  // 10 of the 10 needed for star 2
    one.Star = 2;
    EXPECT_FALSE(one.CanUpgradeStar());  // 20 needed for star 3
    EXPECT_EQ(Card(2).GetItemNum(), 0);
}

TEST_F(JsonCardModelTest, CardTypeNames) {
    EXPECT_EQ(JsonCardModel::GetCardTypeDesc(1), "外功牌");
    EXPECT_EQ(JsonCardModel::GetCardTypeDesc(11), "刀剑牌");
    EXPECT_EQ(JsonCardModel::GetCardTypeDesc(104), "气宗牌");
    // A number that is no type, sub-type or faction falls back to the bare word for card.
    EXPECT_EQ(JsonCardModel::GetCardTypeDesc(50), "牌");
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

class JsonCardDescTest : public PlayerFixture {};

TEST_F(JsonCardDescTest, SpecialDescFillsTheFirstThreePowers) {
    // The text mixes single and double brackets, a line break sign and a fourth number, so one
    // string covers each way a placeholder can end.
    Load({{eTplType::CardInfo,
           R"([{"id":1,"name":"c","type":1,"desc":"[target1]造成[[num1]]点伤害$[numTarget2][num2][num3][num4]"}])"}});
    JsonCardModel c;
    c.Tid = 1;
    std::vector<PowerDescTexts> deals(4);
    deals[0].target = "敌方";
    deals[0].num = "6";
    deals[1].num = "3";  // no number-target text: the placeholder stays
    deals[2].num = "9";
    deals[3].num = "1";  // a fourth object fills nothing
    // Filling happens first and turns [[num1]] into [6]; brackets still left after that become
    // colour tags. So 6 is coloured, 3 and 9 are plain, and the unfilled numTarget2 and num4 show
    // their own names in colour. The $ sign becomes the small-size line break.
    EXPECT_EQ(c.GetSpecialDesc(deals),
              "敌方造成<color=#d38058FF>6</color>点伤害<size=10>\r\n\r\n</size>"
              "<color=#d38058FF>numTarget2</color>3" "9<color=#d38058FF>num4</color>");
    JsonCardModel none;
    none.Tid = 5;
    // A card without a template row gives an empty text, and an empty list of powers is accepted.
    EXPECT_EQ(none.GetSpecialDesc({}), "");
}

}  // namespace
}  // namespace Velmora::Test
