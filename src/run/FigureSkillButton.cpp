/*
 * Runs the click button of a figure's active skill and its cooldown badge. SkillButtonOf attaches
 * the component on first use, and Init finds the widgets and wires their clicks. InitSkillInfo
 * then picks the skill, decides what shows and moves both widgets out to the figure's parent. A
 * click in the player's turn has DreamBattleMng play the skill and puts the badge in the button's
 * place, until Return brings both back under the figure.
 */
#include "run/FigureSkillButton.h"

#include "assets/QAudioSingleton.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleEnums.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/HookPayload.h"
#include "battle/SkillModel.h"
#include "engine/ui/UI.h"
#include "run/DreamMapMng.h"
#include "run/RunFigures.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

Engine::GameObject* Child(QSpinePeopleCtr* f, const char* name) {
    Engine::Transform* t = f ? f->transform()->Find(name) : nullptr;
    // Return puts the widgets under "People" when the figure has it, so both places are searched.
    if (!t)
        if (Engine::Transform* people = f ? f->transform()->Find("People") : nullptr) t = people->Find(name);
    return t ? t->gameObject() : nullptr;
}

// Under the figure's parent at the figure's skill point, keeping the world position.
void Place(Engine::GameObject* go, QSpinePeopleCtr* f, Engine::Vector3 at) {
    if (!go || !f) return;
    // The position is set while the object is a child of the figure, since the skill point is in
    // the figure's space. The move to the figure's parent then keeps the world place but frees the
    // object from the figure's later turns and scaling.
    go->transform()->SetParent(f->transform(), false);
    if (auto* rt = go->rectTransform()) rt->SetAnchoredPosition({at.x, at.y});
    else go->transform()->SetLocalPosition({at.x, at.y, 0.0f});
    if (Engine::Transform* p = f->transform()->parent()) go->transform()->SetParent(p, true);
    go->transform()->SetAsLastSibling();
}

}  // namespace

FigureSkillButton* SkillButtonOf(QSpinePeopleCtr* figure) {
    if (!figure) return nullptr;
    if (auto* b = figure->gameObject()->GetComponent<FigureSkillButton>()) return b;
    auto* b = figure->gameObject()->AddComponent<FigureSkillButton>();
    if (b->Init(figure)) return b;
    // Removed at once, because the lookup above would otherwise hand out a component without a
    // button on the next call.
    Engine::DestroyImmediate(b);
    return nullptr;
}

bool FigureSkillButton::Init(QSpinePeopleCtr* owner) {
    figure = owner;
    Engine::GameObject* btn = Child(owner, "btnSkill");
    imgSkillCd = Child(owner, "imgSkillCd");
    if (Engine::GameObject* t = imgSkillCd ? imgSkillCd->transform()->Find("texCdNum")->gameObject() : nullptr)
        texCdNum = t->GetComponent<Engine::Text>();
    if (!btn) return false;
    btnSkill = btn->GetComponent<Engine::Button>();
    Engine::Ref<FigureSkillButton> self(this);
    if (btnSkill) btnSkill->onClick.AddListener([self] {
        if (self) self->BtnSkillClick();
    });
    if (imgSkillCd)
        if (auto* cdButton = imgSkillCd->GetComponent<Engine::Button>()) cdButton->onClick.AddListener([self] {
            if (self) self->SkillCDClick();
        });
    ShowOrHideSkill(false);
    return true;
}

void FigureSkillButton::InitSkillInfo() {
    active = nullptr;
    const auto* list = figure ? figure->GetSkills() : nullptr;
    if (list && !list->empty() && list->front() && list->front()->GetMaxCd(true) >= 1) active = list->front();
    // During the guide's first step the button waits for the skill guide's third fight.
    const auto& hooks = BattleHooks();
    // Without the hook the guide counts as long past, so the gate below stays open. With progress
    // 1, two fights keep the button hidden and three let it show.
    const int progress = hooks.GuideProgress ? hooks.GuideProgress() : 1 << 20;
    const int fights = hooks.GetFightingCount ? hooks.GetFightingCount() : kSkillGuideFights;
    const bool gate = !(progress == 1 && fights < kSkillGuideFights);
    bool special = false;
    if (list)
        for (const auto& s : *list) special = special || (s && s->id == 500);
    ShowOrHideSkill(false);
    if (!special && active) {
        const bool show = gate && active->GetCanUse() && !active->IsActiveSkillButAlways0CD();
        ShowOrHideSkill(show);
        // Must follow the ShowOrHideSkill calls, because hiding the button hides the badge too.
        if (active->GetCurCd() >= 1) ShowSkillInfo(active->GetCurCd());
    }
    if (btnSkill) btnSkill->gameObject()->SetName("btnSkill" + std::to_string(figure ? figure->GetIndex() : 0));
    const Engine::Vector3 at = figure ? figure->GetSkillPos(false) : Engine::Vector3{};
    Place(btnSkill ? btnSkill->gameObject() : nullptr, figure.get(), at);
    Place(imgSkillCd.get(), figure.get(), at);
    _initSkill = true;
}

void FigureSkillButton::ShowOrHideSkill(bool show) {
    if (btnSkill) btnSkill->gameObject()->SetActive(show);
    // Works one way: showing the button leaves the badge as it is.
    if (!show && imgSkillCd) imgSkillCd->SetActive(false);
}

void FigureSkillButton::ShowSkillInfo(int cooldown) {
    if (imgSkillCd) imgSkillCd->SetActive(true);
    if (texCdNum) texCdNum->SetText(std::to_string(cooldown));
}

void FigureSkillButton::BtnSkillClick() {
    DreamBattleMng& mng = DreamBattleMng::Instance();
    BattleActorCtr* side = mng.Left();
    // Outside the player's turn, or with EndRoundNow on the side, the click is ignored and the
    // button stays.
    if (!mng.IsGameState(eBattleState::LeftCtr) || !side || side->HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) return;
    if (!active) {
        ShowOrHideSkill(false);
        return;
    }
    const int index = figure ? figure->GetIndex() : 0;
    if (active->GetCanUse()) {
        // PlaySkillNoAnim runs when Use returns true; PlaySkillHaveAnim runs either way.
        if (active->Use()) mng.PlaySkillNoAnim(side, active.get(), index, HookPayload(), false, nullptr);
        mng.PlaySkillHaveAnim(side, active.get(), false, index, true, nullptr);
        if (figure) figure->PlaySprAnim(DreamMapMng::Instance().LoadSkillBtn(), false, 0.02f, 2);
        QAudioSingleton::Instance().PlayEffectAudioByIndex(QAudioName::dream_btnskilleffect, 1.0f);
    }
    // Hide first, then show the badge: the other order would switch the badge off again. The
    // cooldown is read after Use.
    ShowOrHideSkill(false);
    ShowSkillInfo(active->GetCurCd());
}

void FigureSkillButton::Return() {
    ShowOrHideSkill(false);
    Engine::Transform* home = figure ? figure->transform()->Find("People") : nullptr;
    if (!home && figure) home = figure->transform();
    if (!home) return;
    if (btnSkill) btnSkill->transform()->SetParent(home, false);
    if (imgSkillCd) imgSkillCd->transform()->SetParent(home, false);
}

std::string FigureSkillButton::CooldownToast(int cooldown) {
    return cooldown >= 1 ? std::to_string(cooldown) + I18n::GetText("场战斗后冷却完成") : std::string();
}

void FigureSkillButton::SkillCDClick() {
    const std::string text = active ? CooldownToast(active->GetCurCd()) : std::string();
    if (!text.empty()) BattleScreen().ShowInfo(text);
}

}  // namespace Velmora
