/*
 * Checks the run-wide buff icons in two steps: the strings one DreamBuff builds for its type, then
 * the list a side shows, where these icons come ahead of the side's own buffs. The run hooks
 * answer the DreamBuff objects and the battle hooks answer the side's list, and both read the same
 * fixture fields. A test therefore changes a field and asks again, with nothing to install anew.
 */
#include <gtest/gtest.h>

#include "EffectTestKit.h"
#include "battle/BattleServices.h"
#include "battle/DreamBuff.h"
#include "battle/buffs/BuffTool.h"

namespace Velmora::Test {
namespace {

class DreamBuffTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        DreamBuff::ResetRun();
        auto& run = DreamBuff::Run();
        // These lambdas read the fields through this, so a later change to stacks shows at the
        // next call.
        run.GetExtraBuffStack = [this] { return stacks; };
        run.GetFoodZeroDesc = [] { return std::string("hungry"); };
        // The side's list asks the run through the battle's hooks, and makes the run-wide buffs as the
        // client does.
        auto& battle = BattleHooks();
        battle.GetDreamId = [this] { return dreamId; };
        battle.GetExtraBuffStack = [this] { return stacks; };
        battle.HaveMapAffix = [this] { return affixes; };
        battle.IsChallengeEvent = [this](int kind) { return kind == 0 && challenge; };
        battle.GetFoodState = [this] { return food; };
        battle.MakeDreamBuff = [](int type) -> BuffPtr { return std::make_shared<DreamBuff>(static_cast<eDreamBuffType>(type)); };
    }
    void TearDown() override {
        // The run hooks are static and hold this fixture, so they have to be dropped before it is
        // destroyed.
        DreamBuff::ResetRun();
        EffectFixture::TearDown();
    }
    static std::vector<eDreamBuffType> Kinds(const std::vector<BuffPtr>& list) {
        // A side's own buffs fail the cast and are left out here, so a test that cares about them
        // compares the pointers itself.
        std::vector<eDreamBuffType> out;
        for (const auto& b : list)
            if (auto* d = dynamic_cast<DreamBuff*>(b.get())) out.push_back(d->curType);
        return out;
    }
    int dreamId = 0, stacks = 0, food = 0;
    bool affixes = false, challenge = false;
};

// Comparisons are exact, down to the count text of one blank or four. The 2 in the BingHuoDao text
// comes from stacks.
TEST_F(DreamBuffTest, IconKeysCountTextsAndTooltips) {
    stacks = 2;
    struct Row {
        eDreamBuffType type;
        const char* icon;
        const char* count;
        std::string desc;
    };
    const Row rows[] = {
        {eDreamBuffType::FoodZero, "ZeroFood", " ", "hungry"},
        {eDreamBuffType::Affix, "buffcizhui", " ", ""},
        {eDreamBuffType::HuaShan, "ZeroIce", "    ", "严寒状态：每个回合开始时，随机冻结一张手牌。"},
        {eDreamBuffType::DaMo, "ZeroWater", "    ", "酷暑状态：每场战斗开始时，燃烧（移除）2张手牌。"},
        {eDreamBuffType::BingHuoDao, "BuffBinghuo", " ", "冰火莲：敌我双方获得灼烧或冰冻时，额外获得2层"},
        {eDreamBuffType::ZhuLin, "BuffZhulin", " ", "收藏家：获得卡牌时，无法放弃"},
        {eDreamBuffType::None, "", " ", ""},
    };
    for (const auto& r : rows) {
        DreamBuff b(r.type);
        EXPECT_EQ(b.GetIconStr(), r.icon);
        EXPECT_EQ(b.GetIcon(), (SpriteRef{AB::DreamSprite, r.icon}));
        EXPECT_EQ(b.GetBuffCountInfo(), r.count);
        EXPECT_EQ(b.GetDesc(), r.desc);
    }
    // Without extra stacks the BingHuoDao text is empty, rather than a sentence with a zero in it.
    stacks = 0;
    EXPECT_EQ(DreamBuff(eDreamBuffType::BingHuoDao).GetDesc(), "");
}

TEST_F(DreamBuffTest, PlayerListRunWideFirstThenOwnBuffs) {
    MakeBattle(1);
    auto own = Give(player, 1, 100, 2);
    dreamId = 5;
    stacks = 0;
    affixes = true;
    food = 1;
    auto list = player->GetBuffAddSpecial(true);
    // Dream 5 with no stacks adds no BingHuoDao icon, so only the affix and hunger icons precede
    // the side's own buff.
    EXPECT_EQ(Kinds(list), (std::vector<eDreamBuffType>{eDreamBuffType::Affix, eDreamBuffType::FoodZero}));
    EXPECT_EQ(list.back(), own);

    stacks = 2;
    // affixes is still true: the false argument is what leaves the affix icon out.
    EXPECT_EQ(Kinds(player->GetBuffAddSpecial(false)),
              (std::vector<eDreamBuffType>{eDreamBuffType::BingHuoDao, eDreamBuffType::FoodZero}));

    // A challenge run shows neither climate nor hunger, but the affixes.
    dreamId = 2;
    challenge = true;
    EXPECT_EQ(Kinds(player->GetBuffAddSpecial(true)), (std::vector<eDreamBuffType>{eDreamBuffType::Affix}));

    // An enemy shows only its own buffs.
    auto enemyOwn = Give(enemy[0], 9, 900, 1);
    EXPECT_EQ(enemy[0]->GetBuffAddSpecial(true), (std::vector<BuffPtr>{enemyOwn}));
}

TEST_F(DreamBuffTest, HiddenCapStaysOutUntilRevealed) {
    MakeBattle(1);
    // Row 3500 is of type 35. The side holds the buff from here on, although its list stays empty.
    BuffTool::AddBuff(3500, enemy[0], nullptr);
    EXPECT_TRUE(enemy[0]->GetBuffAddSpecial(true).empty());
    auto cap = std::dynamic_pointer_cast<BuffModel>(enemy[0]->GetBuffs(35).at(0));
    ASSERT_TRUE(cap);
    // Only the flag changes, not the buffs held, so the list grows by one through the flag alone.
    cap->isShowBuffUIAndEffect = true;
    EXPECT_EQ(enemy[0]->GetBuffAddSpecial(true).size(), 1u);
}

}  // namespace
}  // namespace Velmora::Test
