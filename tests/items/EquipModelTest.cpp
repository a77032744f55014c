// Run equipment pieces: stats replayed from the seed, the saved form, the level cap and the texts.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "core/QTool.h"
#include "items/EquipModel.h"
#include "run/RunRecords.h"
#include "templates/TplEnums.h"
#include "templates/TplItem.h"

namespace Velmora::Test {
namespace {

// Checks that a piece of run equipment follows entirely from its item, slot, seed and level, so
// that a save, a copy or a preview can replay its stats. Piece builds the samples, Stats makes
// them comparable, and Draws repeats the random draws so that expected values can be worked out
// apart from the model. MpRun switches the faction of the shared run state, which changes how ap
// is counted and named.
class EquipModelTest : public ItemsFixture {
protected:
    // The faction lives in a singleton that outlasts the test, so it is put back to -1 for
    // whichever test runs next.
    void TearDown() override {
        DreamPlayerMng::Instance().factionType = static_cast<eHeroFaction>(-1);
        ItemsFixture::TearDown();
    }
    // The seed is assigned before the slot and the level, because the stats are rolled from it.
    static EquipModel Piece(eEquipPos pos, std::int64_t seed, int level) {
        EquipModel p(*TplItem::GetTpl(1101));
        p.seed = seed;
        p.SetSuitTpl(1).SetPropsTpl(pos).SetStarLevel(level);
        return p;
    }
    // The level is part of the tuple, so two pieces with equal stats but different levels do not
    // compare equal.
    static std::tuple<int, int, int, int, int> Stats(const EquipModel& p) {
        return {p.level, p.hp, p.atk, p.ap, p.def};
    }
    // The two draws of a fresh generator of the seed.
    static std::pair<int, int> Draws(std::int64_t seed) {
        // The order of the draws matters: the first chooses the stat that grows, the second
        // decides the extra hp. Drawing the first in its own statement fixes that order.
        SeededRandom r = QTool::GetRandom(seed);
        const int a = QTool::RandomNext(&r, 0, 100);
        return {a, QTool::RandomNext(&r, 0, 100)};
    }
    static void MpRun(bool mp) {
        DreamPlayerMng::Instance().factionType = mp ? eHeroFaction::QiZong : eHeroFaction::HaoXia;
    }
};

TEST_F(EquipModelTest, ARebuiltPieceEqualsTheOriginalAtEveryLevel) {
    for (eEquipPos pos : {eEquipPos::Helmet, eEquipPos::Ornament, eEquipPos::Cloth, eEquipPos::Glove, eEquipPos::Shoes}) {
        // A small seed, a negative one and one too large for 32 bits.
        for (std::int64_t seed : {std::int64_t{7}, std::int64_t{-123456789}, std::int64_t{9876543210}}) {
            EquipModel grown = Piece(pos, seed, 1);
            for (int level = 1; level <= 5; ++level) {
                SCOPED_TRACE(testing::Message() << "slot " << static_cast<int>(pos) << " seed " << seed << " level " << level);
                const CacheMapEquip saved = grown.ToCache();
                const EquipModel rebuilt(saved);
                EXPECT_EQ(Stats(rebuilt), Stats(grown));
                EXPECT_EQ(Stats(EquipModel(grown)), Stats(grown)) << "a copy replays to the same level";
                EXPECT_EQ(Stats(Piece(pos, seed, level)), Stats(grown)) << "levelled at once or one by one";
                // The last pass calls this at level 5, where it is refused; the loop ends there.
                grown.UpgradeLevel();
            }
        }
    }
}

TEST_F(EquipModelTest, SeedsDifferingAboveBit31GiveTheSamePiece) {
    // Each value added below is a multiple of 2 to the power 32, so the low 32 bits stay
    // 0x23456789 and the rolls must match.
    const std::int64_t low = 0x2345'6789;
    for (std::int64_t high : {std::int64_t{1} << 32, std::int64_t{0x7FFF} << 40, std::int64_t{-1} << 33})
        EXPECT_EQ(Stats(Piece(eEquipPos::Helmet, low, 4)), Stats(Piece(eEquipPos::Helmet, low + high, 4))) << high;
}

TEST_F(EquipModelTest, EveryLevelAddsTheSameRollAndTheLevelStopsAtFive) {
    const std::int64_t seed = 4242;
    const auto [a, d] = Draws(seed);
    // The first draw as a fraction. A draw of 35 gives 0.35, which misses atk (below 0.2) and hits
    // ap (below 0.4), so ap is 5 at level 5 while atk and def stay 0.
    const float b = static_cast<float>(a) / 100.0f;
    // Slot 1: atk below 0.2, ap below 0.4, def below 1 (every roll passes one).
    EquipModel p = Piece(eEquipPos::Helmet, seed, 5);
    // An even second draw adds one hp per level: 42 gives 4 per level and 20 at level 5, 43 gives
    // 3 and 15.
    const int hpPerLevel = 3 + (d % 2 == 0 ? 1 : 0);
    EXPECT_EQ(p.hp, 5 * hpPerLevel);
    EXPECT_EQ(p.atk, b < 0.2f ? 5 : 0);
    EXPECT_EQ(p.ap, b >= 0.2f && b < 0.4f ? 5 : 0);
    EXPECT_EQ(p.def, b >= 0.4f ? 5 : 0);
    EXPECT_TRUE(p.IsMaxLevel());
    EXPECT_FALSE(p.UpgradeLevel());
    EXPECT_EQ(Stats(p), Stats(Piece(eEquipPos::Helmet, seed, 5))) << "a refused level-up changes nothing";
    // A level above the cap is cut to 5, not refused.
    EXPECT_EQ(Piece(eEquipPos::Helmet, seed, 9).level, 5);
    EXPECT_EQ(p.GetPrice(), 5 * 20);

    // Slot 3 gives no chance to any stat: hp alone grows.
    EquipModel hpOnly = Piece(eEquipPos::Cloth, seed, 3);
    EXPECT_EQ(std::tuple(hpOnly.atk, hpOnly.ap, hpOnly.def), std::tuple(0, 0, 0));
    EXPECT_EQ(hpOnly.hp, 3 * (4 + (d % 2 == 0 ? 1 : 0)));

    EquipModel zero = Piece(eEquipPos::Helmet, seed, 0);
    EXPECT_EQ(Stats(zero), std::tuple(0, 0, 0, 0, 0));
    EXPECT_EQ(zero.GetPrice(), 0);
    // The arguments are hp, atk, ap and def; negative ones become 0.
    zero.SetInfo(-3, 2, -1, 4);
    EXPECT_EQ(std::tuple(zero.hp, zero.atk, zero.ap, zero.def), std::tuple(0, 2, 0, 4));
}

TEST_F(EquipModelTest, ThePreviewOfAFurtherCopyIsOneLevelsGain) {
    const EquipModel owned = Piece(eEquipPos::Ornament, 99, 2);
    EquipModel preview(owned);
    // The copy is raised from level 2 to 3 and the owned stats are taken off, which leaves one
    // level's gain: with 4 hp per level, 12 - 8 = 4. The level is then written directly, since
    // SetStarLevel would replay the stats.
    preview.SetStarLevel(owned.level + 1);
    preview.level = 1;
    preview.SetInfo(preview.hp - owned.hp, preview.atk - owned.atk, preview.ap - owned.ap, preview.def - owned.def);
    const EquipModel one = Piece(eEquipPos::Ornament, 99, 1);
    EXPECT_EQ(Stats(preview), Stats(one));
}

TEST_F(EquipModelTest, ApCountsFourfoldInAnMpRun) {
    EquipModel p = Piece(eEquipPos::Glove, 1, 2);  // slot 4: every roll raises ap
    ASSERT_EQ(p.ap, 2);
    MpRun(false);
    EXPECT_EQ(p.GetPlayerProperty(ePlayerProperty::Ap), 2);
    EXPECT_EQ(p.GetPlayerProperty(ePlayerProperty::Mp), 2);
    MpRun(true);
    // The stored ap stays 2; only the value read out is multiplied, 2 * 4 = 8.
    EXPECT_EQ(p.GetPlayerProperty(ePlayerProperty::Ap), 8);
    EXPECT_EQ(p.GetPlayerProperty(ePlayerProperty::Mp), 8);
    EXPECT_EQ(p.GetPlayerProperty(ePlayerProperty::Gold), 0);
}

TEST_F(EquipModelTest, DescriptionsForRageAndTrueQiRuns) {
    EquipModel glove = Piece(eEquipPos::Glove, 1, 2);  // hp and ap
    const int hp = glove.hp;
    MpRun(false);
    EXPECT_EQ(glove.GetDesc(), "一顶铁盔。\r\n气血: +" + std::to_string(hp) + "\r\n怒气: +2\r\n");
    EXPECT_EQ(glove.GetUpgradeDesc(), "一顶铁盔。\r\n气血: +" + std::to_string(hp) + "->" + std::to_string(hp + 1) +
                                          "\r\n怒气: +2->3(100%)\r\n");
    MpRun(true);
    EXPECT_EQ(glove.GetDesc(), "一顶铁盔。\r\n气血: +" + std::to_string(hp) + "\r\n真气: +8\r\n");
    // One more level brings ap from 2 to 3, shown fourfold as 8 to 12. The hp part is not scaled.
    EXPECT_EQ(glove.GetUpgradeDesc(), "一顶铁盔。\r\n气血: +" + std::to_string(hp) + "->" + std::to_string(hp + 1) +
                                          "\r\n真气: +8->12(100%)\r\n");

    // Only hp: the template text, one hp line and a final empty line.
    MpRun(false);
    EquipModel cloth = Piece(eEquipPos::Cloth, 1, 1);
    EXPECT_EQ(cloth.GetDesc(), "一顶铁盔。\r\n气血: +" + std::to_string(cloth.hp) + "\r\n\r\n");
    // The gain is 4 and not 5, so seed 1 has an odd second draw. This text ends with one line
    // break where GetDesc has two.
    EXPECT_EQ(cloth.GetUpgradeDesc(), "一顶铁盔。\r\n气血: +" + std::to_string(cloth.hp) + "->" +
                                          std::to_string(cloth.hp + 4) + "\r\n");

    EXPECT_EQ(glove.GetGoodNum(), "铁盔");
    EXPECT_EQ(glove.GetGoodNum(true), "铁盔Lv.2");
    EXPECT_EQ(glove.GetSuitName(), "罗汉套");
    EXPECT_EQ(glove.GetSuitDesc(), "每回合开始获得[2]点护甲");
    // No suit has the id 9 here, and the name comes back empty.
    glove.SetSuitTpl(9);
    EXPECT_EQ(glove.GetSuitName(), "");
}

}  // namespace
}  // namespace Velmora::Test
