/*
 * Reduces each usable card in a side's hand to a kind, a number and a charging flag, then draws
 * these entries as an icon strip or as explanation rows. SetCtr attaches the strip to a side and
 * records its base position, which SetHeight later offsets, so it has to run before
 * UpdateCardInfo. UpdateCardInfo rebuilds atkList, fills the reused items in listUI and then lifts
 * the strip by its row count. PlayCard does the same and then pops the first item, whose running
 * tween protects its content from later refreshes. The explanation rows share the kinds, icon
 * names and texts through GroupRows, IconName and KindText.
 */
#include "display/EnemyIntents.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/effects/DealCardPowers0to15.h"
#include "battle/effects/DealCardPowers101to119.h"
#include "cards/CardModel.h"
#include "core/QTool.h"
#include "display/BattleFigures.h"
#include "display/BattleSprites.h"
#include "display/MapBattlingUICtr.h"
#include "engine/ui/UI.h"
#include "player/JsonCardModel.h"
#include "run/BACSpineCtr.h"
#include "run/RunFigures.h"
#include "templates/TplBuff.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

// Cards of this type get charging = 1 in their entry; all others get 0.
constexpr int kXuLi = 8;

// A missing key and an empty list both read as 0, so callers can test for an effect with a plain
// >= 1.
int First(const std::map<eCardRightType, std::vector<int>>& values, eCardRightType key) {
    auto it = values.find(key);
    return it == values.end() || it->second.empty() ? 0 : it->second.front();
}

// Without a side the type is 0, so IconName still yields a complete name.
int ArmourType(BattleActorCtr* side) { return side ? static_cast<int>(side->GetExtraHpType()) : 0; }

}  // namespace

// ---- entries ----

IntentEntry AITopAttackInfoUICtr::EntryOf(JsonCardModel& card, BattleActorCtr* side) {
    // The first matching test wins, so their order is the priority: a card that both damages and
    // heals is reported as kind 1 and its healing is not shown. Only kinds 1 and 6 carry a number.
    // A charging card with a first damage value of 12 becomes {1, 12, 1}.
    const int charging = card.GetCardType() == kXuLi ? 1 : 0;
    const auto values = CardModel::GetLeftInfo(card, side);
    if (card.HaveDamage()) return {1, First(values, eCardRightType::damage), charging};
    if (First(values, eCardRightType::addHp) >= 1) return {3, 0, charging};
    if (First(values, eCardRightType::addExtraHp) >= 1) return {2, 0, charging};
    if (auto buff = DealCardPower10::GetTplBuff(&card, side)) {
        // YanQi has to be tested before the debuff flag, or it would be reported as a plain 4 or 5
        // and lose its own icon and text.
        if (buff->type == TplBuff::YanQi) return {9, 0, charging};
        return {buff->isDebuff == 1 ? 5 : 4, 0, charging};
    }
    if (const int n = DealCardPower101::GetNum(&card); n >= 1) return {6, n, charging};
    if (card.HaveEffectInfo(30)) return {7, 0, charging};
    // Whatever no test recognises still gets an entry, shown as unknown behaviour, so the strip
    // has one icon for each counted card.
    return {8, 0, charging};
}

std::vector<IntentEntry> AITopAttackInfoUICtr::GetListAtk(BattleActorCtr* side) {
    std::vector<IntentEntry> out;
    // A side without a model gives an empty list, which UpdateInfo turns into a strip with all
    // items hidden.
    if (!side || !side->Model()) return out;
    for (const CardPtr& c : side->GetListHand())
        if (c && c->Tid > 0) out.push_back(EntryOf(*c, side));
    return out;
}

std::string AITopAttackInfoUICtr::IconName(int kind, BattleActorCtr* side) {
    std::string name = "npcActionState" + std::to_string(kind);
    // Armour has a separate icon for each extra-hp type: with type 3 the name is
    // "npcActionState2_3", while kind 5 is simply "npcActionState5".
    if (kind == 2) name += "_" + std::to_string(ArmourType(side));
    return name;
}

std::string AITopAttackInfoUICtr::KindText(int kind, BattleActorCtr* side) {
    switch (kind) {
        case 1: return I18n::GetText("敌人将对你造成伤害");
        case 3: return I18n::GetText("敌人将恢复气血");
        case 2:
            return I18n::GetText("敌人将获得") +
                   QLangeage::GetExtraHpName(side ? side->GetExtraHpType() : eExtraHpType::None);
        case 9:
            return I18n::GetText("敌人将施放炎气") +
                   QTool::ChangeStrColor(I18n::GetText("【卡牌消耗的怒气加1，若在同一回合内再次受到炎气，则随机烧毁玩家1张手牌。】"),
                                         "#d38058FF");
        case 5: return I18n::GetText("敌人将施放减益效果");
        case 4: return I18n::GetText("敌人将施放增益效果");
        case 6: return I18n::GetText("在计数结束后，敌人将有特殊行动");
        case 7: return I18n::GetText("敌人将移除少年所有护甲");
        case 8: return I18n::GetText("敌人的行为未知");
        default: return {};
    }
}

// Merges entries of equal kind and charging into one row, keeping the number of the first. For
// example {1, 5, 0}, {1, 9, 0}, {1, 7, 1} give (1, 5) and (1001, 7): the 9 is dropped, not added.
std::vector<std::pair<int, int>> AITopAttackInfoUICtr::GroupRows(const std::vector<IntentEntry>& entries) {
    std::vector<std::pair<int, int>> rows;
    for (const IntentEntry& e : entries) {
        // Kinds must stay below 1000, because ShowInfo splits the key again with % 1000 and >
        // 1000.
        const int key = e[0] + 1000 * e[2];
        if (std::none_of(rows.begin(), rows.end(), [key](const auto& r) { return r.first == key; }))
            rows.emplace_back(key, e[1]);
    }
    return rows;
}

// ---- one entry ----

void AttackInfoItem::Init() {
    imgAtk = GetImg("ImgAtk");
    texCount = GetTex("texCount");
    imgStorage = GetImg("ImgStorage");
}

void AttackInfoItem::UpdateInfo(const IntentEntry& entry, BattleActorCtr* side) {
    if (imgAtk)
        if (auto s = LoadBattleSprite(eABType::DreamSprite, AITopAttackInfoUICtr::IconName(entry[0], side))) imgAtk->SetSprite(s);
    // A number below 1 is written as empty text, which also clears what a reused item showed
    // before.
    if (texCount) texCount->SetText(entry[1] >= 1 ? std::to_string(entry[1]) : std::string());
    if (imgStorage) imgStorage->gameObject()->SetActive(entry[2] == 1);
}

void AttackInfoItem::ShowOrHide(bool v) { gameObject()->SetActive(v); }

void AttackInfoItem::SetScale() {
    for (Engine::Component* c : {static_cast<Engine::Component*>(imgAtk.get()), static_cast<Engine::Component*>(texCount.get())})
        if (c) c->transform()->SetLocalScale({localScale, localScale, 1.0f});
}

void AttackInfoItem::ClearAnim() {
    for (Engine::Tween* t : {&scale1, &scale2, &fade1, &fade2}) t->Kill(false);
}

// Brings a reused item back to full colour and, unless its pop is running, to base scale. The
// result tells UpdateInfo whether the content may be replaced; scale1, the icon's scale tween,
// stands for the whole pop.
bool AttackInfoItem::ResetState() {
    const bool running = scale1.IsActive() && scale1.IsPlaying();
    for (Engine::Graphic* g : {static_cast<Engine::Graphic*>(imgAtk.get()), static_cast<Engine::Graphic*>(texCount.get())})
        if (g) g->SetColor({1, 1, 1, 1});
    if (!running) {
        // Tweens are killed before the scale is set, so that none of them writes over it
        // afterwards.
        ClearAnim();
        SetScale();
    }
    return running;
}

// The pop starts from the base scale, whatever scale an earlier animation left behind.
void AttackInfoItem::HideAnim() {
    SetScale();
    AnimInfo(false);
}

// Moves icon and number together over 0.3 s. Showing ends at localScale and alpha 1; hiding ends
// at four times the scale and alpha 0, so the default 0.8 grows to 3.2 while it fades out.
void AttackInfoItem::AnimInfo(bool show) {
    ClearAnim();
    const float s = show ? localScale : 4.0f * localScale;
    const float a = show ? 1.0f : 0.0f;
    auto fade = [](Engine::Graphic* g, float to) {
        // Both accessors hold a checked reference, so a graphic destroyed during the fade reads as
        // 0 and ignores writes.
        Engine::Ref<Engine::Graphic> r(g);
        return Engine::Tweens::Fade([r] { return r ? r->alpha() : 0.0f; },
                                    [r](float v) {
                                        if (r) r->SetAlpha(v);
                                    },
                                    to, 0.3f, g);
    };
    if (imgAtk) {
        scale1 = Engine::Tweens::Scale(imgAtk->transform(), Engine::Vector3{s, s, 1.0f}, 0.3f).SetEase(Engine::Ease::Linear);
        fade1 = fade(imgAtk.get(), a).SetEase(Engine::Ease::Linear);
    }
    if (texCount) {
        scale2 = Engine::Tweens::Scale(texCount->transform(), Engine::Vector3{s, s, 1.0f}, 0.3f).SetEase(Engine::Ease::Linear);
        Engine::Ref<AttackInfoItem> self(this);
        // While the number fades, a hidden item is shown again.
        fade2 = fade(texCount.get(), a).SetEase(Engine::Ease::Linear).OnUpdate([self] {
            if (self && !self->gameObject()->activeSelf()) self->gameObject()->SetActive(true);
        });
    }
}

// ---- explanation row ----

void AttackInfoShow::Init() {
    imgInfo = GetImg("imgAtk");
    texInfo = GetTex("texInfo");
    imgStorage = GetImg("ImgStorage");
    texNum = GetTex("texNum");
}

// Takes a key made by GroupRows: 1001 splits into kind 1 with the charging prefix and mark, while
// 1 gives the same row without them.
void AttackInfoShow::ShowInfo(int info, int value, BattleActorCtr* side) {
    gameObject()->SetActive(true);
    const int kind = info % 1000;
    if (imgInfo)
        if (auto s = LoadBattleSprite(eABType::DreamSprite, AITopAttackInfoUICtr::IconName(kind, side))) imgInfo->SetSprite(s);
    std::string text = AITopAttackInfoUICtr::KindText(kind, side);
    if (info > 1000) text = QTool::ChangeStrColor(I18n::GetText("蓄力【受伤后打断】"), "#d38058FF") + "：" + text;
    if (texInfo) texInfo->SetText(text);
    if (imgStorage) imgStorage->gameObject()->SetActive(info > 1000);
    if (texNum) {
        texNum->SetText(std::to_string(value));
        // EntryOf supplies a number only for damage and countdown kinds; for the others the value
        // is 0 and stays hidden.
        texNum->gameObject()->SetActive(kind == 1 || kind == 6);
    }
    // Measured after the text is set, since the charging prefix can make it longer. A preferred
    // height of 40 gives a row of 68.
    height = (texInfo ? texInfo->preferredHeight() : 0.0f) + 28.0f;
    if (auto* r = RectOf(this)) r->SetSizeDelta({r->sizeDelta().x, height});
}

void AttackInfoShow::Hide() { gameObject()->SetActive(false); }

// ---- the strip ----

void AITopAttackInfoUICtr::Init() {
    listUI.clear();
    itemTpl_ = LoadBattleTemplate(eABType::DreamPrefab, "AttackInfoItem");
}

void AITopAttackInfoUICtr::SetCtr(BattleActorCtr* side) {
    ctr = side;
    MapBattlingUICtr* panel = MapBattlingUICtr::Current();
    // Above the side's first figure, where its skill button stands; a side without figures uses its
    // stand-in's skill point.
    BACSpineCtr* group = side ? BattleFiguresOf(*side) : nullptr;
    if (QSpinePeopleCtr* first = group ? group->GetFirstOne() : nullptr) {
        transform()->SetParent(first->GetSkillParent(), false);
        transform()->SetLocalPosition(first->GetBtnSkillPos());
    } else if (Engine::Transform* point = side && panel ? panel->SkillPoint(*side) : nullptr) {
        transform()->SetParent(point, false);
        transform()->SetLocalPosition({0, 0, 0});
    }
    // Taken after the reparenting, as SetHeight always offsets from this base and not from the
    // current position; repeated refreshes therefore don't add up.
    oldPos = transform()->localPosition();
    const Engine::Vector3 s = transform()->localScale();
    // Only the sign of the x scale is kept, and reversed: 2 becomes -1 and -0.5 becomes 1. Zero
    // has no sign and would divide by zero, so it becomes 1.
    const float sx = s.x == 0.0f ? 1.0f : -s.x / std::fabs(s.x);
    transform()->SetLocalScale({sx, 1.0f, s.z});
}

// Rows are rounded up: 3 entries make 1 row and no lift, 4 make 2 rows and a lift of 50. Later
// rows are laid out downwards, so the lift keeps the bottom row at the base position. With no
// entries the last height and position stay.
void AITopAttackInfoUICtr::SetHeight(int n) {
    if (n < 1) return;
    const int rows = (n + 2) / 3;
    height = rows;
    transform()->SetLocalPosition({oldPos.x, oldPos.y + 50.0f * static_cast<float>(rows) - 50.0f, oldPos.z});
}

void AITopAttackInfoUICtr::UpdateCardInfo() {
    // Must come first, because the height is computed from the atkList filled here.
    UpdateInfo();
    SetHeight(static_cast<int>(atkList.size()));
}

void AITopAttackInfoUICtr::UpdateInfo() {
    BattleActorCtr* side = ctr.get();
    if (!side) return;
    atkList = GetListAtk(side);
    // Destroyed items are removed first, so the loops below can use every remaining reference
    // unchecked.
    std::erase_if(listUI, [](const Engine::Ref<AttackInfoItem>& r) { return !r; });
    // The item list only grows; items beyond the current entries are hidden and used again later.
    while (listUI.size() < atkList.size()) {
        Engine::GameObject* go = itemTpl_.empty() ? Engine::GameObject::Create("AttackInfoItem") : Engine::Instantiate(itemTpl_, transform());
        // Stopping here leaves fewer items than entries, which is why the fill loop checks both
        // sizes.
        if (!go) break;
        if (itemTpl_.empty()) go->transform()->SetParent(transform(), false);
        auto* item = go->GetComponent<AttackInfoItem>();
        if (!item) item = go->AddComponent<AttackInfoItem>();
        item->Init();
        listUI.emplace_back(item);
    }
    for (size_t i = atkList.size(); i < listUI.size(); ++i) listUI[i]->ShowOrHide(false);
    for (size_t i = 0; i < atkList.size() && i < listUI.size(); ++i) {
        // A popping item keeps its old content until its pop is over.
        if (!listUI[i]->ResetState()) listUI[i]->UpdateInfo(atkList[i], side);
        listUI[i]->ShowOrHide(true);
    }
    // Entries stand three to a row, left to right.
    for (size_t i = 0; i < listUI.size(); ++i) {
        // Index 4 is column 1 of row 1, so it stands at x = 0, y = -50.
        const float x = (static_cast<float>(i % 3) - 1.0f) * 50.0f;
        const float y = -50.0f * static_cast<float>(i / 3);
        listUI[i]->transform()->SetLocalPosition({x, y, 0});
    }
}

void AITopAttackInfoUICtr::PlayCard() {
    // The refresh has to precede the pop: once the tween runs, ResetState reports it and
    // UpdateInfo would leave the first item's content untouched.
    UpdateCardInfo();
    if (!listUI.empty() && listUI.front() && !atkList.empty()) listUI.front()->HideAnim();
}

}  // namespace Velmora
