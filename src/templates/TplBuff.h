/*
 * Declares table rows that double as live objects: a buff row is looked up as a shared const
 * object, and Clone makes a changeable copy whose stacks and rounds can then be scaled. The count
 * and text methods read the current fields, so scale a copy before asking for its text. An
 * extra-effect row stores up to two effects in paired columns, which GetAllEffect unfolds into
 * models.
 */
#pragma once
// Battle buffs and debuffs with their description texts, and the extra powers of five-element cards.
#include <memory>
#include <string>
#include <vector>

#include "core/Saturate.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplData.h"

namespace Velmora {
namespace Json {
// A forward declaration is enough because Fields returns a reference; the JSON code stays out of
// this header.
template <class R>
class FieldTable;
}

class TplBuff : public TplData {
public:
    std::string name;
    std::string desc;
    int isDebuff = 0;
    int type = 0;
    // -1 leaves the duration out of the description.
    int round = 0;
    // -1 means that stacks are not counted; with a positive `round` the buff is then counted by
    // rounds.
    int stack = 0;
    int stable = 0;
    float value1 = 0.0f;
    float value2 = 0.0f;
    // The round count a copy started with; a description may set it (see GetDescAddNum).
    mutable int startRount = 0;

    static const std::vector<std::string> info;
    static const std::vector<int> nextCardInfo;
    static const std::vector<int> timingCutNum;
    static constexpr int Dodge = 100, DoublePlaye = 300, userGangQi = 701, NoDamge = 800, Drug = 900, Fire = 1000,
                         Ice = 1100, FanShang = 1400, FengKuang = 2600, BingFen = 2800, BeiMingZhenQi = 3000;
    static constexpr int drugType = 9, fireType = 10, iceType = 11, MpDun = 25, BingType = 28, PoZhan = 29,
                         BeiMingZhenQiType = 30, QuanFaJingTongType = 32, GuZhang = 33, YanQi = 34, ChaoFengType = 36;

    TplBuff() = default;
    // A copy (a placed buff) starts its round count from `round`.
    TplBuff(const TplBuff& o);
    // Copies are made only through the constructor, which resets the starting round count.
    TplBuff& operator=(const TplBuff&) = delete;
    std::shared_ptr<TplBuff> Clone() const { return std::make_shared<TplBuff>(*this); }

    std::string GetTplName() const override { return "buff"; }
    static std::shared_ptr<const TplBuff> GetTplById(int id);
    static std::shared_ptr<const TplBuff> GetTplByType(int kind);

    int GetAddType() const;
    // Multiplies the present count instead of replacing it: stack 3 with m = 2 becomes 6.
    void SetStack(int m) { stack = SatMul(stack, m); }
    void SetRound(int m) {
        round = SatMul(round, m);
        // Must follow the change of `round`, or descriptions would go on using the old length.
        startRount = round;
    }
    const std::string& GetBuffName() const { return name; }
    std::string GetName(int n) const;
    int GetDescAddNum(int n) const;
    bool NeedCutStack() const { return stable == 0; }
    bool TrimmingCutNum() const;
    bool IsNextCard() const;
    // `value` replaces value1 for a few types only and is ignored below -1; `notName` drops the
    // coloured name prefix.
    std::string GetExplainInfo(int n, float value = -99.0f, bool notName = false) const;

    static const Json::FieldTable<TplBuff>& Fields();
};

class TplExtraEffect : public TplData {
public:
    int cardId = 0;
    int level = 0;
    // Columns ending in 1 describe the first effect and those ending in 2 the second, which exists
    // only when effect2 is above 0.
    int effect1 = 0, effect2 = 0;
    int target1 = 0, target2 = 0;
    int variType1 = 0, variType2 = 0;
    int vari1 = 0, vari2 = 0;
    int numTarget1 = 0, numTarget2 = 0;
    int numType1 = 0, numType2 = 0;
    int num1 = 0, num2 = 0;
    int trigger1 = 0, trigger2 = 0;
    std::string desc;

    static std::shared_ptr<const TplExtraEffect> GetDataById(int id);
    static bool IsWuXing(int cardId);
    static int GetCardMaxLv(int cardId);
    // Rows of the card at the level in file order; empty when none.
    static std::vector<std::shared_ptr<const TplExtraEffect>> GetDatasByIdLv(int cardId, int level);
    std::vector<std::shared_ptr<BattleEffectModel>> GetAllEffect() const;

    static const Json::FieldTable<TplExtraEffect>& Fields();
};

}  // namespace Velmora
