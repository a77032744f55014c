/*
 * Checks the number a damage power works out and what a dealt hit leaves behind. The fixture
 * installs a BonusFlow whose fields stand for the battle's bonuses, and Damage() builds a fresh
 * power and returns its number without dealing it. Most tests set one source of change, such as a
 * buff, suit, skill or scale, and compare a hit of 10 before and after. The last two call Deal
 * instead and read hp and the result model.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "EffectTestKit.h"
#include "battle/effects/DealCardPowerHurt.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

// Answers the questions a damage power asks the battle. The starting values add nothing to a hit,
// so each test sets just the field it is about.
class BonusFlow : public IEffectBattleFlow {
public:
    float bonus = 0.0f;
    bool keywordDouble = false;
    std::vector<std::shared_ptr<JsonCardModel>> runCards;
    float GetDamageBonusScale() const override { return bonus; }
    bool HaveDouble(JsonCardModel&, BattleActorCtr&) const override { return keywordDouble; }
    float scale = 0.0f;
    // Mutable because DamageScale is const in the interface but has to count its calls.
    mutable int scaleAsks = 0;
    float DamageScale(JsonCardModel&, BattleActorCtr&) const override {
        ++scaleAsks;
        return scale;
    }
    std::vector<std::shared_ptr<JsonCardModel>> GetRunCards() const override { return runCards; }
};

// A side whose suits are set by the test, for bonuses that depend on HaveSuit.
class SuitSide : public TestSide {
public:
    std::set<int> suits;
    bool HaveSuit(int suit) override { return suits.count(suit) > 0; }
};

class DamageEffectTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        flow = std::make_shared<BonusFlow>();
        SetEffectBattleFlow(flow);
        card = std::make_shared<CardModel>(1);
    }
    // The damage a power of number n on a card deals against the opponent, before its intake.
    int Damage(int n, DealPowerResultModel* result = nullptr, eActorType at = eActorType::Other) {
        auto& rec = Record(0, static_cast<float>(n));
        rec.SetOpActor(at);
        // A new power for each call, so only the buffs, the flow and the passed result carry
        // anything from one hit to the next.
        DealCardPower16 e;
        e.SetReturnResoultModel(result);
        e.Init(card.get(), &rec, player);
        return e.CalculDamage(eHurtType::Normal, false, at);
    }
    std::shared_ptr<BonusFlow> flow;
    std::shared_ptr<CardModel> card;
};

TEST_F(DamageEffectTest, FactoryMakesTheDamageClasses) {
    for (int n : {16, 17, 18, 19, 20, 59})
        EXPECT_NE(dynamic_cast<DealCardPowerHurt*>(DealCardPowerFactroy::GetDeal(n).get()), nullptr) << n;
    EXPECT_EQ(DealCardPower18().GetBaseHurtType(), eHurtType::Ice);
    EXPECT_EQ(DealCardPower17().GetBaseHurtType(), eHurtType::Fire);
}

// The result model stands for one action. The first hit reads the buff in mode 1 and uses it;
// later hits with the same result read it in mode 2 but are still doubled.
TEST_F(DamageEffectTest, DoubleDamageBuffOncePerAction) {
    MakeBattle(1);
    auto twice = Give(player, 3, TplBuff::DoublePlaye, 1, 1.0f);
    DealPowerResultModel result(player);
    EXPECT_EQ(Damage(10, &result), 20);
    EXPECT_EQ(twice->modes.back(), 1);
    EXPECT_EQ(Damage(10, &result), 20);  // a later power of the same action previews
    EXPECT_EQ(twice->modes.back(), 2);
    // Aimed at the acting side the buff is not read, but the action already used it.
    EXPECT_EQ(Damage(10, &result, eActorType::Self), 20);

    player->Model()->addSkillInfo(1291);
    // A new result is a new action, so the buff is open to use again. With skill 1291 the hit
    // becomes 25 instead of 20.
    DealPowerResultModel other(player);
    EXPECT_EQ(Damage(10, &other), 25);
}

TEST_F(DamageEffectTest, BonusThenFrost) {
    MakeBattle(1);
    flow->bonus = 0.3f;
    // 10 + 10 x 0.3 = 13. Frost of 0.5 then halves it to 6.5, cut to 6; without the bonus, 7
    // becomes 3.5 and gives 3.
    EXPECT_EQ(Damage(10), 13);
    Give(player, TplBuff::iceType, TplBuff::Ice, 1, 0.5f);
    EXPECT_EQ(Damage(10), 6);
    flow->bonus = 0.0f;
    EXPECT_EQ(Damage(7), 3);
}

TEST_F(DamageEffectTest, StunnedOpponentAndKeywordDouble) {
    MakeBattle(1);
    Give(enemy[0], TplBuff::GuZhang, 3300, 1, 0.0f);
    EXPECT_EQ(Damage(10), 20);
    flow->keywordDouble = true;
    // The two doublings add up and don't multiply: 10 for the hit, 10 for the stun and 10 for the
    // keyword make 30, not 40.
    EXPECT_EQ(Damage(10), 30);
    // Only a hit on the opponent gains from its stun.
    EXPECT_EQ(Damage(10, nullptr, eActorType::Self), 20);
}

TEST_F(DamageEffectTest, HiddenWeaponSuitCountsTheRunsHiddenWeapons) {
    LoadTplKinds({{eTplType::CardInfo, R"([
        {"id":1,"name":"blade","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
        {"id":14,"name":"dart","type":1,"subType":14,"faction":102,"quality":1,"ap":1}])"}},
                 factory_);
    auto& mng = DreamBattleMng::Instance();
    auto* go = Engine::GameObject::Create("ActorCtr_left");
    // The sides are wired by hand because the player must be a SuitSide to report suit 81.
    auto* side = go->AddComponent<SuitSide>();
    side->user = true;
    side->Init(MakeModel(), eActorIndex::None);
    side->suits = {81};
    mng.SetLeft(side);
    player = side;
    TestSide* e = MakeSide(false);
    enemy.push_back(e);
    mng.Right().push_back(SideRef(e));
    mng.SetCtrSelect(e);
    mng.IsBattling = true;
    for (int i = 0; i < 4; ++i) flow->runCards.push_back(std::make_shared<CardModel>(14));
    flow->runCards.push_back(std::make_shared<CardModel>(1));
    card = std::make_shared<CardModel>(14);
    // The four cards of subType 14 raise the hit from 10 to 14, and the blade in the run adds
    // nothing.
    EXPECT_EQ(Damage(10), 14);
}

// The fist bonus is read for fist cards only, and a side without it (or without any buff) adds nothing.
TEST_F(DamageEffectTest, FistBonusOnlyForFistCards) {
    LoadTplKinds({{eTplType::CardInfo, R"([
        {"id":1,"name":"blade","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
        {"id":12,"name":"fist","type":1,"subType":12,"faction":101,"quality":1,"ap":1}])"}},
                 factory_);
    MakeBattle(1);
    const auto blade = std::make_shared<CardModel>(1), fist = std::make_shared<CardModel>(12);
    std::shared_ptr<FakeBuff> bonus;
    struct Row {
        const char* held;
        std::shared_ptr<CardModel> card;
        int damage;
        bool read;
    };
    // The order matters: one battle serves all rows and buffs are never taken off, so the rows
    // without a buff must come first.
    const Row rows[] = {
        {"none", fist, 10, false},    {"none", blade, 10, false},  {"other", fist, 10, false},
        {"other", blade, 10, false},  {"bonus", fist, 15, true},   {"bonus", blade, 10, false},
    };
    for (const Row& r : rows) {
        // Gives the buff only once, although two rows ask for it.
        if (std::string(r.held) == "other" && player->GetBuffStack(99) == 0) Give(player, 99, 9900, 1, 0.5f);
        if (std::string(r.held) == "bonus" && !bonus) bonus = Give(player, TplBuff::QuanFaJingTongType, 3200, 1, 0.5f);
        // The count before the hit, so a reading made by an earlier row isn't taken for this one.
        const size_t reads = bonus ? bonus->modes.size() : 0;
        card = r.card;
        EXPECT_EQ(Damage(10), r.damage) << r.held << " " << r.card->Tid;
        EXPECT_EQ(bonus ? bonus->modes.size() > reads : false, r.read) << r.held << " " << r.card->Tid;
        if (r.read) {
            EXPECT_EQ(bonus->modes.back(), 1);
        }
    }
}

// The card's damage scale adds the floor of scale x number: nothing for a zero of either sign or a scale that
// is not a number, and the scale is asked once a hit in every case.
TEST_F(DamageEffectTest, DamageScaleAddsItsFloorAndIsAskedEveryHit) {
    MakeBattle(1);
    const struct Row {
        float scale;
        int number, damage;
    } rows[] = {
        {0.0f, 10, 10}, {-0.0f, 10, 10}, {0.5f, 10, 15}, {0.25f, 7, 8},
        {-0.5f, 7, 3},  {std::numeric_limits<float>::quiet_NaN(), 10, 10}, {1e-9f, 10, 10}, {-1e-9f, 10, 9},
    };
    for (const Row& r : rows) {
        flow->scale = r.scale;
        const int asks = flow->scaleAsks;
        EXPECT_EQ(Damage(r.number), r.damage) << r.scale << " x " << r.number;
        EXPECT_EQ(flow->scaleAsks, asks + 1) << r.scale;
    }
}

TEST_F(DamageEffectTest, CardTenGrowsWithTheScaleOfSkill4044) {
    LoadTplKinds({{eTplType::CardInfo, R"([{"id":10,"name":"ten","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                  {eTplType::Skill, R"([{"id":4044,"hero":"x","cd":[0],"cardId":4044,"skillType":3}])"},
                  {eTplType::GeneralCard, R"([{"id":4044,"timing":0,"effect1":4,"num1":0.5}])"}},
                 factory_);
    MakeBattle(1);
    card = std::make_shared<CardModel>(10);
    EXPECT_EQ(Damage(10), 10);
    player->Model()->addSkillInfo(4044);
    // Confirms that the scale came through from num1 first, so a wrong damage below points to the
    // hit and not to the templates. The hit is then 10 + 10 x 0.5 = 15.
    ASSERT_FLOAT_EQ(player->Model()->GetSkillInfo(4044)->GetScale(), 0.5f);
    EXPECT_EQ(Damage(10), 15);
}

TEST_F(DamageEffectTest, FollowUpHitPassesTheHpLostToTheRightNeighbour) {
    MakeBattle(2);
    const int hp = enemy[1]->GetCurHp();
    DealPowerResultModel result(player);
    // The 9 comes from the hp loss already in the result; the record's own number is 0.
    result.OpInfo(eActorType::Other, eBattleResoultType::Hp, -9);
    auto& rec = Record(0, 0.0f);
    rec.SetOpActor(eActorType::Other);
    DealCardPower59 e;
    e.Deal(player, card.get(), &rec, &result);
    EXPECT_EQ(enemy[1]->GetCurHp(), hp - 9);
    EXPECT_EQ(result.GetInfo(eActorType::EnemyRight, eBattleResoultType::Hp), -9);
    EXPECT_TRUE(result.GetState("power59"));

    // With the opponent at the end of the enemy list there is no one to the right.
    DreamBattleMng::Instance().SetCtrSelect(enemy[1]);
    DealPowerResultModel last(player);
    last.OpInfo(eActorType::Other, eBattleResoultType::Hp, -9);
    DealCardPower59 f;
    f.Deal(player, card.get(), &rec, &last);
    EXPECT_FALSE(last.GetState("power59"));
}

TEST_F(DamageEffectTest, DealtHitIsRecordedOnBothSides) {
    MakeBattle(1);
    const int hp = enemy[0]->GetCurHp();
    DealPowerResultModel result(player);
    auto& rec = Record(0, 6.0f);
    rec.SetOpActor(eActorType::Other);
    DealCardPower16 e;
    e.Deal(player, card.get(), &rec, &result);
    EXPECT_EQ(enemy[0]->GetCurHp(), hp - 6);
    EXPECT_EQ(result.GetInfo(eActorType::Other, eBattleResoultType::Hp), -6);
    // The same hit is stored with two signs: -6 as the target's hp change and 6 as the attacker's
    // wanted damage.
    EXPECT_EQ(result.GetInfo(eActorType::Self, eBattleResoultType::WantDamage), 6);
    EXPECT_EQ(player->Count(eTimingType::PlayDamage), 1);
}

}  // namespace
}  // namespace Velmora::Test
