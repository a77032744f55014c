/*
 * Sends comments drifting over a battle screen, one random row at a time. UpdateHero decides
 * whether the layer shows and, after a zero delay, reads the rows for the enemies; Tick then
 * re-arms itself every kSpawnSeconds. Items move between showItem (in flight) and hideItem
 * (waiting for reuse), and the end of an item's tween hands it back through disSpawnItem. The
 * field cor holds the chain's single pending step, so cancelling it stops the chain. Init has to
 * run first, because it loads the template and finds the "word" object that items are made under.
 */
#include "display/BulletScreenUICtr.h"

#include <algorithm>
#include <exception>

#include "battle/BattleInitData.h"
#include "core/Config.h"
#include "display/BattleSprites.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "run/DreamMapMng.h"
#include "templates/TplGuide.h"

namespace Velmora {

// ---- one comment ----

void BulletItem::Init(BulletScreenUICtr* owner) {
    root = owner;
    texCon = GetTex("texCon");
    selfInfo = gameObject()->rectTransform();
}

void BulletItem::UpdateInfo(const TplBulletScreen& row) {
    if (texCon) texCon->SetText(row.comment);
    // Measured after SetText, so a reused item gets the width of its new comment.
    const float w = texCon ? texCon->preferredWidth() : 0.0f;
    const float y = root ? root->Random01() * BulletScreenUICtr::kBand : 0.0f;
    clearAnim();
    if (!selfInfo) return;
    selfInfo->SetAnchoredPosition({0.0f, -y});
    // A comment 264 wide goes from x 0 to -1500 in 15 seconds. Longer comments fly longer, not
    // faster, so a later one can't catch up with an earlier one.
    travel = w + 1236.0f;
    travelSeconds = TravelSeconds(w);
    Engine::Ref<BulletItem> self(this);
    moveAnim = Engine::Tweens::AnchorPosX(selfInfo.get(), -travel, travelSeconds)
                   .SetEase(Engine::Ease::Linear)
                   .SetTarget(gameObject())
                   .OnComplete([self] {
                       if (!self) return;
                       // The finished tween is dropped first, so the clearAnim inside disSpawnItem
                       // finds nothing left to kill.
                       self->moveAnim.reset();
                       if (self->root) self->root->disSpawnItem(self.get());
                   });
}

void BulletItem::clearAnim() {
    if (moveAnim && moveAnim->IsActive()) moveAnim->Kill(false);
    moveAnim.reset();
}

// ---- the layer ----

BulletScreenUICtr* CommentsOf(Engine::GameObject* layer) {
    if (!layer) return nullptr;
    if (auto* c = layer->GetComponent<BulletScreenUICtr>()) return c;
    auto* c = layer->AddComponent<BulletScreenUICtr>();
    // Init runs only for a component added here, so repeated calls neither add a second toggle
    // listener nor empty the item lists.
    c->Init();
    return c;
}

void BulletScreenUICtr::Init() {
    item = LoadBattleTemplate(eABType::DreamPrefab, "bulletItem");
    if (item.empty()) Engine::Log::Warning("battle comments: no template \"bulletItem\", no comment is shown");
    if (Engine::Transform* t = transform()->Find("toggle/toggle")) togBulletScreen = t->gameObject()->GetComponent<Engine::Toggle>();
    if (togBulletScreen) {
        Engine::Ref<BulletScreenUICtr> self(this);
        togBulletScreen->onValueChanged.AddListener([self](bool on) {
            if (self) self->btnButtleScreen(on);
        });
    }
    if (Engine::Transform* t = transform()->Find("word")) goWord = t->gameObject();
    showItem.clear();
    hideItem.clear();
    btnButtleScreen(false);
}

// Switches only the "word" object. Tick does not look at it, so the spawn chain goes on while the
// comments are hidden.
void BulletScreenUICtr::btnButtleScreen(bool show) {
    if (goWord) goWord->SetActive(show);
}

bool BulletScreenUICtr::checkIsNormalDream(const BattleInitData* data) {
    if (!data) return false;
    if (DreamMapMng::Instance().IsChallengeEvent(0)) return false;
    // Both ends count: 99 passes, 0 and 100 do not.
    return data->npcid >= 1 && data->npcid <= 99;
}

void BulletScreenUICtr::UpdateHero(const BattleInitData* data, const std::vector<int>& heroIds) {
    if (!checkIsNormalDream(data) || Config::Instance().RegionType != eRegionType::CN) {
        showOrHideInfo(false);
        return;
    }
    showOrHideInfo(true);
    // Cancels the pending step of an earlier call, so two spawn chains never run side by side.
    stopAllAnim();
    Engine::Ref<BulletScreenUICtr> self(this);
    // heroIds is captured by copy, because the caller's vector may be gone when the step runs.
    cor = Engine::Delay::Call(0.0f, [self, heroIds] {
        if (!self) return;
        self->cor = 0;
        std::vector<std::shared_ptr<const TplBulletScreen>> rows;
        try {
            rows = TplBulletScreen::GetTplData(heroIds);
        } catch (const std::exception& e) {
            // A failed read leaves rows empty, and the size check below then hides the layer.
            Engine::Log::Warning(std::string("battle comments: no comment table (") + e.what() + ")");
        }
        // No chain starts with fewer than two rows, which also keeps rows.size() - 1 in Tick from
        // wrapping below zero.
        if (rows.size() < 2) {
            self->showOrHideInfo(false);
            return;
        }
        self->Tick(std::move(rows));
    }, gameObject());
}

void BulletScreenUICtr::Tick(std::vector<std::shared_ptr<const TplBulletScreen>> rows) {
    Engine::Ref<BulletScreenUICtr> self(this);
    // The first comment comes one full interval after the chain starts. The lambda is mutable so
    // that it can move its rows on to the next step.
    cor = Engine::Delay::Call(kSpawnSeconds, [self, rows = std::move(rows)]() mutable {
        if (!self) return;
        self->cor = 0;
        std::uniform_int_distribution<size_t> pick(0, rows.size() - 1);
        const size_t i = pick(self->gen_);
        // When no item can be made, this turn passes without a comment and the chain still goes
        // on.
        if (BulletItem* c = self->spawnItem(); c && rows[i]) c->UpdateInfo(*rows[i]);
        self->Tick(std::move(rows));
    }, gameObject());
}

float BulletScreenUICtr::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }

void BulletScreenUICtr::stopBulletCor() {
    if (cor) Engine::Delay::Cancel(cor);
    cor = 0;
}

void BulletScreenUICtr::stopAllAnim() {
    stopBulletCor();
    // Flying items join the waiting ones first, so the single loop below stops and hides both
    // groups.
    for (auto& c : showItem) hideItem.push_back(c);
    showItem.clear();
    for (auto& c : hideItem) {
        if (!c) continue;
        c->clearAnim();
        c->ShowOrHide(false);
    }
}

BulletItem* BulletScreenUICtr::spawnItem() {
    BulletItem* c = nullptr;
    // Takes the longest waiting item and drops null entries on the way; a new item is made only
    // when none is left.
    while (!hideItem.empty() && !c) {
        c = hideItem.front().get();
        hideItem.erase(hideItem.begin());
    }
    if (!c) c = creatItem();
    if (!c) return nullptr;
    c->ShowOrHide(true);
    showItem.emplace_back(c);
    return c;
}

BulletItem* BulletScreenUICtr::creatItem() {
    if (item.empty() || !goWord) return nullptr;
    Engine::GameObject* go = Engine::Instantiate(item, goWord->transform());
    if (!go) return nullptr;
    auto* c = go->GetComponent<BulletItem>();
    if (!c) c = go->AddComponent<BulletItem>();
    c->Init(this);
    return c;
}

void BulletScreenUICtr::disSpawnItem(BulletItem* comment) {
    auto it = std::find_if(showItem.begin(), showItem.end(), [comment](const auto& r) { return r.get() == comment; });
    // An item no longer in showItem is ignored, so handing one back twice can't put it into
    // hideItem twice.
    if (it == showItem.end()) return;
    comment->ShowOrHide(false);
    showItem.erase(it);
    hideItem.emplace_back(comment);
    comment->clearAnim();
}

// Stops the chain and the tweens and forgets the items; it does not destroy their objects.
void BulletScreenUICtr::End() {
    stopBulletCor();
    for (auto& c : showItem)
        if (c) c->End();
    for (auto& c : hideItem)
        if (c) c->End();
    showItem.clear();
    hideItem.clear();
}

}  // namespace Velmora
