/*
 * Fills the popup beside a held figure and stacks its two boxes. Enter reads the figure and its
 * side from loosely typed arguments, moves the popup to the figure, then runs UpdateOne for the
 * name and skill box and UpdateTwo for the box below. The height UpdateOne returns decides where
 * UpdateTwo puts its box, so the order is fixed. An enemy's second box is built from its hand
 * entries, which IntentMap folds to one per key and InsAttackInfoShow lays out on reused lines.
 */
#include "display/BattlingPeopleUICtr.h"

#include <algorithm>
#include <any>
#include <exception>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/DreamBattleMng.h"
#include "battle/RightBAC.h"
#include "battle/SkillModel.h"
#include "battle/effects/DealCardPower.h"
#include "display/BattleSprites.h"
#include "display/EnemyIntents.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "run/RunFigures.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplHero.h"
#include "templates/TplNpc.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched word is
// not matched again. An empty search word would match at every position and never end, hence the
// early return.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// The faction's value name, which is also its icon's sprite name.
const char* FactionName(eHeroFaction f) {
    switch (f) {
        case eHeroFaction::ZhongLi: return "ZhongLi";
        case eHeroFaction::HaoXia: return "HaoXia";
        case eHeroFaction::CiKe: return "CiKe";
        case eHeroFaction::YouXia: return "YouXia";
        case eHeroFaction::QiZong: return "QiZong";
        case eHeroFaction::All: return "All";
        default: return "None";
    }
}

// Changes the height alone and keeps the width; a null image is ignored.
void SetHeight(Engine::Image* img, float h) {
    if (auto* rt = img ? img->gameObject()->rectTransform() : nullptr) rt->SetSizeDelta({rt->sizeDelta().x, h});
}

}  // namespace

void BattlingPeopleUICtr::Init() {
    imgFaction = GetGo<Engine::Image>("imgFaction");
    texName = GetTex("texName");
    if (Engine::GameObject* go = GetGo("parent")) parent = go->rectTransform();
    if (Engine::GameObject* go = GetGo("skillDesc")) traSkillDesc = go->transform();
    skillBg = GetGo<Engine::Image>("imgSkillBg");
    texSkill = GetTex("texSkillDesc");
    if (Engine::GameObject* go = GetGo("suitDesc")) traSuitDesc = go->transform();
    suitBg = GetGo<Engine::Image>("imgSuitBg");
    imgSuit = GetGo<Engine::Image>("imgSuitIcon");
    texSuit = GetTex("texSuitDesc");
    if (Engine::GameObject* go = GetGo("traAction")) traAction = go->transform();
    shows.clear();
}

// The pointer form of any_cast yields null on a missing or differently typed argument instead of
// throwing, so each field is first reset and then keeps that default. The stored type must match
// exactly: a pointer to a derived class would not be recognised. For the player's side the third
// argument is ignored and the actor comes from the battle manager.
void BattlingPeopleUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    auto arg = [&](size_t i) -> const std::any* { return i < args.size() ? &args[i] : nullptr; };
    Anim = nullptr;
    if (auto* a = arg(0))
        if (auto* f = std::any_cast<QSpinePeopleCtr*>(a)) Anim = *f;
    isLeft = false;
    if (auto* a = arg(1))
        if (auto* b = std::any_cast<bool>(a)) isLeft = *b;
    actor = nullptr;
    if (isLeft) actor = DreamBattleMng::Instance().GetActorCtr(true);
    else if (auto* a = arg(2))
        if (auto* s = std::any_cast<BattleActorCtr*>(a)) actor = *s;
    QSpinePeopleCtr* figure = Anim.get();
    // One of the player's heroes with neither sets nor a skill list has nothing to show, so the
    // popup closes before any layout. An enemy's popup stays open even when it has no skills.
    if (isLeft && actor && figure && actor->GetSuits(figure->GetIndex()).empty() && !figure->GetSkills()) {
        CloseSelf();
        return;
    }
    // Must come before UpdateOne, which shifts the popup relative to where it stands now. Calling
    // UpdateOne again without this reset would move it another 30 up, and an enemy's another 430
    // to the left.
    if (parent && figure) parent->SetPosition(figure->GetMiddlePos());
    const float h = UpdateOne();
    UpdateTwo(h);
    if (imgSuit)
        if (auto s = LoadBattleSprite(eABType::DreamSprite, isLeft ? "peopletaozhuang" : "peoplexingdong")) imgSuit->SetSprite(s);
    if (parent) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent.get());
}

float BattlingPeopleUICtr::UpdateOne() {
    BattleActorCtr* side = actor.get();
    QSpinePeopleCtr* figure = Anim.get();
    if (parent) {
        Engine::Vector3 p = parent->localPosition();
        p.y += 30.0f;
        // An enemy's popup stands to the left of its figure.
        if (!isLeft) p.x -= 430.0f;
        parent->SetLocalPosition(p);
    }
    if (imgFaction && side && side->Model())
        if (auto s = LoadBattleSprite(eABType::DreamSprite, FactionName(side->Model()->faction))) imgFaction->SetSprite(s);
    if (texName) texName->SetText(figure && figure->tpl ? figure->tpl->GetName() : std::string());
    if (traSkillDesc) traSkillDesc->gameObject()->SetActive(true);
    std::string t;
    auto* enemy = dynamic_cast<RightBAC*>(side);
    // An enemy's text comes first from the description of its current deck and part. If that
    // yields nothing, or throws, the text stays empty and the loop below builds it from the
    // skills.
    if (enemy && enemy->Model() && enemy->Model()->npc) {
        try {
            if (auto deck = enemy->Model()->npc->deckCurrent())
                t = TplNpcSkillDesc::GetDesc(deck->id, enemy->CurrentPart(), enemy);
        } catch (const std::exception&) {
            t.clear();  // no description table: the skills' own texts
        }
    }
    const auto* list = figure ? figure->GetSkills() : nullptr;
    if (t.empty() && list) {
        for (const auto& s : *list) {
            if (!s || !s->TplGen() || (side && side->HaveSpecialEffect(eBattleSpecialType::NoSkill))) {
                t += I18n::GetText("无\r\n");
            } else if (side && side->IsUser()) {
                t += s->GetNormalSkillDescHaveCd(side->GetIsMpFaction(), true) + "\r\n";
            } else if (enemy) {
                for (const SkillPtr& k : enemy->GetAllSkills()) {
                    if (!k || !k->TplGen()) continue;
                    t += k->TplGen()->GetTimingDesc() + I18n::GetText("时:");
                    const std::string played = I18n::GetText("打出卡牌");
                    const eActorType target = k->TplGen()->timingTarget;
                    if (target == eActorType::Self || (target == eActorType::AllyAll && t.find(played) != std::string::npos))
                        ReplaceAll(t, played, I18n::GetText("行动"));
                    if (auto powers = k->ListPower()) t += DealCardPowerFactroy::GetDescInfoByPowers(*powers, enemy);
                    // Runs over the whole text gathered so far, since the wording comes out of the
                    // shared skill descriptions.
                    ReplaceAll(t, I18n::GetText("敌方"), I18n::GetText("少年"));
                    t += "\r\n";
                }
            }
        }
    }
    // A figure without a skill list reads 无, the same word a skill without a template gets above.
    if (t.empty() && !list) t += I18n::GetText("无\r\n");
    // Drops the last line break, which would otherwise count as an empty line in the height
    // measured below.
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
    if (texSkill) texSkill->SetText(t);
    // Measured after the text is set, plus 50 for the box's margins. Text 70 high gives a box of
    // 120, and UpdateTwo then places the second box at -(120 + 30) = -150.
    const float h = (texSkill ? texSkill->preferredHeight() : 0.0f) + 50.0f;
    SetHeight(skillBg.get(), h);
    return h;
}

void BattlingPeopleUICtr::UpdateTwo(float h) {
    if (traSuitDesc) {
        traSuitDesc->gameObject()->SetActive(true);
        if (auto* rt = traSuitDesc->gameObject()->rectTransform()) rt->SetAnchoredPosition({0.0f, -(h + 30.0f)});
    }
    if (traAction) traAction->gameObject()->SetActive(false);
    if (texSuit) texSuit->SetText("");
    float height = 0.0f;
    // A hero without set text gets its second box switched off and a height of 0. An enemy's box
    // stays, 50 high when there are no intents.
    if (isLeft) {
        const std::string text = actor && Anim ? actor->GetSuits(Anim->GetIndex()) : std::string();
        if (text.empty()) {
            if (traSuitDesc) traSuitDesc->gameObject()->SetActive(false);
        } else {
            if (texSuit) texSuit->SetText(text);
            height = (texSuit ? texSuit->preferredHeight() : 0.0f) + 50.0f;
        }
    } else {
        if (traAction) traAction->gameObject()->SetActive(true);
        height = InsAttackInfoShow(IntentMap(actor.get())) + 50.0f;
    }
    suitHeight = height;
    SetHeight(suitBg.get(), height);
}

std::vector<std::pair<int, int>> BattlingPeopleUICtr::IntentMap(BattleActorCtr* enemy) {
    if (!enemy) return {};
    return IntentMap(AITopAttackInfoUICtr::GetListAtk(enemy));
}

// A vector of pairs rather than a map, because the lines must follow the order of the hand and not
// that of the keys.
std::vector<std::pair<int, int>> BattlingPeopleUICtr::IntentMap(const std::vector<std::array<int, 3>>& entries) {
    std::vector<std::pair<int, int>> out;
    for (const IntentEntry& e : entries) {
        // Entries {2, 5, 0}, {2, 9, 0}, {2, 4, 1} give (2, 5) and (1002, 4): the second repeats
        // key 2 and is dropped, the third is charged and gets its own line. The keys stay apart as
        // long as kinds are below 1000.
        const int key = e[0] + 1000 * e[2];
        if (std::none_of(out.begin(), out.end(), [key](const auto& p) { return p.first == key; })) out.emplace_back(key, e[1]);
    }
    return out;
}

float BattlingPeopleUICtr::InsAttackInfoShow(const std::vector<std::pair<int, int>>& intents) {
    // Lines are kept between openings and the pool only grows when there are more intents than
    // lines. With an empty template nothing is added, and the fill loop below stops at the lines
    // that exist.
    if (shows.size() < intents.size() && traAction) {
        Engine::ObjectTemplate tpl = LoadBattleTemplate(eABType::DreamPrefab, "AttackInfoShow");
        while (shows.size() < intents.size() && !tpl.empty()) {
            Engine::GameObject* go = Engine::Instantiate(tpl, traAction.get());
            if (!go) break;
            auto* line = go->GetComponent<AttackInfoShow>();
            if (!line) line = go->AddComponent<AttackInfoShow>();
            line->Init();
            shows.emplace_back(line);
        }
    }
    // Lines left from an opening with more intents would still show their old text, so the surplus
    // is hidden.
    for (size_t i = intents.size(); i < shows.size(); ++i)
        if (shows[i]) shows[i]->Hide();
    float sum = 0.0f;
    for (size_t i = 0; i < intents.size() && i < shows.size(); ++i) {
        if (!shows[i]) continue;
        shows[i]->ShowInfo(intents[i].first, intents[i].second, actor.get());
        // The height is read after ShowInfo has filled the line, and the sum sizes the box in
        // UpdateTwo.
        sum += shows[i]->height;
    }
    if (auto* rt = traAction ? traAction->gameObject()->rectTransform() : nullptr) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    return sum;
}

}  // namespace Velmora
