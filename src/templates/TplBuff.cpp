/*
 * Turns buff table rows into display text and turns extra-effect rows into battle effect models.
 * GetAddType decides whether a buff is counted by stacks, by rounds or not at all; GetDescAddNum
 * multiplies that count by the number applied, and GetName and GetExplainInfo build on both.
 * GetExplainInfo fills the bracketed placeholders of `desc`, with rounding and caps that depend on
 * `type`. The extra-effect half looks rows up by card and level through a holder, and falls back
 * to a neutral answer when there is no holder.
 */
#include "templates/TplBuff.h"

#include <algorithm>
#include <cmath>

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "core/StrUtil.h"
#include "templates/TplFormat.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

// GetExplainInfo spells these same placeholders out as literals, so a placeholder changed here
// must be changed there too.
const std::vector<std::string> TplBuff::info = {"[value1]", "[stack*value2]", "[stack]", "[stack*value1]"};
const std::vector<int> TplBuff::nextCardInfo = {19, 20, 21, 22};
const std::vector<int> TplBuff::timingCutNum = {25, 3, 8, 9, 10, 11, 14, 19, 20, 21, 22};

const Json::FieldTable<TplBuff>& TplBuff::Fields() {
    using T = TplBuff;
    // Built once, on the first call. `startRount` has no column: it is runtime state, set by
    // copying, by SetRound or by GetDescAddNum.
    static const auto t = Json::MakeFields<T>(
        "TplBuff", Col("id", &T::id), Col("name", &T::name), Col("desc", &T::desc), Col("isDebuff", &T::isDebuff),
        Col("type", &T::type), Col("round", &T::round), Col("stack", &T::stack), Col("stable", &T::stable),
        Col("value1", &T::value1), Col("value2", &T::value2));
    return t;
}

// The member list is written by hand, so a new field must be added here or copies will silently
// keep its default. A copy taken when `round` is 2 starts from 2, whatever `startRount` the source
// had.
TplBuff::TplBuff(const TplBuff& o)
    : TplData(o),
      name(o.name),
      desc(o.desc),
      isDebuff(o.isDebuff),
      type(o.type),
      round(o.round),
      stack(o.stack),
      stable(o.stable),
      value1(o.value1),
      value2(o.value2),
      startRount(o.round) {}

std::shared_ptr<const TplBuff> TplBuff::GetTplById(int id) {
    return TplTool::GetTpl<TplBuff>(eTplType::Buff, id);
}

std::shared_ptr<const TplBuff> TplBuff::GetTplByType(int kind) {
    // Several rows may share a type; the first one in table order wins.
    for (auto& row : TplTool::GetTpls<TplBuff>(eTplType::Buff))
        if (row->type == kind) return row;
    return nullptr;
}

// Returns 1 when the buff is counted by stacks, 2 when by rounds (stack is exactly -1 and round is
// positive), and 0 when there is nothing to count. Stacks are tested first, so a buff with both
// stack 2 and round 3 gives 1.
int TplBuff::GetAddType() const {
    if (stack > 0) return 1;
    if (stack == -1 && round > 0) return 2;
    return 0;
}

int TplBuff::GetDescAddNum(int n) const {
    switch (GetAddType()) {
        case 2: {
            // A default-constructed buff has startRount 0, so the first call takes it from
            // `round`. After that the text keeps the starting length even if `round` changes
            // directly: round 3 with n = 2 gives 6.
            if (round > 0 && startRount < 1) startRount = round;
            int r = n * startRount;
            return r < 2 ? 1 : r;
        }
        case 1: {
            int r = n * stack;
            // The count shown is at least 1, even for n = 0.
            return r < 2 ? 1 : r;
        }
        default: return 0;
    }
}

std::string TplBuff::GetName(int n) const {
    if (GetAddType() == 0) return name;
    return name + std::to_string(GetDescAddNum(n));
}

bool TplBuff::TrimmingCutNum() const {
    // Both conditions must hold: `stable` is 0 and the type is listed in timingCutNum.
    return NeedCutStack() && std::find(timingCutNum.begin(), timingCutNum.end(), type) != timingCutNum.end();
}

bool TplBuff::IsNextCard() const {
    return std::find(nextCardInfo.begin(), nextCardInfo.end(), type) != nextCardInfo.end();
}

namespace {
// Rounds down to a whole percent, so 0.256 becomes "25%".
std::string FloorPercent(float v) {
    return std::to_string(static_cast<long long>(std::floor(v * 100.0f))) + "%";
}
}  // namespace

std::string TplBuff::GetExplainInfo(int n, float value, bool notName) const {
    // Stays -1 for a buff that has no stacks; otherwise it is n * stack, raised to at least 1.
    int s = -1;
    if (stack != -1) {
        s = n * stack;
        if (s < 2) s = 1;
    }
    const float sf = static_cast<float>(s);
    std::string text = notName ? desc : TplFmt::Color(GetName(n), "#d38058FF") + ":" + desc;

    if (text.find("[value1]") != std::string::npos) {
        std::string v1;
        if (type == 7 || type == 24 || type == 25 || type == 35) {
            // Anything below -1 means that the caller passed no live value, as the default -99
            // does, and the row's own value1 is shown.
            float v = value < -1.0f ? value1 : value;
            v1 = FloorPercent(v);
        } else if (type == 4 || type == 6) {
            v1 = TplHooks().TranHurtTypeToStr(TruncToInt(value1), 0);
        } else {
            v1 = FloatText(value1);
        }
        text = StrUtil::ReplaceAll(text, "[value1]", v1);
    }
    if (text.find("[stack*value2]") != std::string::npos) {
        float a = value2 * sf;
        // Type 6 is capped for display: value2 0.4 with 3 stacks gives 1.2, shown as "100%".
        text = StrUtil::ReplaceAll(text, "[stack*value2]", type == 6 && a > 1.0f ? std::string("100%") : FloorPercent(a));
    }
    // The closing bracket keeps this from matching "[stack*value1]", which is handled separately
    // below.
    text = StrUtil::ReplaceAll(text, "[stack]", std::to_string(s));
    if (text.find("[stack*value1]") != std::string::npos) {
        float a = value1 * sf;
        std::string v;
        // Type 9 shows a plain whole number. The other types show a percentage, capped at 100% for
        // type 10 and at 50% for type 11: for type 11, value1 0.25 with 3 stacks gives 0.75 and
        // shows "50%".
        if (type == 9) v = std::to_string(static_cast<long long>(std::floor(a)));
        else if (type == 10) v = FloorPercent(std::min(a, 1.0f));
        else if (type == 11) v = FloorPercent(std::min(a, 0.5f));
        else v = FloorPercent(a);
        text = StrUtil::ReplaceAll(text, "[stack*value1]", v);
    }
    // A round of -1 means that no duration is appended.
    if (round == -1) return text;
    // Only a buff counted by rounds has its duration multiplied by n; a stacked buff shows `round`
    // as it is.
    int r = GetAddType() == 2 ? GetDescAddNum(n) : round;
    return text + TplText(",持续") + std::to_string(r) + TplText("回合");
}

// ---- extra effects ------------------------------------------------------------------------------

const Json::FieldTable<TplExtraEffect>& TplExtraEffect::Fields() {
    using T = TplExtraEffect;
    static const auto t = Json::MakeFields<T>(
        "TplExtraEffect", Col("id", &T::id), Col("cardId", &T::cardId), Col("level", &T::level),
        Col("effect1", &T::effect1), Col("effect2", &T::effect2), Col("target1", &T::target1),
        Col("target2", &T::target2), Col("variType1", &T::variType1), Col("variType2", &T::variType2),
        Col("vari1", &T::vari1), Col("vari2", &T::vari2), Col("numTarget1", &T::numTarget1),
        Col("numTarget2", &T::numTarget2), Col("numType1", &T::numType1), Col("numType2", &T::numType2),
        Col("num1", &T::num1), Col("num2", &T::num2), Col("trigger1", &T::trigger1), Col("trigger2", &T::trigger2),
        Col("desc", &T::desc));
    return t;
}

std::shared_ptr<const TplExtraEffect> TplExtraEffect::GetDataById(int id) {
    return TplTool::GetTpl<TplExtraEffect>(eTplType::Extra_Effetc, id);
}

bool TplExtraEffect::IsWuXing(int cardId) {
    auto holder = TplTool::Instance().GetHolder<TplExtraEffect>(eTplType::Extra_Effetc);
    return holder && holder->haveCard(cardId);
}

int TplExtraEffect::GetCardMaxLv(int cardId) {
    auto holder = TplTool::Instance().GetHolder<TplExtraEffect>(eTplType::Extra_Effetc);
    // Without a holder the card counts as level 1, not 0.
    return holder ? holder->GetCardMaxLv(cardId) : 1;
}

std::vector<std::shared_ptr<const TplExtraEffect>> TplExtraEffect::GetDatasByIdLv(int cardId, int level) {
    auto holder = TplTool::Instance().GetHolder<TplExtraEffect>(eTplType::Extra_Effetc);
    if (!holder) return {};
    auto rows = holder->GetDatasByIdLv(cardId, level);
    // Copies the list but shares the rows, so the caller may reorder or trim its own vector.
    return rows ? *rows : std::vector<std::shared_ptr<const TplExtraEffect>>{};
}

std::vector<std::shared_ptr<BattleEffectModel>> TplExtraEffect::GetAllEffect() const {
    // All eight parameters are plain ints, so swapped arguments would still compile; keep both
    // calls below in this exact order.
    auto make = [](int e, int t, int vt, int v, int trig, int nt, int ny, int n) {
        auto r = std::make_shared<BattleEffectModel>(e);
        r->OpActor = ToEnum<eActorType>(t);
        r->VariType = ToEnum<eVariType>(vt);
        r->VariValue = v;
        r->TriggerCon = ToEnum<eTriggerCondition>(trig);
        r->EffectValueActor = ToEnum<eActorType>(nt);
        r->EffectValueType = ny;
        r->NowEffectValue = static_cast<float>(n);
        // The current and starting values begin equal.
        r->StartEffectValue = static_cast<float>(n);
        return r;
    };
    std::vector<std::shared_ptr<BattleEffectModel>> out;
    out.push_back(make(effect1, target1, variType1, vari1, trigger1, numTarget1, numType1, num1));
    // The first effect is added unconditionally, the second only when effect2 is positive, so the
    // result has one or two entries. The models are new on each call.
    if (effect2 > 0) out.push_back(make(effect2, target2, variType2, vari2, trigger2, numTarget2, numType2, num2));
    return out;
}

}  // namespace Velmora
