/*
 * Runs the row of figures that stands for one battle actor. SetAnim adopts figures into spines,
 * and BattlingStart then hands them the actor's skills. Attacks take the figures in turn through
 * curIndex, while dicAnim maps a figure's index to its running sequence so that a further attack
 * can join it. Presses on a figure open or close its info and may select the actor as target. End
 * stops the movement, restores the places and, for the user's side, gives the figures back.
 */
#include "run/BACSpineCtr.h"

#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "engine/Tween.h"
#include "engine/ui/UI.h"
#include "run/FigureAttacks.h"
#include "run/FigureSkillButton.h"
#include "run/RunFigures.h"
#include "templates/TplBuff.h"
#include "text/I18n.h"

namespace Velmora {

// A null entry uses up a name number but no slot: with an empty row, {a, null, b} names b 2 and
// stores it at index 1.
void BACSpineCtr::SetAnim(const std::vector<QSpinePeopleCtr*>& figures) {
    for (size_t i = 0; i < figures.size(); ++i) {
        if (!figures[i]) continue;
        figures[i]->SetGameName(static_cast<int>(i));
        SetAnim(figures[i]);
    }
}

void BACSpineCtr::SetAnim(QSpinePeopleCtr* figure) {
    if (!figure) return;
    figure->transform()->SetParent(transform(), true);
    Engine::Ref<BACSpineCtr> self(this);
    figure->SetClick([self](QSpinePeopleCtr* f, bool down) {
        if (self) self->BtnSpineClick(f, down);
    });
    // The size is read before the figure is added, so it equals the index the figure is about to
    // get.
    figure->BattlingStart(static_cast<int>(spines.size()), ctr);
    spines.emplace_back(figure);
    figure->SetStandOldPos();
    figure->ResetAnimState();
    figure->PlayAnim(kAnimStateStandby);
}

// Wraps at the end of the row: with three figures, 1 gives 2, and 2 gives 3 - 3 = 0.
int BACSpineCtr::GetNextIndex(int i) const {
    const int count = static_cast<int>(spines.size());
    const int next = i + 1;
    return next > count - 1 ? next - count : next;
}

void BACSpineCtr::PlayAttack(const ActorAttackInfo& info) {
    const int at = curIndex;
    // The turn moves on before the attack plays, so an attack started from inside a hit or finish
    // callback already goes to the next figure.
    curIndex = GetNextIndex(curIndex);
    PlayAttack(info, at);
}

void BACSpineCtr::PlayAttack(const ActorAttackInfo& info, int figureIndex) {
    QSpinePeopleCtr* figure = GetSpine(figureIndex);
    if (!figure) {
        // No figure to play it: the hit lands and the play ends at once.
        if (info.hit) info.hit(info.result, 1, 1);
        if (info.finish) info.finish(info.result);
        return;
    }
    auto running = dicAnim.find(figureIndex);
    if (running == dicAnim.end() && !dicAnim.empty() && dicAnim.size() >= spines.size()) running = dicAnim.begin();
    // An entry whose reference has gone empty does not count as running; the code below replaces
    // it with a new sequence.
    if (running != dicAnim.end() && running->second) {
        running->second->Continue(info);
        return;
    }
    auto* seq = gameObject()->AddComponent<ActorAttackAnimCtr>();
    // Listed before Init, so that a sequence ending during Init finds its entry to erase and does
    // not stay listed afterwards.
    dicAnim[figureIndex] = seq;
    Engine::Ref<BACSpineCtr> self(this);
    // Each attack's hits reach the battle through its own hit callback; the ends are told by the sequence.
    seq->SetDel(nullptr, [self, figureIndex](int) {
            if (self) self->dicAnim.erase(figureIndex);
        })
        ->SetOldPos(figure->standOldPos)
        ->SetAnimCtr(figureIndex, figure)
        ->Init(info);
}

// Tests the references rather than the map's size, since an entry can outlast its sequence.
bool BACSpineCtr::IsAttacking() const {
    for (const auto& [i, seq] : dicAnim) {
        if (seq) return true;
    }
    return false;
}

void BACSpineCtr::ResetAnimState() {
    for (auto& f : spines) {
        if (f) f->ResetAnimState();
    }
}

void BACSpineCtr::Reviving() {
    for (auto& f : spines) {
        if (f) f->transform()->SetLocalPosition(f->standOldPos);
    }
    // With the entries forgotten, the next attack starts a new sequence instead of continuing one
    // from before the revival.
    dicAnim.clear();
}

QSpinePeopleCtr* BACSpineCtr::GetSpine(int i) const {
    return i >= 0 && i < static_cast<int>(spines.size()) ? spines[i].get() : nullptr;
}

// An empty result means the target may be switched. Otherwise the text names the first opponent of
// the left side, other than this actor, that carries the taunt buff; the actor's own taunt never
// blocks choosing it.
std::string BACSpineCtr::TauntRefusal() const {
    DreamBattleMng& mng = DreamBattleMng::Instance();
    SideList* enemies = mng.GetAnotherCtrs(mng.Left());
    if (!enemies) return {};
    for (const auto& e : *enemies) {
        if (!e || e.get() == ctr || !e->IsHaveBuff(TplBuff::ChaoFengType)) continue;
        const std::string name = e->Model() ? e->Model()->Name : std::string();
        return I18n::GetText("被" + name + "嘲讽，无法切换目标");
    }
    return {};
}

void BACSpineCtr::BattlingStart() {
    BattleActorModel* model = ctr ? ctr->Model() : nullptr;
    if (!model) return;
    // The skills grouped by hero, each group in its order.
    std::vector<std::vector<SkillPtr>> groups;
    const std::vector<SkillPtr> all = model->allSkills();
    for (const SkillPtr& s : all) {
        if (!s) continue;
        // Groups follow the first appearance of each hero: skills of heroes 7, 3, 7 become {7, 7}
        // and {3}. Reading front() is sound because a group is created with one non-null skill in
        // it.
        auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& v) { return v.front()->heroId == s->heroId; });
        if (g == groups.end()) groups.push_back({s});
        else g->push_back(s);
    }
    for (size_t i = 0; i < spines.size(); ++i) {
        QSpinePeopleCtr* f = spines[i].get();
        if (!f) continue;
        for (const auto& g : groups)
            if (f->HeroId() == g.front()->heroId) f->BattlingStart(static_cast<int>(i), g, ctr);
    }
    // This stays after the loop above, which gives the figures their skills before the buttons are
    // initialised.
    if (ctr->IsUser()) {
        // The player's figures show their active skill's button.
        for (auto& f : spines)
            if (FigureSkillButton* b = SkillButtonOf(f.get())) b->InitSkillInfo();
        return;
    }
    // On the other side, figures pair with skills by position, each getting one skill: with three
    // figures and two skills, the third gets none here.
    for (size_t i = 0; i < spines.size() && i < all.size(); ++i)
        if (spines[i]) spines[i]->BattlingStart(static_cast<int>(i), {all[i]}, ctr);
}

void BACSpineCtr::BtnSpineClick(QSpinePeopleCtr* figure, bool down) {
    DreamBattleMng& mng = DreamBattleMng::Instance();
    if (mng.BattleIsOver() || !figure || !ctr) return;
    // A release, or any press on a dead actor's figure, closes the info and never reaches the
    // selection.
    if (!down || ctr->isDead) {
        if (closeInfo) closeInfo();
        return;
    }
    if (openInfo) openInfo(figure, ctr->IsUser(), ctr);
    // The info opens in any state of a battle that is not over, but the target changes only in the
    // LeftCtr state.
    if (mng.IsGameState(eBattleState::LeftCtr)) SetSelect();
}

void BACSpineCtr::SetSelect() {
    if (!SelectCircle || !ctr) return;
    const std::string refusal = TauntRefusal();
    if (!refusal.empty()) {
        if (showInfo) showInfo(refusal);
        return;
    }
    ctr->SetSelect();
}

void BACSpineCtr::End(Engine::Transform* home) {
    for (auto& f : spines) {
        if (!f) continue;
        // Tweens are killed before the position is restored, as one still running could move the
        // figure away again. Both the transform and the game object can be a tween's target, hence
        // two calls.
        Engine::Tweens::KillTarget(f->transform());
        Engine::Tweens::KillTarget(f->gameObject());
        if (auto* seq = f->gameObject()->GetComponent<ActorAttackAnimCtr>()) Engine::DestroyImmediate(seq);
        f->transform()->SetLocalPosition(f->standOldPos);
        f->ResetAnimState();
        if (auto* b = f->gameObject()->GetComponent<FigureSkillButton>()) b->Return();
        f->BattlingEnd();
        // Without a home, or on the other side, the figure is reset but stays in this row with its
        // press handling unchanged.
        if (!ctr || !ctr->IsUser() || !home) continue;
        // Back on the run screen the figure takes no presses.
        f->delPress = nullptr;
        if (auto* hit = f->gameObject()->GetComponent<Engine::Image>()) hit->raycastTarget = false;
        f->transform()->SetParent(home, true);
    }
    dicAnim.clear();
    // The figures handed back are the run's again.
    if (ctr && ctr->IsUser() && home) spines.clear();
}

// Gives null for a null side as well as for one without this component, so callers need a single
// test.
BACSpineCtr* SpinesOf(const BattleActorCtr* side) {
    return side ? side->gameObject()->GetComponent<BACSpineCtr>() : nullptr;
}

}  // namespace Velmora
