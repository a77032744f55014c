#include <gtest/gtest.h>

#include "EffectTestKit.h"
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
        run.GetDreamId = [this] { return dreamId; };
        run.GetExtraBuffStack = [this] { return stacks; };
        run.HaveMapAffix = [this] { return affixes; };
        run.IsChallengeEvent = [this](int kind) { return kind == 0 && challenge; };
        run.GetFoodState = [this] { return food; };
        run.GetFoodZeroDesc = [] { return std::string("hungry"); };
    }
    void TearDown() override {
        DreamBuff::ResetRun();
        EffectFixture::TearDown();
    }
    static std::vector<eDreamBuffType> Kinds(const std::vector<BuffPtr>& list) {
        std::vector<eDreamBuffType> out;
        for (const auto& b : list)
            if (auto* d = dynamic_cast<DreamBuff*>(b.get())) out.push_back(d->curType);
        return out;
    }
    int dreamId = 0, stacks = 0, food = 0;
    bool affixes = false, challenge = false;
};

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
    auto list = GetBuffAddSpecial(*player, 1);
    EXPECT_EQ(Kinds(list), (std::vector<eDreamBuffType>{eDreamBuffType::Affix, eDreamBuffType::FoodZero}));
    EXPECT_EQ(list.back(), own);

    stacks = 2;
    EXPECT_EQ(Kinds(GetBuffAddSpecial(*player, 0)),
              (std::vector<eDreamBuffType>{eDreamBuffType::BingHuoDao, eDreamBuffType::FoodZero}));

    // A challenge run shows neither climate nor hunger, but the affixes.
    dreamId = 2;
    challenge = true;
    EXPECT_EQ(Kinds(GetBuffAddSpecial(*player, 1)), (std::vector<eDreamBuffType>{eDreamBuffType::Affix}));

    // An enemy shows only its own buffs.
    auto enemyOwn = Give(enemy[0], 9, 900, 1);
    EXPECT_EQ(GetBuffAddSpecial(*enemy[0], 1), (std::vector<BuffPtr>{enemyOwn}));
}

TEST_F(DreamBuffTest, HiddenCapStaysOutUntilRevealed) {
    MakeBattle(1);
    BuffTool::AddBuff(3500, enemy[0], nullptr);
    EXPECT_TRUE(GetBuffAddSpecial(*enemy[0], 1).empty());
    auto cap = std::dynamic_pointer_cast<BuffModel>(enemy[0]->GetBuffs(35).at(0));
    ASSERT_TRUE(cap);
    cap->isShowBuffUIAndEffect = true;
    EXPECT_EQ(GetBuffAddSpecial(*enemy[0], 1).size(), 1u);
}

}  // namespace
}  // namespace Velmora::Test
