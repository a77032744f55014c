/*
 * Shows floating combat texts by recycling a pool of items. A show call takes a hidden item from
 * the pool, fills in its text or icon, parents it to the target and starts its tween sequence, and
 * only then records it in the queue for that kind and target. Recording comes last because it
 * compares the new item's height with the older ones and pushes up those in its way. An item
 * reports back when its movement ends, which removes a queue entry, and its fade-out later hides
 * the object, which is what marks it as free for reuse.
 */
#include "display/QHudTextMng.h"

#include <algorithm>
#include <cmath>

#include "battle/buffs/BuffModel.h"
#include "core/AppServices.h"
#include "core/QTool.h"
#include "display/BattleSprites.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UI.h"
#include "run/RunFigures.h"

namespace Velmora {

namespace {

Engine::Color HexColor(const std::string& hex) {
    // Text that does not parse as a colour gives opaque white.
    return Engine::ParseRichColor(hex).value_or(Engine::Color{1, 1, 1, 1});
}

// The canvas scaler's reference pixels per unit (100 without a scaler).
float PixelsPerUnit() {
    // Climbs from the UI parent towards the root, so the nearest canvas scaler wins.
    Engine::Transform* root = QTool::GetUIParent();
    for (Engine::Transform* t = root; t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<Engine::CanvasScaler>()) return s->referencePixelsPerUnit;
    return 100.0f;
}

// Times in seconds. kPop is both the length of one scaling step and the delay before a rise, kRise
// the length of the rise, kStay the wait before most fades, and kFade the length of the fade-out.
constexpr float kPop = 0.1f;
constexpr float kRise = 1.5f;
constexpr float kStay = 1.0f;
constexpr float kFade = 0.5f;

}  // namespace

// ---- item ----

void QHudTextItem::Init() {
    // The first call looks up the children and gathers the graphics that later fades work on.
    // Later calls skip the lookup and go to the alpha reset below.
    if (!inited_) {
        inited_ = true;
        goWord = GetGo("wordInfo");
        goIcon = GetGo("iconInfo");
        texWordStr = GetTex("wordStrInfo");
        texWordNum = GetTex("wordNumInfo");
        texIconNum = GetTex("texInfo");
        imgIcon = GetImg("imgInfo");
        listInfo.clear();
        for (Engine::Graphic* g : gameObject()->GetComponentsInChildren<Engine::Graphic>(true)) listInfo.emplace_back(g);
        return;
    }
    // A reused item was faded to 0 before it was hidden, so its graphics go back to full alpha at
    // once. No callback is asked for, as that would return the item to the pool while it is being
    // set up.
    RealFade(1.0f, 0.0f, false);
}

void QHudTextItem::UpdateWordInfo(eHudType kind, const std::string& word, const std::string& num,
                                  const std::string& colour, Engine::Transform* target, Engine::Vector3 offset,
                                  std::function<void(eHudType, Engine::Transform*)> finish) {
    type = kind;
    Init();
    if (goWord) goWord->SetActive(true);
    if (goIcon) goIcon->SetActive(false);
    const Engine::Color c = HexColor(colour);
    for (Engine::Text* t : {texWordNum.get(), texWordStr.get()}) {
        if (!t) continue;
        // The size is set on each use because the two-part layout below leaves the number at 25.
        t->SetColor(c);
        t->fontSize = 30;
    }
    if (texWordNum) texWordNum->SetText(num);
    if (texWordStr) texWordStr->SetText(word);
    delFinsh = std::move(finish);
    StartMove(target, offset);
    Engine::Text* w = texWordStr.get();
    Engine::Text* n = texWordNum.get();
    // Both texts return to the centre first, since a pooled item may still carry the offsets of an
    // earlier word and number pair. A text shown alone stays there.
    for (Engine::Text* t : {w, n})
        if (t && RectOf(t)) RectOf(t)->SetAnchoredPosition({0, 0});
    if (w) w->gameObject()->SetActive(!word.empty());
    if (n) n->gameObject()->SetActive(!num.empty());
    if (w && n && !word.empty() && !num.empty()) {
        const float w1 = w->preferredWidth(), w2 = n->preferredWidth();
        // Places the texts side by side, with v as the x where they meet if their pivots are
        // centred. With widths 60 and 20, v is (60 - 40) * 0.5 = 10, so the word sits at 10 - 30 =
        // -20 and the number at 10 + 10 = 20. Both widths are measured at size 30, before the
        // number is reduced to 25.
        const float v = (w1 - (w1 + w2) * 0.5f) * 0.5f;
        if (RectOf(w)) RectOf(w)->SetAnchoredPosition({v - 0.5f * w1, 0});
        if (RectOf(n)) RectOf(n)->SetAnchoredPosition({v + 0.5f * w2, 0});
        n->fontSize = 25;
    }
}

void QHudTextItem::UpdateIconInfo(eHudType kind, std::shared_ptr<Engine::Sprite> sprite, const std::string& text,
                                  const std::string& colour, Engine::Transform* target, Engine::Vector3 offset,
                                  std::function<void(eHudType, Engine::Transform*)> finish) {
    type = kind;
    Init();
    if (goWord) goWord->SetActive(false);
    if (goIcon) goIcon->SetActive(true);
    if (imgIcon) {
        imgIcon->SetSprite(std::move(sprite));
        // The size is taken from the sprite, so this has to follow SetSprite.
        imgIcon->SetNativeSize();
    }
    if (texIconNum) {
        texIconNum->SetText(text);
        texIconNum->SetColor(HexColor(colour));
    }
    delFinsh = std::move(finish);
    StartMove(target, offset);
}

void QHudTextItem::SetTexIsNum(bool isNum, int size) {
    // The number and word fonts are one font in the sample art; the size tells them apart.
    (void)isNum;
    if (texIconNum) texIconNum->fontSize = size;
}

void QHudTextItem::SetIconScale(float scale) {
    if (imgIcon) imgIcon->transform()->SetLocalScale(scale);
}

void QHudTextItem::StartMove(Engine::Transform* target, Engine::Vector3 offset) {
    parent = target;
    Engine::Transform* self = transform();
    if (target) self->SetParent(target, false);
    const Engine::Vector3 ts = target ? target->localScale() : Engine::Vector3{1, 1, 1};
    // Undoes the shrinking inherited from a scaled-down target: a y scale of 0.5 gives e = 2, so
    // the text keeps its normal size. Scales of 1 or more, and of 0 or less, are not compensated.
    const float e = ts.y < 1.0f && ts.y > 0.0f ? 1.0f / ts.y : 1.0f;
    Engine::Vector3 pos = offset;
    // A figure supplies its own skill point as the base. Another target with a rect has the text
    // raised by its sizeDelta height, and with neither, the offset alone is the local position.
    if (auto* figure = target ? target->gameObject()->GetComponent<QSpinePeopleCtr>() : nullptr) {
        pos = figure->GetSkillPos(true) + offset;
    } else if (auto* r = target ? target->gameObject()->rectTransform() : nullptr) {
        pos.y += r->sizeDelta().y;
    }
    self->SetLocalPosition(pos);
    // A target mirrored by a negative x scale would mirror its children too, so the item's own x
    // scale is negated to keep the text readable.
    if (ts.x > 0.0f) {
        xMax = Engine::Vector3{2, 2, 2} * e;
        xNormal = Engine::Vector3{1, 1, 1} * e;
    } else {
        xMax = Engine::Vector3{-2, 2, 2} * e;
        xNormal = Engine::Vector3{-1, 1, 1} * e;
    }
    FlyInit();
}

float QHudTextItem::GetTarPos(eHudType kind) const {
    const float ppu = PixelsPerUnit();
    switch (kind) {
        // Distance of the rise in local units: at 100 pixels per unit, MoveBig travels 200 and
        // MoveSmall 50.
        case eHudType::MoveBig: return 2.0f * ppu;
        case eHudType::MoveSmall: return 0.5f * ppu;
        default: return 0.0f;
    }
}

void QHudTextItem::FlyInit() {
    Engine::Transform* t = transform();
    se.Kill();
    // The callbacks hold this reference and test it, so a tween that fires after the item is
    // destroyed does nothing.
    Engine::Ref<QHudTextItem> self(this);
    if (type == eHudType::Fade) {
        t->SetLocalScale(xNormal);
        se = Engine::Tweens::NewSequence();
        se.Append(Engine::Tweens::Scale(t, xMax, kPop)).Append(Engine::Tweens::Scale(t, xNormal, kPop));
        // A Fade text stays in place. At 1 second it starts fading and leaves its queue in the
        // same step, while the item itself returns to the pool only when the fade ends half a
        // second later.
        se.InsertCallback(kStay, [self] {
            if (!self) return;
            self->RealFade(0.0f, kFade, true);
            self->AnimFinsh();
        });
        se.SetTarget(gameObject());
        return;
    }
    // The goal is an absolute local y, so StartMove must have set the position before this runs.
    tarPos = t->localPosition().y + GetTarPos(type);
    const bool small = type == eHudType::MoveSmall;
    t->SetLocalScale(Engine::Vector3{0, 0, 0});
    se = Engine::Tweens::NewSequence();
    se.Append(Engine::Tweens::Scale(t, xMax, kPop));
    Engine::Tween rise = Engine::Tweens::LocalMoveY(t, tarPos, kRise);
    rise.SetEase(small ? Engine::Ease::OutCirc : Engine::Ease::InCirc);
    rise.OnComplete([self] {
        if (self) self->AnimFinsh();
    });
    se.Insert(kPop, rise);
    se.Insert(kPop, Engine::Tweens::Scale(t, xNormal, kPop));
    // A small text fades once its rise is over, at 0.1 + 1.5 = 1.6 seconds. A big one starts at
    // 0.1 + 1.0 = 1.1 seconds, while it is still rising.
    se.InsertCallback(kPop + (small ? kRise : kStay), [self] {
        if (self) self->RealFade(0.0f, kFade, true);
    });
    se.SetTarget(gameObject());
}

void QHudTextItem::MoveUp(int index) {
    if (type == eHudType::Fade) return;
    Engine::Transform* t = transform();
    // Measured from the current height, not from the old goal: an item at y 20 pushed with index 2
    // goes to 80.
    tarPos = t->localPosition().y + 30.0f * static_cast<float>(index);
    se.Kill(false);
    // The sequence just stopped may have been in the middle of its pop, so the scale is set to its
    // resting value by hand.
    t->SetLocalScale(xNormal);
    Engine::Ref<QHudTextItem> self(this);
    se = Engine::Tweens::NewSequence();
    se.Append(Engine::Tweens::LocalMoveY(t, tarPos, kPop));
    se.AppendCallback([self] {
        if (self) self->FlyContinue();
    });
    se.SetTarget(gameObject());
}

// Resumes the flight after a push, with the full rise counted again from the new height. Small and
// big texts share one timing here: a wait of 0.1 seconds, a rise of 1.5, and a fade starting at
// 1.1.
void QHudTextItem::FlyContinue() {
    Engine::Transform* t = transform();
    tarPos = t->localPosition().y + GetTarPos(type);
    Engine::Ref<QHudTextItem> self(this);
    se = Engine::Tweens::NewSequence();
    se.AppendInterval(kPop);
    Engine::Tween rise = Engine::Tweens::LocalMoveY(t, tarPos, kRise);
    rise.SetEase(Engine::Ease::InCirc);
    rise.OnComplete([self] {
        if (self) self->AnimFinsh();
    });
    se.Append(rise);
    se.InsertCallback(kPop + kStay, [self] {
        if (self) self->RealFade(0.0f, kFade, true);
    });
    se.SetTarget(gameObject());
}

void QHudTextItem::AnimFinsh() {
    // The type and parent passed here must be the kind and target used in RecordInfo, as they are
    // the keys by which the manager finds the queue.
    if (delFinsh) delFinsh(type, parent.get());
}

// Fades every live graphic to the given alpha, or sets it at once when seconds is 0 or less. Fades
// still running are stopped first, so two never drive the same graphic. With callBack set, the
// item goes back to the pool at the end.
std::vector<Engine::Tween> QHudTextItem::RealFade(float alpha, float seconds, bool callBack) {
    std::vector<Engine::Tween> out;
    Engine::Ref<QHudTextItem> self(this);
    for (Engine::Tween& f : fades_) f.Kill(false);
    fades_.clear();
    if (seconds <= 0.0f) {
        for (auto& g : listInfo)
            if (g) g->SetAlpha(alpha);
        if (callBack) ToPool();
        return out;
    }
    bool first = true;
    for (auto& g : listInfo) {
        if (!g) continue;
        Engine::Ref<Engine::Graphic> gr = g;
        Engine::Tween tw = Engine::Tweens::Fade([gr] { return gr ? gr->alpha() : 0.0f; },
                                                [gr](float a) {
                                                    if (gr) gr->SetAlpha(a);
                                                },
                                                alpha, seconds, g.get());
        tw.SetEase(Engine::Ease::InCirc);
        // Only the first tween carries the callback, so the item is returned once however many
        // graphics it has.
        if (first && callBack)
            tw.OnComplete([self] {
                if (self) self->ToPool();
            });
        first = false;
        out.push_back(tw);
    }
    // With no live graphic there is no tween to wait for, so the item is returned immediately.
    if (first && callBack) ToPool();
    fades_ = out;
    return out;
}

void QHudTextItem::ToPool() {
    se.Kill(false);
    // A returned item keeps no fade of its last use running.
    std::vector<Engine::Tween> fades = std::move(fades_);
    fades_.clear();
    for (Engine::Tween& f : fades) f.Kill(false);
    // Being inactive is the mark of a free item: InsOneTex looks for exactly this, and the pool
    // keeps its reference throughout.
    gameObject()->SetActive(false);
    if (giveBack) giveBack(this);
}

// ---- manager ----

QHudTextMng& QHudTextMng::Instance() {
    static QHudTextMng m;
    return m;
}

void QHudTextMng::Clear() {
    dicInfo.clear();
    pool_.clear();
    // Resetting the flag makes the next InsOneTex load the template again.
    tplLoaded_ = false;
    tpl_ = {};
}

std::string QHudTextMng::SignedNum(int num) { return num >= 1 ? "+" + std::to_string(num) : std::to_string(num); }

QHudTextItem* QHudTextMng::InsOneTex() {
    if (!tplLoaded_) {
        // Set before the load, so a missing template is tried and warned about once, not for each
        // text.
        tplLoaded_ = true;
        if (AppHooks().load) tpl_ = AppHooks().load->LoadGo(eABType::UnlessLoginPrefab, "HudInfo");
        if (tpl_.empty()) Engine::Log::Warning("QHudTextMng: no template HudInfo; floating texts are bare");
    }
    // Destroyed items must go first, because the search below dereferences each entry without a
    // test.
    std::erase_if(pool_, [](const Engine::Ref<QHudTextItem>& r) { return !r; });
    QHudTextItem* item = nullptr;
    for (auto& r : pool_)
        if (!r->gameObject()->activeSelf()) {
            item = r.get();
            break;
        }
    if (!item) {
        // The pool has no upper limit: when each item is in use, another is created. Without a
        // template it is a bare object.
        Engine::GameObject* go = tpl_.empty() ? Engine::GameObject::Create("HudInfo") : Engine::Instantiate(tpl_, QTool::GetUIParent());
        if (!go) return nullptr;
        item = go->GetComponent<QHudTextItem>();
        if (!item) item = go->AddComponent<QHudTextItem>();
        pool_.emplace_back(item);
    }
    Engine::Transform* t = item->transform();
    // The item may still hang under its last target, so it moves back to the UI parent, where it
    // also stays if the new target is null. Zero scale keeps it unseen until its animation sets
    // one.
    t->SetParent(QTool::GetUIParent(), false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale(Engine::Vector3{0, 0, 0});
    t->SetLocalEulerAngles({0, 0, 0});
    item->gameObject()->SetActive(true);
    return item;
}

void QHudTextMng::RecordInfo(eHudType kind, Engine::Transform* target, QHudTextItem* item) {
    // Texts push each other only within the same kind and the same target.
    auto& queue = dicInfo[kind][target];
    std::erase_if(queue, [](const Engine::Ref<QHudTextItem>& r) { return !r; });
    if (!queue.empty() && item) {
        // Newest first: each pushes up while the one above is within 10 units.
        std::vector<QHudTextItem*> items;
        for (auto& r : queue) items.push_back(r.get());
        float below = item->transform()->localPosition().y;
        int k = 1;
        for (size_t i = items.size(); i-- > 0;) {
            const float y = items[i]->transform()->localPosition().y;
            // The walk stops at the first gap of 10 or more, using heights from before any push.
            // With a new text at 0 and older ones at 5, 12 and 40, the first two move up by 30 and
            // 60, and the one at 40 stays because 40 - 12 is 28.
            if (y - below >= 10.0f) break;
            below = y;
            items[i]->MoveUp(k++);
        }
    }
    if (item) queue.emplace_back(item);
}

void QHudTextMng::HudMoveFinsh(eHudType kind, Engine::Transform* target) {
    auto k = dicInfo.find(kind);
    if (k == dicInfo.end()) return;
    auto q = k->second.find(target);
    if (q == k->second.end() || q->second.empty()) return;
    // Takes the oldest entry, whichever item made the call.
    q->second.pop_front();
}

namespace {
auto FinishOf(QHudTextMng* m) {
    // The callback keeps a plain pointer, so the manager has to outlive its items. The one from
    // Instance lasts until the program ends.
    return [m](eHudType kind, Engine::Transform* target) { m->HudMoveFinsh(kind, target); };
}
}  // namespace

void QHudTextMng::ShowWordInfo(eHudType kind, const std::string& word, const std::string& num,
                               const std::string& colour, Engine::Transform* target, Engine::Vector3 offset) {
    QHudTextItem* item = InsOneTex();
    if (!item) return;
    item->UpdateWordInfo(kind, word, num, colour, target, offset, FinishOf(this));
    RecordInfo(kind, target, item);
}

void QHudTextMng::ShowIconInfo(std::shared_ptr<Engine::Sprite> sprite, Engine::Transform* target, int num,
                               Engine::Vector3 offset, const std::string& colour) {
    QHudTextItem* item = InsOneTex();
    if (!item) return;
    item->UpdateIconInfo(eHudType::MoveSmall, std::move(sprite), SignedNum(num), colour, target, offset, FinishOf(this));
    item->SetTexIsNum(true, 25);
    // Set on every show, because a pooled item may keep the 1.5 scale of a buff icon.
    item->SetIconScale(0.7f);
    RecordInfo(eHudType::MoveSmall, target, item);
}

void QHudTextMng::ShowIconInfo(std::shared_ptr<Engine::Sprite> sprite, Engine::Transform* target,
                               const std::string& info, Engine::Vector3 offset, const std::string& colour) {
    QHudTextItem* item = InsOneTex();
    if (!item) return;
    item->UpdateIconInfo(eHudType::MoveSmall, std::move(sprite), info, colour, target, offset, FinishOf(this));
    item->SetTexIsNum(false, 30);
    item->SetIconScale(0.7f);
    RecordInfo(eHudType::MoveSmall, target, item);
}

void QHudTextMng::ShowIconInfoByBuff(Engine::Transform* target, BuffModel& buff, Engine::Vector3 offset) {
    const std::string icon = buff.GetIconStr();
    auto sprite = icon.empty() ? nullptr : LoadBattleSprite(eABType::DreamSprite, icon);
    // Tested before an item is taken: InsOneTex activates what it returns, and an item that never
    // got an animation would stay active and out of the pool's reach.
    if (!sprite) return;
    QHudTextItem* item = InsOneTex();
    if (!item) return;
    item->UpdateIconInfo(eHudType::MoveSmall, std::move(sprite), buff.GetName(), buff.IsDebuff() ? "#EC4B48FF" : "#6BD6ECFF",
                         target, offset, FinishOf(this));
    item->SetTexIsNum(false, 25);
    item->SetIconScale(1.5f);
    RecordInfo(eHudType::MoveSmall, target, item);
}

void QHudTextMng::ShowIconInfo(eBattleResoultType result, Engine::Transform* target, int num, Engine::Vector3 offset) {
    const char* colour = nullptr;
    const char* name = nullptr;
    switch (result) {
        case eBattleResoultType::Ap: colour = "#E35A2CFF", name = "AddAp"; break;
        case eBattleResoultType::Mp: colour = "#40ABE5FF", name = "AddMp"; break;
        case eBattleResoultType::Atk: colour = "#8CD24FFF", name = "HeroAtk"; break;
        case eBattleResoultType::Gold: colour = "#F7E355FF", name = "AddGold"; break;
        case eBattleResoultType::Def: colour = "#7161BDFF", name = "AddDef"; break;
        default: return;
    }
    auto sprite = LoadBattleSprite(eABType::DreamSprite, name);
    // The second sprite bundle is tried only when the first lacks the icon. If neither has it, no
    // text appears at all, not even the number.
    if (!sprite) sprite = LoadBattleSprite(eABType::DreamAndGameSpriteCommon, name);
    if (!sprite) return;
    ShowIconInfo(std::move(sprite), target, num, offset, colour);
}

}  // namespace Velmora
