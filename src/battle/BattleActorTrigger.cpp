// The one dispatcher of timing points: the side's own reactors, then the echo to opponents and allies.
#include <array>
#include <new>

#include <typeinfo>

#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/RightBAC.h"
#include "battle/SkillModel.h"
#include "player/JsonCardModel.h"
#include "templates/TplBuff.h"
#include "templates/TplGeneralCard.h"

namespace Velmora {

namespace {
eActorType Mirror(eActorType s) {
    if (s == eActorType::Self) return eActorType::Other;
    if (s == eActorType::Other) return eActorType::Self;
    return s;
}
bool Alive(BattleActorCtr* s) { return s && !s->IsEnded(); }

// The holder's passes run only for kinds it holds: buffs where one of them may react at this point (and
// while removed ones wait to leave), summons, formations, counter cards.
[[gnu::always_inline]] inline bool HolderQuiet(const BACTriggerCtr* h, eTimingType t, eActorType s) {
    return !h || (h->OthersQuiet() && (h->ListBuff().empty() || !h->BuffListen().Hears(t, s)));
}

// A hand card answers only a hook of its own timing and target; most points no card row has, and that
// look is made in place, the walk of the hand only past it.
[[gnu::noinline]] bool HandCardsQuiet(const BattleActorModel& m, eTimingType t, eActorType s) {
    for (const CardPtr& c : m.ListHand) {
        const TplGeneralCard* gen = c ? c->GenPtr() : nullptr;
        if (gen && gen->timing == t && gen->timingTarget == s) return false;
    }
    return true;
}
[[gnu::always_inline]] inline bool HandQuiet(const BattleActorModel* m, eTimingType t, eActorType s) {
    return !m || !TplGeneralCard::SomeRowTimes(t, s) || HandCardsQuiet(*m, t, s);
}

// The same class: nearly always the same type object, told by its address before the full comparison.
bool SameType(const std::type_info& a, const std::type_info& b) { return &a == &b || a == b; }

// Whether the side is an enemy's: the two side classes answer by their type object's address, without the
// virtual call; any other class gives its own answer.
[[gnu::always_inline]] inline bool IsEnemySide(const BattleActorCtr& side, const std::type_info& type) {
    if (&type == &typeid(RightBAC)) return true;
    if (&type == &typeid(LeftBAC)) return false;
    return !side.IsUser();
}

// The enemy class's own passes (side: a RightBAC itself, not a class derived from it).
[[gnu::always_inline]] inline bool EnemyPassesQuiet(const RightBAC& right, eTimingType t, eActorType s) {
    if (!HolderQuiet(right.TriggerCtr(), t, s)) return false;
    if (t == eTimingType::GetBuff && s == eActorType::Self) return false;  // the extra stacks' pass
    const BattleActorModel* m = right.Model();
    if (m && !right.IsEnded()) {
        const SkillModel* first = m->featureSkills.empty() ? nullptr : m->featureSkills.front().get();
        if (first && first->TplGenPtr()) return false;
        if (s == eActorType::Self && (t == eTimingType::RoundStart || t == eTimingType::BattleStart)) return false;
        // Most enemies have no part cards: that is asked first (the three are reads only).
        if (!m->partTimingCards.empty() && right.state != RightBAC::eNpcState::ChangingTrigger && right.currentPart != 3)
            return false;
    }
    return HandQuiet(m, t, s);
}

// The player's suits' pass does nothing: no suit, or no rule to run one.
[[gnu::always_inline]] inline bool LeftSuitsQuiet(const LeftBAC& left) {
    return !left.dicSuit || left.dicSuit->empty() || !LeftBAC::SuitTrigger;
}

// True where every pass of the side's own would do nothing at this point: its holder, suits, skills,
// hand, run-wide extra stacks and part cards. Known only for the player's and the enemies' own side
// classes; any other class (one that replaces a pass) always runs its passes.
[[gnu::always_inline]] inline bool OwnPassesQuiet(const BattleActorCtr& side, const std::type_info& type, bool enemy,
                                                  eTimingType t, eActorType s) {
    // The player's side is compared with the player's class and an enemy with the enemy class: a match is
    // then told by the type's address, without comparing names.
    if (!enemy) {
        if (!HolderQuiet(side.TriggerCtr(), t, s)) return false;
        if (t == eTimingType::GetBuff && s == eActorType::Self) return false;  // the extra stacks' pass
        if (!SameType(type, typeid(LeftBAC))) return false;
        const BattleActorModel* m = side.Model();
        const auto& left = static_cast<const LeftBAC&>(side);
        return LeftSuitsQuiet(left) && left.SkillsQuiet(t, s) && HandQuiet(m, t, s);
    }
    return SameType(type, typeid(RightBAC)) && EnemyPassesQuiet(static_cast<const RightBAC&>(side), t, s);
}

// The side's own passes at a point some of them hear, out of the dispatcher's frame (most points reach
// none). A pass whose own first test would send it back at once is not called: the test is made here, at
// the moment the pass would make it. Only for the two side classes, told by the type's address; neither
// replaces the hand's or the extra stacks' pass, and only the player's has suits and only the enemies'
// have part cards. Any other class has every pass called.
[[gnu::noinline]] void OwnPasses(BattleActorCtr& side, const std::type_info& type, eTimingType t, eActorType s,
                                 const HookPayload& info, TriggerInfoList* infos, DealPowerResultModel* result) {
    const bool leftClass = &type == &typeid(LeftBAC);
    const bool rightClass = !leftClass && &type == &typeid(RightBAC);
    const bool silenced = side.IsHaveBuff(TplBuff::GuZhang) && !side.GetBuffById(3301);
    if (!silenced) {
        // The holder's pass does nothing where its look is quiet: the look asks what the pass asks first.
        if (BACTriggerCtr* holder = side.TriggerCtr(); !HolderQuiet(holder, t, s)) holder->TriggerInfo(t, s, info, infos);
        // The class is known here: its own pass is called by name, without the look in the table.
        if (leftClass) {
            auto& left = static_cast<LeftBAC&>(side);
            if (!LeftSuitsQuiet(left)) left.LeftBAC::SuitEffectTrigger(t, s, info, infos);
            left.LeftBAC::SkillTimming(t, s, info, infos, result);
        } else if (rightClass) {
            static_cast<RightBAC&>(side).RightBAC::SkillTimming(t, s, info, infos, result);
        } else {
            side.SuitEffectTrigger(t, s, info, infos);
            side.SkillTimming(t, s, info, infos, result);
        }
        if (leftClass || rightClass) {
            if (side.Model() && TplGeneralCard::SomeRowTimes(t, s)) side.BattleActorCtr::HandListTiming(t, s, info);
            if (t == eTimingType::GetBuff && s == eActorType::Self) side.BattleActorCtr::ExtraBuffTiming(t, s, info, nullptr);
        } else {
            side.HandListTiming(t, s, info);
            side.ExtraBuffTiming(t, s, info, nullptr);
        }
    }
    if (rightClass) static_cast<RightBAC&>(side).RightBAC::PartCardTimming(t, s, info, nullptr);
    else if (!leftClass) side.PartCardTimming(t, s, info, nullptr);
}

// Where an enemy's hearing leaves the selection: back to the one before, unless an enemy with taunt
// takes it.
[[gnu::always_inline]] inline BattleActorCtr* SelectionAfter(DreamBattleMng& mng, BattleActorCtr* before) {
    BattleActorCtr* next = Alive(before) ? before : nullptr;
    // No holder stores a taunt: no enemy is visited.
    if (!BACTriggerCtr::AnyTauntStored()) return next;
    for (const SideRef& r : mng.Right()) {
        BattleActorCtr* e = r.get();
        if (Alive(e) && e->IsHaveBuff(TplBuff::ChaoFengType)) return e;
    }
    return next;
}

// Sets the selection to `to`, where `now` is what CtrSelect answered just before with nothing run since:
// the side already selected is only told to the screen, as the set would do, without a second look.
[[gnu::always_inline]] inline void SelectAgain(DreamBattleMng& mng, BattleActorCtr* now, BattleActorCtr* to) {
    if (to && to == now) mng.TellSelection();
    else mng.SetCtrSelect(to);
}

// An enemy whose own passes are quiet does nothing more at this point when it passes the point on to
// nobody: no echo to its opponents and no ally to tell.
[[gnu::always_inline]] inline bool QuietEnemyEnds(DreamBattleMng& mng, const BattleActorCtr& side, eActorType source, bool continu, bool origin) {
    if (!side.Model()) return true;
    if (continu) return false;
    if (!origin || source != eActorType::Self) return true;
    for (const SideRef& r : mng.Right())
        if (r.get() && r.get() != &side) return false;
    return true;
}

// Whether the list holds a side other than this one: an enemy alone in it (the common case of a battle
// against one) has no ally to tell, and the walk over its allies is not entered.
[[gnu::always_inline]] inline bool AnyOtherInList(const SideList& right, const BattleActorCtr& self) {
    if (right.size() != 1) return !right.empty();
    const BattleActorCtr* only = right.front().get();
    return only && only != &self;
}

// The selection moves of a run of enemies that each hear a point told to them with nothing to do. The
// first one moves the selection; while nothing else runs between them, each next one finds it where the
// one before left it and would move it to the same side, so that side is only set again (the screen is
// told as often as before).
class QuietEchoes {
public:
    // True where the side, told the point with this source (not passed on), is an enemy that does nothing
    // but move the selection: what its own dispatch does then, done here.
    // Only the enemy class itself is known here (its type object says it is no player's side); any other
    // class, or a type object not told by its address, hears the point through its dispatch.
    [[gnu::always_inline]] bool Take(DreamBattleMng& mng, BattleActorCtr& side, eTimingType t, eActorType source, bool origin) {
        if (&typeid(side) != &typeid(RightBAC) || !EnemyPassesQuiet(static_cast<const RightBAC&>(side), t, source) ||
            !QuietEnemyEnds(mng, side, source, false, origin)) {
            known_ = false;
            return false;
        }
        if (known_ && to_) {
            // Still selected (the one before set it, and only the screen was told since): the set only
            // tells the screen.
            mng.TellSelection();
            return true;
        }
        BattleActorCtr* now = mng.CtrSelect();
        to_ = SelectionAfter(mng, now);
        known_ = true;
        SelectAgain(mng, now, to_);
        return true;
    }

private:
    bool known_ = false;
    BattleActorCtr* to_ = nullptr;
};

// The player's point passed on to the enemies, last to first. The live enemy list is walked, so bounds are
// re-read after every call (a reactor may kill or end sides). A side that left the list shifts the others
// down; one already reached is not reached again. Made in the dispatcher's own frame: the player's
// points nearly all come here, and a call of its own saved and restored its registers a second time.
[[gnu::always_inline]] inline void EchoToEnemies(DreamBattleMng& mng, eTimingType t, eActorType mirrored,
                                                 const HookPayload& info, TriggerInfoList* infos) {
    SideList& others = mng.Right();
    std::array<const BattleActorCtr*, 16> reached;  // read below reachedCount only
    size_t reachedCount = 0;
    QuietEchoes quietOnes;
    for (size_t i = others.size(); i-- > 0;) {
        if (i >= others.size()) continue;
        BattleActorCtr* o = others[i].get();
        if (!Alive(o) || o->isDead) continue;
        // A plain walk: the few sides reached so far are looked at one by one.
        bool again = false;
        for (size_t k = 0; k < reachedCount && !again; ++k) again = reached[k] == o;
        if (again) continue;
        if (reachedCount < reached.size()) reached[reachedCount++] = o;
        if (quietOnes.Take(mng, *o, t, mirrored, true)) continue;
        o->Trigger(t, mirrored, info, false, infos, nullptr, true);
    }
}

// The same walk for a side of the enemy's kind that stands as the player's side (no battle makes one; a
// test may): out of the enemy's body, which then does not carry a copy of it.
[[gnu::noinline]] void EchoToEnemiesApart(DreamBattleMng& mng, eTimingType t, eActorType mirrored, const HookPayload& info,
                                          TriggerInfoList* infos) {
    EchoToEnemies(mng, t, mirrored, info, infos);
}

constexpr size_t kMaxAllies = 16;

// The rest of an enemy's point passed on to its allies, from `from`, the first one in the list that hears
// it (in a list of more than sixteen, from the start: the first sixteen others). A snapshot of them (a
// battle has at most a handful), taken without allocating and without clearing storage it does not use.
// The quiet ones before it changed no list: it is the snapshot the point would have found when told.
[[gnu::noinline]] void EchoToAlliesFrom(DreamBattleMng& mng, const BattleActorCtr& self, size_t from, QuietEchoes& quietOnes,
                                        eTimingType t, const HookPayload& info, TriggerInfoList* infos,
                                        DealPowerResultModel* model) {
    union Allies {
        Allies() {}
        SideRef refs[kMaxAllies];
    } allies;
    size_t allyCount = 0;
    const SideList& right = mng.Right();
    const size_t n = right.size();
    if (n <= kMaxAllies) {
        // All of them fit: the handles are kept as they are and the side itself (or none, for a handle
        // that names no side) is passed over in the walk. A handle names the same side or none for good.
        for (size_t i = from; i < n; ++i) new (&allies.refs[allyCount++]) SideRef(right[i]);
    } else {
        for (const SideRef& r : right)
            if (r.get() && r.get() != &self && allyCount < kMaxAllies) new (&allies.refs[allyCount++]) SideRef(r);
    }
    for (size_t i = 0; i < allyCount; ++i) {
        BattleActorCtr* ally = allies.refs[i].get();
        if (ally == &self || !Alive(ally)) continue;
        if (quietOnes.Take(mng, *ally, t, eActorType::Ally, false)) continue;
        ally->Trigger(t, eActorType::Ally, info, false, infos, model, false);
    }
}

// An enemy's own point passed on to the other enemies as their ally's, in list order. Nearly always every
// ally is quiet: then only the selection moves, no list changes, and the live list is walked as it is; the
// first ally that hears the point (taken again there: a look changes nothing) starts the walk of a
// snapshot.
[[gnu::always_inline]] inline void EchoToAllies(DreamBattleMng& mng, const BattleActorCtr& self, eTimingType t,
                                                const HookPayload& info, TriggerInfoList* infos,
                                                DealPowerResultModel* model) {
    const SideList& right = mng.Right();
    QuietEchoes quietOnes;
    size_t from = 0;
    if (right.size() <= kMaxAllies) {
        for (; from < right.size(); ++from) {
            BattleActorCtr* ally = right[from].get();
            if (ally == &self || !Alive(ally)) continue;
            if (!quietOnes.Take(mng, *ally, t, eActorType::Ally, false)) break;
        }
        if (from == right.size()) return;
    }
    EchoToAlliesFrom(mng, self, from, quietOnes, t, info, infos, model);
}

// The dispatch of one side, with its kind (an enemy's or the player's) known: each kind has its own body,
// so neither pays for the other's paths, values and saved registers. The same steps in the same order as
// one body that tests the kind at each of them.
template <bool enemy>
[[gnu::noinline]] void Dispatch(BattleActorCtr& self, eTimingType _TimeType, eActorType _Source, const HookPayload& _Info,
                                bool _IsContinu, TriggerInfoList* _Infos, DealPowerResultModel* _model, bool _isOrigin) {
    const std::type_info& type = typeid(self);
    // Most sides hear most points with nothing: one look instead of every pass.
    // A side's own point (the common one) is looked at with its source spelt out: the branch passes the
    // value it has just compared, so the answer is the one call's, and the look's tests of it fold away.
    const bool quiet = _Source == eActorType::Self ? OwnPassesQuiet(self, type, enemy, _TimeType, eActorType::Self)
                                                   : OwnPassesQuiet(self, type, enemy, _TimeType, _Source);
    // The player's side passes a point on only when asked: a quiet one has nothing else to do.
    if (quiet && !enemy && !_IsContinu) return;
    auto& mng = DreamBattleMng::Instance();
    // Only an enemy takes the selection while it hears the point, and gives it back after.
    BattleActorCtr* s0 = enemy ? mng.CtrSelect() : nullptr;
    if (enemy && quiet && QuietEnemyEnds(mng, self, _Source, _IsContinu, _isOrigin)) {
        // Nothing reads the selection this enemy would hold meanwhile: it goes straight to where it ends.
        SelectAgain(mng, s0, SelectionAfter(mng, s0));
        return;
    }
    // Already the selected one: setting it again changes nothing (the selection is set again below).
    if (enemy && s0 != &self) mng.SetCtrSelect(&self);

    if (!quiet) OwnPasses(self, type, _TimeType, _Source, _Info, _Infos, _model);

    if (self.Model() && !self.IsEnded()) {
        if (_IsContinu) {
            const eActorType mirrored = Mirror(_Source);
            BattleActorCtr* left = mng.Left();
            if (&self != left) {
                // An enemy's opponent is the player's side alone. Told a point alone, a player's side whose
                // passes are quiet does nothing: it is then not called.
                if (Alive(left) && !left->isDead) {
                    const std::type_info& leftType = typeid(*left);
                    // A side's own point (the common one) reaches its opponent as the opponent's: the look is
                    // made with that source spelt out, as above (the same value, its tests folded away).
                    if (IsEnemySide(*left, leftType) ||
                        !(mirrored == eActorType::Other
                              ? OwnPassesQuiet(*left, leftType, false, _TimeType, eActorType::Other)
                              : OwnPassesQuiet(*left, leftType, false, _TimeType, mirrored)))
                        left->Trigger(_TimeType, mirrored, _Info, false, _Infos, nullptr, true);
                }
            } else if constexpr (enemy) {
                // An enemy side standing as the player's: the walk out of this body.
                EchoToEnemiesApart(mng, _TimeType, mirrored, _Info, _Infos);
            } else if (mirrored == eActorType::Other) {
                // The same walk with the source spelt out, as above.
                EchoToEnemies(mng, _TimeType, eActorType::Other, _Info, _Infos);
            } else {
                EchoToEnemies(mng, _TimeType, mirrored, _Info, _Infos);
            }
        }
        if (_isOrigin && enemy && _Source == eActorType::Self && AnyOtherInList(mng.Right(), self))
            EchoToAllies(mng, self, _TimeType, _Info, _Infos, _model);
    }

    if (enemy && mng.CtrSelect() == &self) SelectAgain(mng, &self, SelectionAfter(mng, s0));
}

// A side of another class: its own answer tells its kind (a virtual call, kept out of the dispatcher).
[[gnu::noinline]] void DispatchOther(BattleActorCtr& self, eTimingType _TimeType, eActorType _Source,
                                     const HookPayload& _Info, bool _IsContinu, TriggerInfoList* _Infos,
                                     DealPowerResultModel* _model, bool _isOrigin) {
    if (!self.IsUser())
        Dispatch<true>(self, _TimeType, _Source, _Info, _IsContinu, _Infos, _model, _isOrigin);
    else
        Dispatch<false>(self, _TimeType, _Source, _Info, _IsContinu, _Infos, _model, _isOrigin);
}
}  // namespace

void BattleActorCtr::Trigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, bool _IsContinu,
                             TriggerInfoList* _Infos, DealPowerResultModel* _model, bool _isOrigin) {
    if (ended_) return;
    // The two side classes are told by their type object's address.
    const std::type_info& type = typeid(*this);
    if (&type == &typeid(RightBAC))
        Dispatch<true>(*this, _TimeType, _Source, _Info, _IsContinu, _Infos, _model, _isOrigin);
    else if (&type == &typeid(LeftBAC))
        Dispatch<false>(*this, _TimeType, _Source, _Info, _IsContinu, _Infos, _model, _isOrigin);
    else
        DispatchOther(*this, _TimeType, _Source, _Info, _IsContinu, _Infos, _model, _isOrigin);
}

}  // namespace Velmora
