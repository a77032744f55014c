/*
 * Steps the player through up to three views on one panel, told apart by curInfo: 1 for scores, 2
 * for goals, 3 for goods. Open packs its parameters by position, Enter unpacks them and starts the
 * score view, and after that the confirm button drives the flow, with BtnSureClick picking the
 * next view that has something to show. The score and goal views each run a coroutine that hides
 * the button, reveals the rows in turn and brings the button back. RealEnd finishes the flow, and
 * a skipped run reaches it straight from Enter.
 */
#include "runui/EndDreamlandUICtr.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/QExtend.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "items/GoodUICtr.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/RunRecords.h"
#include "runui/RunPageText.h"
#include "templates/TplDream.h"
#include "templates/TplRunServices.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {
// Eight category rows and a last one for their total; Init and ScoreValues both depend on this
// count.
constexpr int kScoreRows = 9;

// Sets or animates the alpha of one graphic. Older tweens on it are killed first, since two fades
// would fight over the same alpha. Zero seconds applies the end value at once, which is how the
// coroutines blank the rows before revealing them. A null graphic is ignored, so a row may lack
// some of its parts.
void Fade(Engine::Graphic* g, bool show, float seconds) {
    if (!g) return;
    Engine::Ref<Engine::Graphic> ref(g);
    Engine::Tweens::KillTarget(g);
    if (seconds <= 0.0f) {
        g->SetAlpha(show ? 1.0f : 0.0f);
        return;
    }
    Engine::Tweens::Fade([ref] { return ref ? ref->color().a : 0.0f; },
                         [ref](float a) {
                             if (ref) ref->SetAlpha(a);
                         },
                         show ? 1.0f : 0.0f, seconds, g)
        .SetEase(Engine::Ease::Linear);
}

// With no hook installed the count is 0.
int EventCount(const TplDreamlandEvent& e) {
    return TplRunHooks().GetDreamlandEventInfoByEvent ? TplRunHooks().GetDreamlandEventInfoByEvent(e) : 0;
}
}  // namespace

// ---- score row ----

void EndScoreItemUICtr::Init() {
    imgMask = Engine::Ref<Engine::Image>(gameObject()->GetComponent<Engine::Image>());
    texName = Engine::Ref<Engine::Text>(GetTex("texName"));
    texScore = Engine::Ref<Engine::Text>(GetTex("texScore"));
    Hide();
}

void EndScoreItemUICtr::Show(const std::string& label, const std::string& value) {
    gameObject()->SetActive(true);
    if (texName) texName->SetText(label);
    if (texScore) texScore->SetText(value);
}

void EndScoreItemUICtr::Hide() { gameObject()->SetActive(false); }

void EndScoreItemUICtr::DoAnim(bool show, float seconds) {
    Fade(imgMask.get(), show, seconds);
    Fade(texName.get(), show, seconds);
    Fade(texScore.get(), show, seconds);
}

// ---- event row ----

void EndEventItemUICtr::Init() {
    imgBg = Engine::Ref<Engine::Image>(gameObject()->GetComponent<Engine::Image>());
    // The names cross here: the child called imgBg goes into imgBarBg, while the imgBg field holds
    // the image on the row's own object.
    imgBarBg = Engine::Ref<Engine::Image>(GetImg("imgBg"));
    imgSlider = Engine::Ref<Engine::Image>(GetImg("imgSlider"));
    texName = Engine::Ref<Engine::Text>(GetTex("texName"));
    texProgress = Engine::Ref<Engine::Text>(GetTex("texProgress"));
    Hide();
}

// Fills the row but draws the bar empty; DoAnim with a positive time then counts it up to the
// stored progress. One count feeds the text, its colour and the bar, so the three agree.
void EndEventItemUICtr::ShowInfo(const TplDreamlandEvent& event) {
    gameObject()->SetActive(true);
    const int count = EventCount(event);
    if (texName)
        texName->SetText(RunText::Colour(event.GetDesc(count, false), event.IsFinished(count) ? "#59E800FF" : "#FFFFFFFF"));
    progress = event.GetProgress(count);
    UpdateProgress(0.0f);
}

void EndEventItemUICtr::Hide() { gameObject()->SetActive(false); }

void EndEventItemUICtr::UpdateProgress(float fraction) {
    if (!imgSlider) return;
    const int total = progress[1];
    imgSlider->SetFillAmount(total != 0 ? static_cast<float>(progress[0]) / static_cast<float>(total) * fraction : 0.0f);
    if (texProgress)
        texProgress->SetText(std::to_string(static_cast<int>(static_cast<float>(progress[0]) * fraction)) + "/" +
                             std::to_string(total));
}

void EndEventItemUICtr::DoAnim(bool show, float seconds) {
    for (Engine::Graphic* g : std::initializer_list<Engine::Graphic*>{imgBg.get(), imgBarBg.get(), texName.get(),
                                                                     imgSlider.get(), texProgress.get()})
        Fade(g, show, seconds);
    // The count is tied to the game object and not to a graphic, so the kills inside Fade do not
    // cover it. Left running, it would go on writing to a row that has since been blanked or given
    // another goal.
    counter.Kill();
    if (seconds <= 0.0f) return;
    // The bar fills once the row has faded in.
    Engine::Ref<EndEventItemUICtr> self(this);
    // Both tween callbacks share this value, and it has to outlive the function, so it sits on the
    // heap.
    auto step = std::make_shared<int>(0);
    counter = Engine::Tweens::To([step] { return *step; },
                                 [self, step](int v) {
                                     *step = v;
                                     if (self) self->UpdateProgress(static_cast<float>(v) * 0.01f);
                                 },
                                 100, seconds)
                  .SetEase(Engine::Ease::Linear)
                  .SetDelay(seconds)
                  .SetTarget(gameObject());
}

// ---- the screen ----

EndDreamlandUICtr* EndDreamlandUICtr::Open(std::shared_ptr<CacheDreamlandMapData> map, SureFn onSure,
                                           const JosnDreamlandReward& reward, bool isWinner, const Events& events,
                                           int lastGold, bool isSkip) {
    // Enter reads these back by index and exact type, so a change of order or type here needs the
    // same change there. lastGold is the sixth entry and ends up in nexCount.
    PanelArgs args{std::move(map), std::move(onSure), reward, isWinner, events, lastGold, isSkip};
    return dynamic_cast<EndDreamlandUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::DreamAndGamePrefab, std::string(EnumName(QUIName_DreamAndGame::EndDreamlandUICtr)), args));
}

void EndDreamlandUICtr::Init() {
    QUIPanel::Init();
    scoreUI = Engine::Ref<Engine::GameObject>(GetGo("scoreUI"));
    eventUI = Engine::Ref<Engine::GameObject>(GetGo("eventUI"));
    goodUI = Engine::Ref<Engine::GameObject>(GetGo("goodUI"));
    titleWinner = Engine::Ref<Engine::GameObject>(GetGo("titleWinner"));
    titleLoser = Engine::Ref<Engine::GameObject>(GetGo("titleLoser"));
    goEventParent = Engine::Ref<Engine::Transform>(GetTra("goEventParent"));
    goScoreParent = Engine::Ref<Engine::Transform>(GetTra("goScoreParent"));
    content = Engine::Ref<Engine::Transform>(GetTra("Content"));
    parent = Engine::Ref<Engine::Transform>(GetTra("Parent"));
    texBtnInfo = Engine::Ref<Engine::Text>(GetTex("texBtnInfo"));
    Engine::Ref<EndDreamlandUICtr> self(this);
    btnSure = Engine::Ref<Engine::Button>(InitBtnHaveSound("btnSure", [self] {
        if (self) self->BtnSureClick();
    }));
    // The score rows are built once here and stay for the panel's lifetime; ShowScores just
    // refills them.
    const Engine::ObjectTemplate row = AppHooks().load->LoadGo(eABType::DreamAndGamePrefab, "scoreItem");
    for (int i = 0; i < kScoreRows && goScoreParent; ++i) {
        Engine::GameObject* go = Engine::Instantiate(row, goScoreParent.get());
        if (!go) {
            Engine::Log::Error("end of run: no score row template");
            break;
        }
        go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        auto* item = go->GetComponent<EndScoreItemUICtr>();
        if (!item) item = go->AddComponent<EndScoreItemUICtr>();
        item->Init();
        scores.emplace_back(item);
    }
    if (goScoreParent) QExtend::ForceRebuildLayoutImmediate(goScoreParent->gameObject()->rectTransform());
}

// An argument that is absent or of another type leaves the member as it was.
void EndDreamlandUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    if (auto* v = PanelArg<std::shared_ptr<CacheDreamlandMapData>>(args, 0)) dreamland = *v;
    if (auto* v = PanelArg<SureFn>(args, 1)) delSure = *v;
    if (auto* v = PanelArg<JosnDreamlandReward>(args, 2)) reward = *v;
    if (auto* v = PanelArg<bool>(args, 3)) isWinner = *v;
    if (auto* v = PanelArg<Events>(args, 4)) dreamEvents = *v;
    if (auto* v = PanelArg<int>(args, 5)) nexCount = *v;
    if (auto* v = PanelArg<bool>(args, 6)) isSkip = *v;
    // Start from the first page and lift the guard, or a panel entered again would ignore its
    // confirm button.
    eventIndex = 0;
    finished = false;
    // A skipped run shows no view, yet its stored halves are still emptied and the continuation
    // still runs, here from within Enter.
    if (isSkip) {
        RealEnd();
        return;
    }
    ShowScores();
}

// Returns nine values even when no player half is stored; they are then all 0.
std::vector<int> EndDreamlandUICtr::ScoreValues(int runType) {
    std::vector<int> out;
    auto player = DreamMapMng::StoredPlayer(runType);
    int total = 0;
    for (int i = 0; i < kScoreRows - 1; ++i) {
        const int v = player ? player->GetEndDreamScore(i) : 0;
        total += v;
        out.push_back(v);
    }
    out.push_back(total);
    return out;
}

void EndDreamlandUICtr::ShowScores() {
    curInfo = 1;
    if (texBtnInfo) texBtnInfo->SetText(I18n::GetText("确定"));
    if (scoreUI) scoreUI->SetActive(true);
    if (eventUI) eventUI->SetActive(false);
    if (goodUI) goodUI->SetActive(false);
    const std::vector<int> values = ScoreValues(dreamland ? dreamland->dreamlandType : 1);
    for (size_t i = 0; i < scores.size() && i < values.size(); ++i)
        if (scores[i]) scores[i]->Show(QLangeage::GetEndDreamScore(static_cast<int>(i)), std::to_string(values[i]) + I18n::GetText("分"));
    // The rows were laid out while hidden.
    if (goScoreParent) QExtend::ForceRebuildLayoutImmediate(goScoreParent->gameObject()->rectTransform());
    // Stop an earlier reveal first, so that two coroutines never work on the rows and the button
    // together.
    anim.Stop();
    anim = StartCoroutine(IeScores());
}

// The button stays hidden during the reveal, so the view cannot be left halfway. The rows are made
// transparent rather than inactive.
Engine::Routine EndDreamlandUICtr::IeScores() {
    if (btnSure) btnSure->gameObject()->SetActive(false);
    for (auto& s : scores)
        if (s) s->DoAnim(false, 0.0f);
    co_await Engine::NextFrame{};
    for (size_t i = 0; i < scores.size(); ++i) {
        // The last row holds the total and gets a longer pause and a slower fade. The new timings
        // stay in the members, so the scroll below also takes 0.6 seconds for this row, and
        // ShowEvents has to set its own values.
        if (i + 1 == scores.size()) {
            fadeTimr = 1.0f;
            betweenTimer = 0.6f;
            co_await Engine::WaitForSeconds{0.6f};
        } else {
            co_await Engine::WaitForSeconds{betweenTimer};
        }
        if (scores[i]) scores[i]->DoAnim(true, fadeTimr);
        // From the eighth row on the content moves up to keep pace: index 7 gives 420 - 240 = 180,
        // index 8 gives 240.
        if (i > 6 && content)
            Engine::Tweens::LocalMove(content.get(), {0.0f, 60.0f * static_cast<float>(i) - 240.0f, 0.0f}, betweenTimer);
    }
    if (btnSure) btnSure->gameObject()->SetActive(true);
}

// Rounds up: 14 goals make 2 pages, 15 make 3, and none make 0.
int EndDreamlandUICtr::Pages() const {
    const int n = static_cast<int>(dreamEvents.size());
    return (n + onePage - 1) / onePage;
}

void EndDreamlandUICtr::ShowEvents() {
    curInfo = 2;
    if (scoreUI) scoreUI->SetActive(false);
    if (eventUI) eventUI->SetActive(true);
    if (goodUI) goodUI->SetActive(false);
    if (texBtnInfo) texBtnInfo->SetText(I18n::GetText(eventIndex < Pages() - 1 ? "下一页" : "确定"));
    // The last page may be partly filled: with 15 goals and page index 2, min(15 - 14, 7) leaves 1
    // row.
    const int n = std::min(static_cast<int>(dreamEvents.size()) - onePage * eventIndex, onePage);
    if (goEventParent) {
        // The template is loaded only when rows are missing. Rows are kept between pages, and as
        // the first page is the fullest, later pages normally create none.
        const Engine::ObjectTemplate tpl = static_cast<int>(events.size()) < n
                                               ? AppHooks().load->LoadGo(eABType::DreamAndGamePrefab, "dreamEventItem")
                                               : Engine::ObjectTemplate{};
        while (static_cast<int>(events.size()) < n) {
            Engine::GameObject* go = Engine::Instantiate(tpl, goEventParent.get());
            if (!go) {
                Engine::Log::Error("end of run: no goal row template");
                break;
            }
            auto* item = go->GetComponent<EndEventItemUICtr>();
            if (!item) item = go->AddComponent<EndEventItemUICtr>();
            item->Init();
            events.emplace_back(item);
        }
    }
    for (size_t k = 0; k < events.size(); ++k) {
        if (!events[k]) continue;
        // Position in the whole list: on page index 1 the third row shows goal 9, counted from 0.
        // Rows past the page's end, or with a null goal, are hidden.
        const size_t at = static_cast<size_t>(onePage * eventIndex) + k;
        if (static_cast<int>(k) < n && at < dreamEvents.size() && dreamEvents[at]) events[k]->ShowInfo(*dreamEvents[at]);
        else events[k]->Hide();
    }
    if (goEventParent) QExtend::ForceRebuildLayoutImmediate(goEventParent->gameObject()->rectTransform());
    fadeTimr = 0.4f;
    betweenTimer = 0.15f;
    anim.Stop();
    anim = StartCoroutine(IeEvents());
}

Engine::Routine EndDreamlandUICtr::IeEvents() {
    if (btnSure) btnSure->gameObject()->SetActive(false);
    for (auto& e : events)
        if (e) e->DoAnim(false, 0.0f);
    co_await Engine::NextFrame{};
    for (auto& e : events) {
        // Hidden rows are passed over without a wait, so a short page gives the button back
        // sooner.
        if (!e || !e->gameObject()->activeSelf()) continue;
        e->DoAnim(true, fadeTimr);
        co_await Engine::WaitForSeconds{betweenTimer};
    }
    if (btnSure) btnSure->gameObject()->SetActive(true);
}

void EndDreamlandUICtr::ShowGoods() {
    curInfo = 3;
    if (scoreUI) scoreUI->SetActive(false);
    if (eventUI) eventUI->SetActive(false);
    if (goodUI) goodUI->SetActive(true);
    // Items come before maps. Nulls are dropped here, so the list size is also the number of cells
    // needed.
    std::vector<std::shared_ptr<const IGoodUI>> list;
    if (reward.Items)
        for (const auto& i : *reward.Items)
            if (i) list.push_back(i);
    if (reward.Maps)
        for (const auto& m : *reward.Maps)
            if (m) list.push_back(m);
    if (parent) {
        const Engine::ObjectTemplate tpl = goods.size() < list.size()
                                               ? AppHooks().load->LoadGo(eABType::UnlessLoginPrefab, "GoodUICtr")
                                               : Engine::ObjectTemplate{};
        while (goods.size() < list.size()) {
            Engine::GameObject* go = Engine::Instantiate(tpl, parent.get());
            auto* cell = go ? go->GetComponent<GoodUICtr>() : nullptr;
            if (!cell) {
                Engine::Log::Error("end of run: no goods cell template");
                break;
            }
            cell->Init([](GoodUICtr* c) { GoodUICtr::NormalShowInfo(c); });
            goods.emplace_back(cell);
        }
        // Five cells to a row, 100 high, with a floor of 260: 10 goods need 200 and get 260, while
        // 12 goods make 3 rows and get 300.
        const int rows = static_cast<int>((list.size() + 4) / 5);
        if (auto* rt = parent->gameObject()->rectTransform())
            rt->SetSizeDelta({rt->sizeDelta().x, static_cast<float>(std::max(260, rows * 100))});
    }
    // Cells left from an earlier, longer list are switched off, not destroyed.
    for (size_t k = 0; k < goods.size(); ++k) {
        if (!goods[k]) continue;
        goods[k]->gameObject()->SetActive(k < list.size());
        if (k < list.size()) goods[k]->ShowInfo(list[k]);
    }
    if (parent) QExtend::ForceRebuildLayoutImmediate(parent->gameObject()->rectTransform());
    if (texBtnInfo) texBtnInfo->SetText(I18n::GetText(isWinner ? "确定" : "重生"));
    if (titleWinner) titleWinner->SetActive(isWinner);
    if (titleLoser) titleLoser->SetActive(!isWinner);
}

// Moves on to the next view with content. Scores lead to the goals if there are any, the goals
// turn page by page, then come the goods if the reward holds something. A view with nothing to
// show is passed over, so a run without goals or reward ends on the first press.
void EndDreamlandUICtr::BtnSureClick() {
    if (finished) return;
    if (curInfo == 1 && !dreamEvents.empty()) {
        eventIndex = 0;
        ShowEvents();
        return;
    }
    if (curInfo == 1 || curInfo == 2) {
        if (curInfo == 2 && eventIndex < Pages() - 1) {
            ++eventIndex;
            ShowEvents();
            return;
        }
        if (reward.GetHaveReward()) ShowGoods();
        else RealEnd();
        return;
    }
    RealEnd();
}

void EndDreamlandUICtr::RealEnd() {
    if (finished) return;
    // Set before the continuation is called, so a press that arrives while it runs is already
    // turned away.
    finished = true;
    const int type = dreamland ? dreamland->dreamlandType : 1;
    // Both stored halves go together, and before the continuation, which therefore runs with that
    // run type already emptied. The score view reads the stored player half, so this must not
    // happen any earlier.
    GamePlayerMng::Instance().SetDreamlandMap("", type);
    GamePlayerMng::Instance().SetDreamlandPlayer("", type);
    // The continuation may leave the scene: this panel is not touched after it.
    auto sure = delSure;
    // The local copies keep the function and the map alive through the call, even if the panel is
    // destroyed during it.
    auto map = dreamland;
    if (sure) sure(map);
}

}  // namespace Velmora
