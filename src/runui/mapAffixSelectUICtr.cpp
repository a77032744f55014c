/*
 * Runs the choice of blessings and calamities before a peak battle. Enter clears the last choice
 * and asks the server for the offered ids; the reply fills the list and shows the blessing page.
 * Rows hold no choice of their own: they report toggles to the panel, whose dicSelect is the one
 * record behind limits, counts and rating on both pages. The sure button checks that record
 * against limits derived from the run's star and sends the ids. The server's reply then closes the
 * panel, updates the player record and runs the caller's callback.
 */
#include "runui/mapAffixSelectUICtr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/QExtend.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "templates/TplMap.h"

namespace Velmora {

namespace {
// Ceiling for the levels that ApplyChoice writes to the player record.
constexpr int kMaxBlessLevel = 3;
// The list content's height is the row count times this, so 5 rows make 280. It has to follow the
// row template if its height changes.
constexpr float kRowHeight = 56.0f;

void Toast(const std::string& text) { QMoveInfoMng::Instance().ShowInfo(text); }
}  // namespace

// ---- row ----

void mapAffixSelectItem::init(mapAffixSelectUICtr* panel) {
    // The row asks the panel about limits and selection through root, so init must run before
    // updateInfo for the toggle to show the recorded choice.
    root = Engine::Ref<mapAffixSelectUICtr>(panel);
    texDesc = Engine::Ref<Engine::Text>(GetTex("texDesc"));
    goStar = Engine::Ref<Engine::GameObject>(GetGo("imgStar"));
    texStar = Engine::Ref<Engine::Text>(GetTex("texStar"));
    imgBg1 = Engine::Ref<Engine::Image>(GetImg("imgBg1"));
    imgBg2 = Engine::Ref<Engine::Image>(GetImg("imgBg2"));
    Engine::Ref<mapAffixSelectItem> self(this);
    tog = Engine::Ref<Engine::Toggle>(initTog("togEffect", [self](bool on) {
        if (self) self->togValueChange(on);
    }));
    // Both backgrounds get the same tap handler because updateInfo shows just one of them,
    // depending on the row's position.
    for (const char* bg : {"imgBg1", "imgBg2"})
        InitBtnNoSound(bg, [self] {
            if (self) self->onBgBtnClick();
        });
}

// Stars an entry adds to the rating. Blessings add none, and a calamity without scores adds 1.
// Otherwise it is the step between two neighbouring scores at the player's stored level: with
// scores {1, 3, 6}, level 0 gives 1, level 1 gives 3 - 1 = 2, and level 2 gives 6 - 3 = 3. Higher
// levels are held at the last index and give 3 as well.
int mapAffixSelectItem::getBlessStar(const TplBless& e) {
    if (e.isBless == 1) return 0;
    if (e.scores.empty()) return 1;
    if (e.scores.size() < 2) return e.scores.front();
    const int k = std::min(GamePlayerMng::Instance().getPeakBlessLv(e.id), static_cast<int>(e.scores.size()) - 1);
    if (k <= 0) return e.scores.front();
    return e.scores[static_cast<size_t>(k)] - e.scores[static_cast<size_t>(k - 1)];
}

void mapAffixSelectItem::updateInfo(int index, std::shared_ptr<const TplBless> entry) {
    cofig = std::move(entry);
    // A null entry clears the row's config, after which togValueChange ignores its toggle; the
    // texts stay as they were.
    if (!cofig) return;
    // The text is asked for at one level above the stored one, the level this choice would lead
    // to.
    if (texDesc) texDesc->SetText(cofig->getDescByLv(GamePlayerMng::Instance().getPeakBlessLv(cofig->id) + 1));
    const int s = getBlessStar(*cofig);
    if (goStar) goStar->SetActive(s > 0);
    if (texStar) texStar->SetText(std::to_string(s));
    // Rows are reused for other entries, so the toggle is set from the panel's record each time
    // and not left as the previous entry had it.
    updateTogValue(root && root->haveSelect(cofig->id));
    if (imgBg1) imgBg1->gameObject()->SetActive(index % 2 == 0);
    if (imgBg2) imgBg2->gameObject()->SetActive(index % 2 != 0);
}

void mapAffixSelectItem::updateTogValue(bool on) {
    // Setting the toggle without notifying keeps a redraw or a refused choice from coming back
    // through togValueChange as if the player had tapped.
    if (tog) tog->SetIsOnWithoutNotify(on);
}

void mapAffixSelectItem::togValueChange(bool on) {
    if (!cofig || !root) return;
    if (!on) {
        root->updateBlessSelect(cofig->id, false);
        return;
    }
    // The toggle has already switched on by the time this runs, so a refusal has to switch it back
    // as well as show the message.
    if (root->isNoCanSelectBless(*cofig)) {
        Toast("已经超过最大能选择的数量，无法再选择");
        updateTogValue(false);
        return;
    }
    root->updateBlessSelect(cofig->id, true);
}

void mapAffixSelectItem::onBgBtnClick() {
    // Uses the notifying setter, unlike updateTogValue, so a tap on the background passes the same
    // limit check as a tap on the toggle.
    if (tog) tog->SetIsOn(!tog->isOn());
}

void mapAffixSelectItem::showOrHide(bool show) { gameObject()->SetActive(show); }

// ---- panel ----

mapAffixSelectUICtr* mapAffixSelectUICtr::open(int column, int battle, std::function<void()> done) {
    // Enter reads these by position and exact type: column at 0, battle id at 1, callback at 2.
    // Order and types must change in both places together.
    PanelArgs args{column, battle, std::move(done)};
    // The result is null when no popup was opened or when it is not of this class.
    return dynamic_cast<mapAffixSelectUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::DreamPrefab, std::string(EnumName(QUIName_Dream::mapAffixSelectUICtr)), args));
}

void mapAffixSelectUICtr::Init() {
    QUIPanel::Init();
    texDesc1 = Engine::Ref<Engine::Text>(GetTex("texDesc1"));
    texDesc2 = Engine::Ref<Engine::Text>(GetTex("texDesc2"));
    go1 = Engine::Ref<Engine::GameObject>(GetGo("go1"));
    go2 = Engine::Ref<Engine::GameObject>(GetGo("go2"));
    Engine::Ref<mapAffixSelectUICtr> self(this);
    InitBtnHaveSound("btnClose", [self] {
        if (self) self->CloseSelf();
    });
    // Paths under the two pages, wherever the pages lie in the panel.
    auto under = [this](const char* page, const char* child) -> Engine::Transform* {
        // Both pages have a child called "btn", so the search starts from the page to tell the two
        // apart.
        Engine::Transform* p = GetTra(page);
        return p ? p->Find(child) : nullptr;
    };
    if (auto* t = under("go1", "btn")) {
        if (auto* b = t->gameObject()->GetComponent<Engine::Button>()) b->onClick.AddListener([self] {
            if (self) self->showOrHideBless(false);
        });
    }
    if (auto* t = under("go2", "btn")) {
        if (auto* b = t->gameObject()->GetComponent<Engine::Button>()) b->onClick.AddListener([self] {
            if (self) self->showOrHideBless(true);
        });
    }
    InitBtnHaveSound("btnSure", [self] {
        if (self) self->btnStartBattleClick();
    });
    if (auto* t = under("go2", "item")) {
        // The row already in the template has two jobs: it is cloned for the list rows, and it is
        // itself a live row that shows the entry showOrHideBless sets apart. That is why it goes
        // through init too.
        auto* row = t->gameObject()->GetComponent<mapAffixSelectItem>();
        if (!row) row = t->gameObject()->AddComponent<mapAffixSelectItem>();
        row->init(this);
        goPrefab = Engine::Ref<mapAffixSelectItem>(row);
    }
    if (auto* t = under("go1", "sr1")) sr1 = Engine::Ref<Engine::ScrollRect>(t->gameObject()->GetComponent<Engine::ScrollRect>());
    if (auto* t = under("go2", "sr2")) sr2 = Engine::Ref<Engine::ScrollRect>(t->gameObject()->GetComponent<Engine::ScrollRect>());
    // Both reply handlers are registered with this panel as owner. End removes them by the same
    // names and owner, so a renamed event has to be changed there as well.
    AppHooks().OpOwnedEvent("GetBlessesByBattleIndexRes", this, [self](const NetBody& b) {
        if (self) self->GetBlessesByBattleIndexRes(b);
    });
    AppHooks().OpOwnedEvent("ChooseBlessesByBattleIndexRes", this, [self](const NetBody& b) {
        if (self) self->ChooseBlessesByBattleIndexRes(b);
    });
}

void mapAffixSelectUICtr::End() {
    QUIPanel::End();
    AppHooks().RemoveOwnedEvent("GetBlessesByBattleIndexRes", this);
    AppHooks().RemoveOwnedEvent("ChooseBlessesByBattleIndexRes", this);
}

void mapAffixSelectUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // A choice made for an earlier battle must not count towards this one.
    dicSelect.clear();
    auto asInt = [&args](size_t i) {
        // A missing argument or one of another type falls back to 0.
        if (auto* v = PanelArg<int>(args, i)) return *v;
        return 0;
    };
    yIndex = asInt(0);
    battleId = asInt(1);
    // Cleared first, so that opening without a callback does not keep the one from an earlier
    // opening.
    del = nullptr;
    if (auto* d = PanelArg<std::function<void()>>(args, 2)) del = *d;
    NetBody body = NetBody::object();
    body["BattleIndex"] = getBattleIndex();
    body["BattleId"] = battleId;
    AppHooks().RequireInfo("GetBlessesByBattleIndexReq", &body, true);
}

// Numbers the battles across floors, five to a floor: column 2 on floor 3 gives 2 + 15 - 5 = 12.
// Without run data the floor counts as 1 and the result is the column itself.
int mapAffixSelectUICtr::getBattleIndex() const {
    auto info = DreamMapMng::Instance().GetData();
    const int floor = info ? info->CurFloor : 1;
    return yIndex + 5 * floor - 5;
}

int mapAffixSelectUICtr::Star() {
    auto info = DreamMapMng::Instance().GetData();
    // Without run data the star counts as 1, which still gives usable limits.
    return info ? info->Star : 1;
}

bool mapAffixSelectUICtr::haveSelect(int id) const {
    for (const auto& [k, v] : dicSelect)
        if (k == id) return v;
    // An id that was never toggled has no entry and counts as not selected.
    return false;
}

// Returns the selected blessings first, then the calamities. Entries that were switched off stay
// in dicSelect and are skipped, as are ids without a template; btnStartBattleClick filters the
// same way, so the numbers checked match the ids sent.
std::pair<int, int> mapAffixSelectUICtr::Counts() const {
    int b = 0, c = 0;
    for (const auto& [id, on] : dicSelect) {
        if (!on) continue;
        auto tpl = TplBless::getTpl(id);
        if (!tpl) continue;
        (tpl->isBless == 1 ? b : c) += 1;
    }
    return {b, c};
}

// Asks whether one more entry would pass the limit. With star 2 and two blessings chosen, 2 + 1 >
// 2 refuses a third. Blessings and calamities are counted apart, and an entry that is already
// selected is not refused.
bool mapAffixSelectUICtr::isNoCanSelectBless(const TplBless& e) const {
    if (haveSelect(e.id)) return false;
    const auto [b, c] = Counts();
    const int star = Star();
    if (e.isBless == 1) return b + 1 > star;
    return c + 1 > MaxCalamities(star);
}

void mapAffixSelectUICtr::updateBlessSelect(int id, bool on) {
    auto it = std::find_if(dicSelect.begin(), dicSelect.end(), [id](const auto& p) { return p.first == id; });
    // An id gets its entry on its first toggle and keeps that place when switched off and on
    // again, so ids are sent in the order they were first touched.
    if (it == dicSelect.end()) dicSelect.emplace_back(id, on);
    else it->second = on;
    updateDescInfo();
}

std::string mapAffixSelectUICtr::RuleLine() const {
    const int star = Star();
    // Only the blessing page shows a running count; the calamity page shows the allowed range,
    // from star to MaxCalamities(star).
    if (blessPage) return "请选择" + std::to_string(star) + "个赐福(" + std::to_string(Counts().first) + "/" + std::to_string(star) + ")";
    return "请指定灾祸数量(" + std::to_string(star) + "-" + std::to_string(MaxCalamities(star)) + ")";
}

std::string mapAffixSelectUICtr::Rating() const {
    int sum = 0;
    // Selected blessings pass through here too but add 0, so the sum comes from the calamities.
    for (const auto& [id, on] : dicSelect)
        if (on)
            if (auto tpl = TplBless::getTpl(id)) sum += mapAffixSelectItem::getBlessStar(*tpl);
    return "评价星级:" + std::to_string(sum);
}

void mapAffixSelectUICtr::updateDescInfo() {
    if (texDesc1) texDesc1->SetText(RuleLine());
    if (texDesc2) texDesc2->SetText(Rating());
}

// Redraws the panel for one page: true shows the blessings, false the calamities. It reads the
// stored ids and dicSelect without changing them, so switching back and forth keeps the choice.
void mapAffixSelectUICtr::showOrHideBless(bool bless) {
    blessPage = bless;
    if (go1) go1->SetActive(bless);
    if (go2) go2->SetActive(!bless);
    Engine::ScrollRect* list = bless ? sr1.get() : sr2.get();
    std::vector<std::shared_ptr<const TplBless>> listed;
    for (int id : blesses) {
        auto tpl = TplBless::getTpl(id);
        if (!tpl) continue;
        // A calamity with duration 1 goes into the fixed template row and is left out of the
        // scrolling list. Index 0 gives it the first background.
        if (tpl->duration == 1 && tpl->isBless == 0) {
            if (goPrefab) goPrefab->updateInfo(0, tpl);
            continue;
        }
        if (tpl->isBless == (bless ? 1 : 0)) listed.push_back(tpl);
    }
    updateItemCount(static_cast<int>(listed.size()), list);
    // The pool can be shorter than the list when a row could not be made, so both sizes limit the
    // loop.
    for (size_t i = 0; i < listed.size() && i < items.size(); ++i)
        if (items[i]) items[i]->updateInfo(static_cast<int>(i), listed[i]);
    updateDescInfo();
}

// One pool of rows serves both pages. It grows to the largest count needed and does not shrink:
// after 6 blessings, a page of 4 calamities reuses four rows and hides two.
void mapAffixSelectUICtr::updateItemCount(int count, Engine::ScrollRect* list) {
    Engine::RectTransform* content = list ? list->content.get() : nullptr;
    if (!content || !goPrefab) return;
    while (static_cast<int>(items.size()) < count) {
        Engine::GameObject* go = Engine::Instantiate(goPrefab->gameObject(), content);
        auto* row = go ? go->GetComponent<mapAffixSelectItem>() : nullptr;
        // Stopping is needed here: without a new row the pool would not grow and the loop would
        // never end.
        if (!row) break;
        row->init(this);
        items.emplace_back(row);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        items[i]->showOrHide(static_cast<int>(i) < count);
        // Rows may still lie under the other page's list, so the visible ones are moved to this
        // one. Passing false keeps their local placement instead of their place in the world.
        if (static_cast<int>(i) < count) items[i]->transform()->SetParent(content, false);
    }
    content->SetSizeDelta({content->sizeDelta().x, static_cast<float>(count) * kRowHeight});
    // Lays the content out at once instead of waiting for the next layout pass.
    QExtend::ForceRebuildLayoutImmediate(content);
}

void mapAffixSelectUICtr::btnStartBattleClick() {
    if (!del) return;
    // The ids are kept in a member because the server's reply is handled later and ApplyChoice
    // needs the list that was sent.
    selectIds.clear();
    for (const auto& [id, on] : dicSelect)
        if (on && TplBless::getTpl(id)) selectIds.push_back(id);
    const auto [b, c] = Counts();
    const int star = Star();
    const int max = MaxCalamities(star);
    // Blessings must match the star exactly, while calamities may lie anywhere from star to max.
    if (b == star && c >= star && c <= max) {
        NetBody body = NetBody::object();
        body["BattleIndex"] = getBattleIndex();
        body["Blesses"] = selectIds;
        AppHooks().RequireInfo("ChooseBlessesByBattleIndexReq", &body, true);
    } else if (b == star) {
        // The blessings are right at this point, so the calamity count is what is out of range. A
        // wrong blessing count is reported first, in the branch below.
        Toast("请选择" + std::to_string(star) + "-" + std::to_string(max) + "条灾祸");
    } else {
        Toast("请选择" + std::to_string(star) + "条赐福");
    }
}

void mapAffixSelectUICtr::GetBlessesByBattleIndexRes(const NetBody& reply) {
    // The old list goes before the reply is read, so a reply without a usable array leaves an
    // empty page and not the last battle's entries. At most 200 elements are looked at, and those
    // that are not integers are skipped.
    blesses.clear();
    if (auto it = reply.find("Blesses"); it != reply.end() && it->is_array())
        for (size_t i = 0; i < it->size() && i < 200; ++i)
            if ((*it)[i].is_number_integer()) blesses.push_back((*it)[i].get<int>());
    showOrHideBless(true);
}

// Brings the local player record in line with the confirmed choice. Chosen entries with duration 1
// go into GlobalBlesses as [id, level] pairs, the others into ChosenBlesses as plain ids.
void mapAffixSelectUICtr::ApplyChoice(const NetBody& globalFromReply, const std::vector<int>& ids) {
    const auto& record = GamePlayerMng::Instance().model();
    if (!record) return;
    // The record may have no peak data yet, or data that is not an object; both are created here
    // so the keys below can be written.
    if (!record->PeakDreamland) record->PeakDreamland = std::make_shared<PeakDreamlandModel>();
    auto& peak = record->PeakDreamland;
    if (!peak->data || !peak->data->is_object()) peak->data = std::make_shared<NetBody>(NetBody::object());
    NetBody& d = *peak->data;
    // The reply's list replaces the stored one before the loop raises levels on top of it;
    // anything but an array counts as an empty list.
    d["GlobalBlesses"] = globalFromReply.is_array() ? globalFromReply : NetBody::array();
    d["ChosenBlesses"] = NetBody::array();
    for (int id : ids) {
        auto tpl = TplBless::getTpl(id);
        if (tpl && tpl->duration == 1) {
            bool found = false;
            for (auto& e : d["GlobalBlesses"]) {
                // Malformed pairs are passed over along with other ids, so e[1] is read only from
                // an entry with at least two elements.
                if (!e.is_array() || e.size() < 2 || !e[0].is_number_integer() || e[0].get<int>() != id) continue;
                const int lv = e[1].is_number_integer() ? e[1].get<int>() : 0;
                // Choosing an entry again raises its level by one up to the ceiling: [7, 2]
                // becomes [7, 3] and then stays there. A level that is not an integer counts as 0.
                e[1] = std::min(lv + 1, kMaxBlessLevel);
                found = true;
                break;
            }
            // An id not in the list yet starts at level 1.
            if (!found) d["GlobalBlesses"].push_back(NetBody::array({id, 1}));
        } else {
            d["ChosenBlesses"].push_back(id);
        }
    }
}

void mapAffixSelectUICtr::ChooseBlessesByBattleIndexRes(const NetBody& reply) {
    QUISingleton::Instance().ClosePopupPanel(eABType::DreamPrefab, abname, true);
    auto it = reply.find("GlobalBlesses");
    // A reply without GlobalBlesses is treated as an empty list, so chosen entries with duration 1
    // then start at level 1.
    ApplyChoice(it != reply.end() ? *it : NetBody::array(), selectIds);
    if (del) {
        // Calling a copy lets the callback open this panel again, which reassigns del, without
        // replacing the function while it runs.
        auto d = del;
        d();
    }
}

}  // namespace Velmora
