#include "runui/MapHeroMoreInfo.h"

#include "assets/QLoad.h"
#include "battle/BattleActorModel.h"
#include "battle/NpcLoadMng.h"
#include "battle/SkillModel.h"
#include "battle/effects/DealCardPower.h"
#include "core/QTool.h"
#include "player/GamePlayerMng.h"
#include "run/DreamPlayerMng.h"
#include "runui/MapScreenRules.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

template <class C>
Engine::Ref<C> ChildComp(const QUIBase* self, std::string_view name) {
    Engine::Transform* t = QTool::FindChildRecursive(name, self->transform());
    return Engine::Ref<C>(t ? t->gameObject()->GetComponent<C>() : nullptr);
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

}  // namespace

void MapHeroMoreInfo::Init() {
    imgRed = ChildComp<Engine::Image>(this, "imgRed");
    imgGreen = ChildComp<Engine::Image>(this, "imgGreen");
    imgLine1 = ChildComp<Engine::Image>(this, "imgLine1");
    imgLine2 = ChildComp<Engine::Image>(this, "imgLine2");
    texChar1 = ChildComp<Engine::Text>(this, "texChar1");
    texChar2 = ChildComp<Engine::Text>(this, "texChar2");
    texChar3 = ChildComp<Engine::Text>(this, "texChar3");
    texChar4 = ChildComp<Engine::Text>(this, "texChar4");
    texExp = ChildComp<Engine::Text>(this, "texExp");
    Hide();
}

int MapHeroMoreInfo::GetState(int value, bool) { return MapScreen::GetState(value); }
std::string MapHeroMoreInfo::GetCharSprInfo(int s1, int s2) { return MapScreen::GetCharSprInfo(s1, s2); }
std::string MapHeroMoreInfo::GetCharDesc(int labelIndex, int value, bool isAxis1, int state) const {
    return MapScreen::GetCharDesc(labelIndex, value, isAxis1, state);
}
float MapHeroMoreInfo::GetLinePos(int value) const { return MapScreen::GetLinePos(value); }

void MapHeroMoreInfo::Show() {
    gameObject()->SetActive(true);
    const auto& player = DreamPlayerMng::Instance();
    const int v1 = player.GetChar1(), v2 = player.GetChar2();
    const int s1 = GetState(v1, true), s2 = GetState(v2, false);
    auto marker = [](const Engine::Ref<Engine::Image>& img, int state, const Engine::Ref<Engine::Text>& low,
                     const Engine::Ref<Engine::Text>& high) {
        if (!img) return;
        const auto& at = state != 0 ? high : low;
        if (at) img->transform()->SetPosition(at->transform()->position());
        img->SetEnabled(state != 1);
    };
    marker(imgRed, s1, texChar1, texChar2);
    marker(imgGreen, s2, texChar3, texChar4);
    if (texChar1) texChar1->SetText(GetCharDesc(0, v1, true, s1));
    if (texChar2) texChar2->SetText(GetCharDesc(2, v1, true, s1));
    if (texChar3) texChar3->SetText(GetCharDesc(0, v2, false, s2));
    if (texChar4) texChar4->SetText(GetCharDesc(2, v2, false, s2));
    auto line = [this](const Engine::Ref<Engine::Image>& img, int v) {
        if (!img) return;
        auto* rt = img->gameObject()->rectTransform();
        if (rt) rt->SetAnchoredPosition({GetLinePos(v), rt->anchoredPosition().y});
    };
    line(imgLine1, v1);
    line(imgLine2, v2);
    if (texExp) {
        const std::vector<int> exp = player.GetExp();
        const int cur = exp.empty() ? 0 : exp[0], next = exp.size() > 1 ? exp[1] : 9999;
        texExp->SetText(I18n::GetText("经验:") + std::to_string(cur) + "/" + std::to_string(next));
    }
}

void MapHeroMoreInfo::Hide() { gameObject()->SetActive(false); }

// ---- enemy preview row ---------------------------------------------------------------------------

void NpcPreviewItem::Init() {
    head = ChildComp<Engine::Image>(this, "head");
    text = ChildComp<Engine::Text>(this, "text");
}

std::string NpcPreviewItem::getSkillDesc(const TplNpc& npc, int level) {
    auto floor = TplFloor::GetTpl(1);
    auto model = NpcLoadMng::Instance().SpawnNpcModel(eMapEventType::Fighting, npc.id, 1.0f, level, 0, floor.get(), 1);
    if (model && !model->skills.empty() && model->skills.front()) {
        const auto& skill = *model->skills.front();
        if (auto gen = skill.TplGen()) {
            auto powers = skill.ListPower();
            std::string text = gen->GetTimingDesc() + I18n::GetText("时:") +
                               (powers ? DealCardPowerFactroy::GetDescInfoByPowers(*powers, nullptr) : std::string());
            ReplaceAll(text, I18n::GetText("敌方"), I18n::GetText("少年"));
            return text;
        }
    }
    return I18n::GetText("无");
}

void NpcPreviewItem::SetNpc(std::shared_ptr<const TplNpc> npc, int level) {
    if (!npc) return;
    if (head) head->SetSprite(SpriteGetTool::GetHeroIcon(npc->heroId, eHeroIconType::Fang));
    auto hero = GamePlayerMng::Instance().GetHeroConfig(npc->heroId);
    const std::string name = hero ? hero->GetName() : std::string();
    if (text) text->SetText(name + " " + std::to_string(level) + I18n::GetText("级") + "\r\n" + getSkillDesc(*npc, level));
}

}  // namespace Velmora
