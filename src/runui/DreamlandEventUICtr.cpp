/*
 * Runs the challenge panel of one area, with a tab of goals that earn points and a tab of rewards
 * unlocked by those points. Rewards and goals come in a normal and a special track, and the
 * special one needs the area's token item. Enter stores the area, from which AreaId feeds the
 * lookups of points, token and rows. A tap on a claimable reward travels from the column to
 * BtnRewardClick, which sends the request, and FetchDreamlandAwardRes then records the claim and
 * updates the column and the red point.
 */
#include "runui/DreamlandEventUICtr.h"

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "core/QExtend.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "items/GoodUICtr.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "runui/RunPageCells.h"
#include "runui/RunPageText.h"
#include "templates/TplDream.h"
#include "templates/TplItem.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {
GamePlayerMng& Gp() { return GamePlayerMng::Instance(); }
void Active(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
Engine::Ref<Engine::GameObject> Child(QUIBase* b, const char* name) { return Engine::Ref<Engine::GameObject>(b->GetGo(name)); }
}  // namespace

// ---- reward column ----

int EventGetItemUICtr::GetState(int points, const TplDreamlandReward* r) {
    if (!r) return 0;
    if (r->type == 2 && !DreamlandEventUICtr::HasToken(r->dreamland)) return 0;
    if (Gp().GetDreamlandEventState(*r)) return 3;
    if (points < r->point) return 1;
    return 2;
}

void EventGetItemUICtr::Init(DreamlandEventUICtr* panel) {
    root = Engine::Ref<DreamlandEventUICtr>(panel);
    texNowPoint = Engine::Ref<Engine::Text>(GetTex("texNowPoint"));
    imgNormalBlack = Child(this, "imgNormalBlack");
    imgSpecialBlack = Child(this, "imgSpecialBlack");
    imgNormalGeted = Child(this, "imgNormalGeted");
    imgSpecialGeted = Child(this, "imgSpecialGeted");
    imgNormalRedPoint = Child(this, "imgNormalRedPoint");
    imgSpecialRedPoint = Child(this, "imgSpecialRedPoint");
    imgLock = Child(this, "imgLock");
    Engine::Ref<EventGetItemUICtr> self(this);
    // Both tracks share one setup. A tap on the good itself claims while the track's state is 2
    // and otherwise shows the item's details, and the state is read at the time of the tap, not
    // when the handler is made.
    for (auto [name, cell, special] : {std::tuple{"goodNormal", &goodNormal, false}, std::tuple{"goodSpecial", &goodSpecial, true}}) {
        if (auto* g = GoodCellUnder(GetTra(name), std::string(name) + "Cell")) {
            g->Init([self, special](GoodUICtr* c) {
                if (!self) return;
                if ((special ? self->curSpecialState : self->curNormalState) == 2) self->Click(special);
                else GoodUICtr::NormalShowInfo(c);
            });
            *cell = Engine::Ref<GoodUICtr>(g);
        }
    }
    InitBtnHaveSound("imgNormal", [self] {
        if (self) self->Click(false);
    });
    InitBtnHaveSound("imgSpecial", [self] {
        if (self) self->Click(true);
    });
    // The lock answers with the purchase hint only where the column has a special reward; a column
    // without one stays silent.
    InitBtnHaveSound("imgLock", [self] {
        if (self && self->specialReward && self->root)
            QMoveInfoMng::Instance().ShowInfo(DreamlandEventUICtr::LockToast(self->root->AreaId()));
    });
    if (imgNormalRedPoint) QTool::DoImgRedPoint(imgNormalRedPoint->transform(), false);
    if (imgSpecialRedPoint) QTool::DoImgRedPoint(imgSpecialRedPoint->transform(), false);
}

// The background images of both tracks come here. State 2 passes the reward to the panel for
// claiming; other states show the details of the good, whose list must hold at least an id and a
// count.
void EventGetItemUICtr::Click(bool special) {
    const auto& reward = special ? specialReward : normalReward;
    if ((special ? curSpecialState : curNormalState) == 2) {
        if (root) root->BtnRewardClick(this, reward);
        return;
    }
    if (reward && reward->reward.size() >= 2)
        GoodUICtr::NormalShowInfoByItem(std::make_shared<JsonItemModel>(reward->reward[0], reward->reward[1]));
}

void EventGetItemUICtr::UpdateInfo(int points, int threshold, bool hasToken, std::shared_ptr<const TplDreamlandReward> normal,
                                   std::shared_ptr<const TplDreamlandReward> special) {
    if (texNowPoint) texNowPoint->SetText(std::to_string(threshold));
    Active(imgSpecialBlack, points < threshold || !hasToken);
    Active(imgNormalBlack, points < threshold);
    // One routine serves both tracks. It hides the cell when the reward is missing or has no id
    // and count, and writes the state through the reference, so the click handlers and the two
    // marks agree on the same value.
    auto track = [points](const std::shared_ptr<const TplDreamlandReward>& r, const Engine::Ref<GoodUICtr>& cell, int& state,
                          const Engine::Ref<Engine::GameObject>& dot, const Engine::Ref<Engine::GameObject>& got) {
        const bool has = r && r->reward.size() >= 2;
        if (cell) {
            cell->gameObject()->SetActive(has);
            if (has) cell->ShowInfo(std::make_shared<JsonItemModel>(r->reward[0], r->reward[1]), -1);
        }
        state = GetState(points, r.get());
        Active(dot, state == 2);
        Active(got, state == 3);
    };
    track(normal, goodNormal, curNormalState, imgNormalRedPoint, imgNormalGeted);
    track(special, goodSpecial, curSpecialState, imgSpecialRedPoint, imgSpecialGeted);
    // The lock needs both a special reward to guard and a missing token, so an empty special slot
    // shows no lock.
    Active(imgLock, special && !hasToken);
    // The rewards are moved into the members last, because the code above still reads the
    // parameters.
    normalReward = std::move(normal);
    specialReward = std::move(special);
}

// Marks one track as claimed without recomputing the column. Setting the state to 3 also makes
// further taps show details instead of sending the claim again.
void EventGetItemUICtr::ShowSus(int type) {
    if (type == 1) {
        curNormalState = 3;
        Active(imgNormalGeted, true);
        Active(imgNormalRedPoint, false);
    } else {
        curSpecialState = 3;
        Active(imgSpecialGeted, true);
        Active(imgSpecialRedPoint, false);
    }
}

// ---- goal row ----

void EvenItemtUICtr::Init(DreamlandEventUICtr* panel) {
    root = Engine::Ref<DreamlandEventUICtr>(panel);
    texName = Engine::Ref<Engine::Text>(GetTex("texName"));
    texPoint = Engine::Ref<Engine::Text>(GetTex("texPoint"));
    imgLock = Child(this, "imgLock");
    Engine::Ref<EvenItemtUICtr> self(this);
    InitBtnHaveSound("imgLock", [self] {
        if (self && self->root) QMoveInfoMng::Instance().ShowInfo(DreamlandEventUICtr::LockToast(self->root->AreaId()));
    });
}

void EvenItemtUICtr::UpdateInfo(bool unlocked, std::shared_ptr<const TplDreamlandEvent> event) {
    tpl = std::move(event);
    // A reused row may have been hidden by an earlier, shorter list, so it is switched on before
    // it is filled.
    gameObject()->SetActive(true);
    Active(imgLock, !unlocked);
    if (!tpl) return;
    // The player's progress drives both texts: it goes into the description and decides whether
    // the goal is finished, which colours its points green.
    const int count = Gp().GetDreamlandEventInfoByEvent(*tpl);
    if (texName) texName->SetText(tpl->GetDesc(count, true));
    if (texPoint) {
        const std::string p = std::to_string(tpl->point);
        texPoint->SetText(tpl->IsFinished(count) ? RunText::Colour(p, "#00AE3BFF") : p);
    }
}

// ---- panel ----

int DreamlandEventUICtr::TokenId(int area) { return TplItem::tiaozhanlin + area; }
bool DreamlandEventUICtr::HasToken(int area) { return Gp().HaveGood(TokenId(area)); }
std::string DreamlandEventUICtr::TokenName(int area) {
    // The name has to be known before the token is bought, so an item model is made just for it
    // when the player holds none.
    auto held = Gp().GetGood(TokenId(area));
    return held ? held->GetGoodName() : JsonItemModel(TokenId(area), 1).GetGoodName();
}
std::string DreamlandEventUICtr::LockToast(int area) {
    return I18n::GetText("购买") + RunText::Colour(TokenName(area), "#C14A00FF") + I18n::GetText("后解锁");
}

// Tells whether anything in the area can be claimed now, and stops at the first such reward. It
// uses the same state rule as the columns, so special rewards count only with the token.
bool DreamlandEventUICtr::HaveInfo(int area) {
    const auto rows = TplDreamlandReward::GetTpl(area);
    if (rows.empty()) return false;
    const int points = Gp().GetDreamlandEventPoint(area);
    for (const auto& r : rows)
        if (EventGetItemUICtr::GetState(points, r.get()) == 2) return true;
    return false;
}

DreamlandEventUICtr* DreamlandEventUICtr::ShowInfo(std::shared_ptr<const TplDreamland> area) {
    PanelArgs args{std::move(area)};
    return dynamic_cast<DreamlandEventUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::GamePrefab, std::string(EnumName(QUIName_Game::DreamlandEventUICtr)), args));
}

int DreamlandEventUICtr::AreaId() const { return dreamland ? dreamland->id : 0; }

void DreamlandEventUICtr::Init() {
    QUIPanel::Init();
    goReward = Child(this, "goReward");
    goEvent = Child(this, "goEvent");
    imgRedPoint = Child(this, "imgRedPoint");
    btnBuyLin1 = Child(this, "btnBuyLin1");
    btnBuyLin2 = Child(this, "btnBuyLin2");
    imgSpecialMask = Child(this, "imgSpecialMask");
    imgEventLock = Child(this, "imgEventLock");
    btn1 = Engine::Ref<Engine::Image>(GetImg("btn1"));
    btn2 = Engine::Ref<Engine::Image>(GetImg("btn2"));
    imgSpecialInfo = Engine::Ref<Engine::Image>(GetImg("imgSpecialInfo"));
    imgTiaoZhanInfo = Engine::Ref<Engine::Image>(GetImg("imgTiaoZhanInfo"));
    imgSpecialInfoMask = Engine::Ref<Engine::Image>(GetImg("imgSpecialInfoMask"));
    Engine::Ref<DreamlandEventUICtr> self(this);
    InitBtnHaveSound("btnClose", [self] {
        if (self) self->CloseSelf();
    });
    InitBtnHaveSound("btn1", [self] {
        if (self) self->Btn1Click();
    });
    InitBtnHaveSound("btn2", [self] {
        if (self) self->Btn2Click();
    });
    auto buy = [] { Engine::Log::Info("events panel: the mall is not built yet"); };
    InitBtnHaveSound("btnBuyLin1", buy);
    InitBtnHaveSound("btnBuyLin2", buy);
    InitBtnHaveSound("btnHelp", [self] {
        Engine::Transform* t = self ? self->GetTra("btnHelp") : nullptr;
        if (!t) return;
        const std::string text = RunText::Colour(I18n::GetText("挑战令"), "#d38058FF") +
                                 I18n::GetText("：完成挑战后可获得挑战点，满足一定数量的挑战点后可领取奖励。") + "\r\n" +
                                 RunText::Colour(I18n::GetText("英雄令"), "#d38058FF") +
                                 I18n::GetText("：解锁更多挑战和更丰富的挑战点奖励。可在江湖商城购买。");
        SkillInfoDescUICtr::OpenInfo(text, t->position(), {0.0f, 0.0f});
    });
    InitBtnHaveSound("imgEventLock", [self] {
        if (self) QMoveInfoMng::Instance().ShowInfo(LockToast(self->AreaId()));
    });
    // The handler is registered under this panel as owner, and End removes it by the same name and
    // owner. The two must stay paired.
    AppHooks().OpOwnedEvent("FetchDreamlandAwardRes", this, [self](const NetBody& b) {
        if (self) self->FetchDreamlandAwardRes(b);
    });
    if (imgRedPoint) QTool::DoImgRedPoint(imgRedPoint->transform(), false);
    auto set = [this](const char* name, const char* t) {
        if (auto* x = GetTex(name)) x->SetText(I18n::GetText(t));
    };
    set("tex1", "挑战");
    set("tex2", "奖励");
    set("buyText", "购买");
    set("ownText", "拥有");
    set("ownText2", "拥有");
    // This label has no name of its own to look up and is reached through its button; the holder,
    // the child and the component are each tested, since any of them may be missing.
    if (auto* t = GetTra("btnBuyLin2") ? GetTra("btnBuyLin2")->Find("Text") : nullptr)
        if (auto* x = t->gameObject()->GetComponent<Engine::Text>()) x->SetText(I18n::GetText("购买"));
}

void DreamlandEventUICtr::End() {
    QUIPanel::End();
    AppHooks().RemoveOwnedEvent("FetchDreamlandAwardRes", this);
}

void DreamlandEventUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    if (args.empty()) return;
    // The area must be set before the calls below, because the tab, the red point and the token
    // checks all read it through AreaId. The panel opens on the goals tab.
    if (auto* v = PanelArg<std::shared_ptr<const TplDreamland>>(args, 0)) dreamland = *v;
    Btn2Click();
    UpdateRedPoint();
    UpdatePanel();
}

void DreamlandEventUICtr::UpdatePanel() {
    if (!dreamland || !btnBuyLin1 || !btnBuyLin2) return;
    const bool has = HasToken(AreaId());
    Active(btnBuyLin1, !has);
    Active(btnBuyLin2, !has);
    Active(imgSpecialMask, !has);
    Active(imgEventLock, !has);
    // Without the token the special pictures are tinted grey, which matches the mask, lock and buy
    // buttons switched on above.
    const Engine::Color c = has ? Engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : Engine::Color{0.54f, 0.54f, 0.54f, 1.0f};
    if (imgSpecialInfo) imgSpecialInfo->SetColor(c);
    if (imgSpecialInfoMask) imgSpecialInfoMask->SetColor(c);
}

void DreamlandEventUICtr::ShowItemInfo(bool rewards) {
    Active(goReward, rewards);
    Active(goEvent, !rewards);
    Engine::Image* pressed = rewards ? btn1.get() : btn2.get();
    // Only the button pressed before is set back to its normal picture, and not when the same tab
    // is chosen again. On the first call preBtn is empty and there is nothing to reset.
    if (preBtn && preBtn.get() != pressed)
        preBtn->SetSprite(AppHooks().load->LoadSprite(eABType::UnlessLoginSpriteCommon, "smallLeftBtnNormal"));
    if (pressed) pressed->SetSprite(AppHooks().load->LoadSprite(eABType::UnlessLoginSpriteCommon, "smallLeftBtnPress"));
    preBtn = Engine::Ref<Engine::Image>(pressed);
    const int area = AreaId();
    const std::string name = TokenName(area);
    for (const char* n : {"texSpecialInfo", "texTiaoZhanInfo"})
        if (auto* t = GetTex(n)) t->SetText(name);
    for (const char* n : {"texNormalInfo", "texNormalTiaoZhanInfo"})
        if (auto* t = GetTex(n)) t->SetText(I18n::GetText("挑战令"));
    // The picture is chosen by area, such as "tiaozhan2" for area 2. If it cannot be loaded, the
    // images keep the sprite they have.
    auto pic = AppHooks().load->LoadSprite(eABType::GameSprite, "tiaozhan" + std::to_string(area));
    if (imgSpecialInfo && pic) imgSpecialInfo->SetSprite(pic);
    if (imgTiaoZhanInfo && pic) imgTiaoZhanInfo->SetSprite(pic);
}

void DreamlandEventUICtr::Btn1Click() {
    ShowItemInfo(true);
    UpdateReward();
}

void DreamlandEventUICtr::Btn2Click() {
    ShowItemInfo(false);
    UpdateEvent();
}

// Fills one track of goals from a pool of rows that grows when needed and never shrinks. The
// caller passes the pool that belongs to the parent, so the normal and special rows stay apart.
void DreamlandEventUICtr::UpdateEventInfo(const std::vector<std::shared_ptr<const TplDreamlandEvent>>& list,
                                          std::vector<Engine::Ref<EvenItemtUICtr>>& rows, Engine::Transform* parent,
                                          bool unlocked) {
    if (!parent) return;
    if (rows.size() < list.size()) {
        const Engine::ObjectTemplate tpl = AppHooks().load->LoadGo(eABType::GamePrefab, "DreamEventItem");
        while (rows.size() < list.size()) {
            Engine::GameObject* go = Engine::Instantiate(tpl, parent);
            // Leaving the loop here matters: without a new row the pool would not grow and the
            // loop would never end. Goals beyond the rows made are then not shown.
            if (!go) break;
            auto* row = go->GetComponent<EvenItemtUICtr>();
            if (!row) row = go->AddComponent<EvenItemtUICtr>();
            row->Init(this);
            rows.emplace_back(row);
        }
    }
    // Rows past the end of the list are hidden and kept for later: with five rows and three goals,
    // the last two are switched off.
    for (size_t k = 0; k < rows.size(); ++k) {
        if (!rows[k]) continue;
        if (k < list.size()) rows[k]->UpdateInfo(unlocked, list[k]);
        else rows[k]->gameObject()->SetActive(false);
    }
    if (auto* rt = parent->gameObject()->rectTransform()) {
        // The height follows the number of goals, not of pooled rows, so hidden rows leave no gap
        // at the end. The width is kept.
        rt->SetSizeDelta({rt->sizeDelta().x, ListHeight(static_cast<int>(list.size()))});
        QExtend::ForceRebuildLayoutImmediate(rt);
    }
}

void DreamlandEventUICtr::UpdateEvent() {
    const int area = AreaId();
    nowPoint = Gp().GetDreamlandEventPoint(area);
    // Normal goals are open to every player, while the special list below is locked until the
    // token is held.
    UpdateEventInfo(TplDreamlandEvent::GetTplsInfo(area, false), normalEvent, GetTra("NormalParent"), true);
    if (auto* t = GetTex("texNexNowPoint")) t->SetText(std::to_string(nowPoint));
    UpdateEventInfo(TplDreamlandEvent::GetTplsInfo(area, true), SpecialEvent, GetTra("SpecialParent"), HasToken(area));
}

// Builds the ten reward columns once and refills them on each visit to the tab, so points, token
// and claims are current.
void DreamlandEventUICtr::UpdateReward() {
    const int area = AreaId();
    nowPoint = Gp().GetDreamlandEventPoint(area);
    if (auto* t = GetTex("texNowPoint")) t->SetText(std::to_string(nowPoint));
    Engine::Transform* parent = GetTra("Parent");
    if (!parent) return;
    if (listUi.size() < 10) {
        const Engine::ObjectTemplate tpl = AppHooks().load->LoadGo(eABType::GamePrefab, "eventItem");
        while (listUi.size() < 10) {
            Engine::GameObject* go = Engine::Instantiate(tpl, parent);
            if (!go) break;
            auto* col = go->GetComponent<EventGetItemUICtr>();
            if (!col) col = go->AddComponent<EventGetItemUICtr>();
            col->Init(this);
            listUi.emplace_back(col);
        }
    }
    if (auto* rt = parent->gameObject()->rectTransform()) {
        // The content is made ten cells wide, for example 1000 for the default cell of 100; a grid
        // on the parent supplies its own cell width instead.
        float cell = 100.0f;
        if (auto* grid = parent->gameObject()->GetComponent<Engine::GridLayoutGroup>()) cell = grid->cellSize.x;
        rt->SetSizeDelta({cell * 10.0f, rt->sizeDelta().y});
    }
    // Puts the content back at its origin, so a scroll position from an earlier visit is not kept.
    parent->SetLocalPosition({});
    const bool has = HasToken(area);
    for (size_t k = 0; k < listUi.size(); ++k) {
        // The columns stand for thresholds of 10 to 100 in steps of 10: k = 0 gives 10 and k = 9
        // gives 100. The lookup must return two entries, the normal reward first and the special
        // one second, either of which may be null.
        const int threshold = 10 * static_cast<int>(k + 1);
        const auto pair = TplDreamlandReward::GetTpl(area, threshold);
        if (listUi[k]) listUi[k]->UpdateInfo(nowPoint, threshold, has, pair[0], pair[1]);
    }
    QExtend::ForceRebuildLayoutImmediate(parent->gameObject()->rectTransform());
}

void DreamlandEventUICtr::UpdateRedPoint() { Active(imgRedPoint, HaveInfo(AreaId())); }

void DreamlandEventUICtr::BtnRewardClick(EventGetItemUICtr* column, std::shared_ptr<const TplDreamlandReward> reward) {
    if (!reward) return;
    // The column and the reward are remembered before sending, because the reply handler reads
    // nothing but a result code and takes from these members what was claimed.
    itemUICtr = Engine::Ref<EventGetItemUICtr>(column);
    reawrd = reward;
    NetBody body = NetBody::object();
    body["AwardId"] = reward->id;
    AppHooks().RequireInfo("FetchDreamlandAwardReq", &body, true);
}

void DreamlandEventUICtr::FetchDreamlandAwardRes(const NetBody& reply) {
    auto r = reply.find("Result");
    // Success needs an integer Result of 1 and a remembered reward; a missing field, another type
    // or another value ends in the failure message below.
    if (r != reply.end() && r->is_number_integer() && r->get<int>() == 1 && reawrd) {
        // The claim is recorded before the red point is updated, since that check reads the
        // claimed state again and would otherwise still count this reward as claimable.
        Gp().SetDreamlandEventState(reawrd->id);
        if (itemUICtr) itemUICtr->ShowSus(reawrd->type == 1 ? 1 : 2);
        UpdateRedPoint();
        return;
    }
    QMoveInfoMng::Instance().ShowInfo(QLangeage::GetStr(QLangeage::Common_Error_GeFail));
}

}  // namespace Velmora
