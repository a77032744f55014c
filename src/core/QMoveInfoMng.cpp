/*
 * Shows short notices as items that rise, hold and fade out, in two parallel lines of work: plain
 * text, and icons with an amount. A public call makes sure the templates are loaded, appends to a
 * queue and starts that queue's routine when none is running. The routine takes one notice at a
 * time, reuses a pooled item or builds one from the template, and passes it a callback that
 * returns it to the pool after its animation. The routine handle doubles as the running flag, so a
 * routine must clear it before it ends, or later notices would stay in the queue.
 */
#include "core/QMoveInfoMng.h"

#include "core/AppServices.h"
#include "core/QExtend.h"
#include "core/QTool.h"
#include "core/QWidgets.h"
#include "engine/App.h"
#include "engine/Log.h"

namespace Velmora {

namespace {
void SetAlpha(Engine::Graphic* g, float a) {
    if (g) g->SetAlpha(a);
}
}  // namespace

// ---------------------------------------------------------------- text toast item

void NormalMoveInfoItem::SetUp() {
    // ShowInfo calls this on every reuse, but the lookups and the stored position must come from
    // the first call only.
    if (setUp_) return;
    setUp_ = true;
    image = GetImg("Image");
    texInfo = GetTex("TexInfo");
    if (texInfo) texRichDeal = texInfo->gameObject()->GetComponent<RichTextAlphaUpdater>();
    // Taken before any tween has moved the item, so each later show can start from the same place.
    pos = transform()->position();
}

void NormalMoveInfoItem::ShowInfo(const std::string& text, float t, std::function<void(NormalMoveInfoItem*)> giveBack) {
    gameObject()->SetActive(true);
    del = std::move(giveBack);
    SetUp();
    // Undoes the climb of the previous run. Only x and z matter in the end, because the local y is
    // set again below.
    transform()->SetPosition(pos);
    if (texInfo) {
        texInfo->SetText(text);
        if (auto* rt = texInfo->rectTransform())
            rt->SetSizeDelta({texInfo->preferredWidth(), texInfo->preferredHeight()});
        if (auto* self = gameObject()->rectTransform()) {
            Engine::Vector2 size = self->sizeDelta();
            // The item is the text width plus 50, so a text 200 wide gives an item 250 wide; its
            // height is kept. The text must be set first, since the preferred width depends on it.
            size.x = texInfo->preferredWidth() + 50.0f;
            self->SetSizeDelta(size);
        }
    }
    // A pooled item ended its last run faded to 0, so both parts are made opaque again.
    SetAlpha(image.get(), 1.0f);
    SetAlpha(texInfo.get(), 1.0f);
    // The resting height is a fifth of the scene height. With a height of 1280 it is 256: the item
    // starts at 156, rises to 256, and leaves towards 356.
    const float e = QMoveInfoMng::topScale * static_cast<float>(QTool::GetSceneHeigth());
    Engine::Transform* tr = transform();
    Engine::Vector3 lp = tr->localPosition();
    tr->SetLocalPosition({lp.x, e - 100.0f, lp.z});

    // The callbacks run long after this call returns, so each one tests this reference before
    // touching the item.
    Engine::Ref<NormalMoveInfoItem> self(this);
    Engine::Sequence seq = Engine::Tweens::NewSequence();
    seq.Append(Engine::Tweens::LocalMoveY(tr, e, 0.3f));
    // With t = 1 the item rises for 0.3 s, holds for 0.7 s, then climbs for another 0.7 s, 1.7 s
    // in all. The fades start together with that last climb and take 0.3 s, so the item is
    // invisible well before it is given back.
    seq.AppendInterval(0.7f * t);
    seq.AppendCallback([self, t] {
        if (!self) return;
        if (self->image) {
            Engine::Ref<Engine::Image> img = self->image;
            Engine::Tweens::Fade([img] { return img ? img->alpha() : 0.0f; },
                                 [img](float a) { if (img) img->SetAlpha(a); }, 0.0f, 0.3f * t, img.get());
        }
        if (self->texInfo) {
            Engine::Ref<Engine::Text> tex = self->texInfo;
            Engine::Ref<RichTextAlphaUpdater> rich = self->texRichDeal;
            Engine::Tweens::Fade([tex] { return tex ? tex->alpha() : 0.0f; },
                                 [tex](float a) { if (tex) tex->SetAlpha(a); }, 0.0f, 0.3f * t, tex.get())
                .OnUpdate([rich] {
                    if (rich) rich->CheckTexFade();
                });
        }
    });
    seq.Append(Engine::Tweens::LocalMoveY(tr, e + 100.0f, 0.7f * t));
    seq.SetTarget(gameObject());
    seq.OnComplete([self] {
        if (!self) return;
        // Switched off before it is handed back, so items waiting in the pool are inactive; the
        // next ShowInfo switches them on.
        self->gameObject()->SetActive(false);
        if (self->del) self->del(self.get());
    });
}

// ---------------------------------------------------------------- icon toast item

void IconMoveInfoItem::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    imgIcon = GetImg("imgInfo");
    texInfo = GetTex("texInfo");
    pos = transform()->position();
}

// A number without a case gives an empty name, on which InitIconName leaves the current icon
// alone.
std::string IconMoveInfoItem::PropertyIconName(int property) {
    switch (property) {
        case 1: return "CurHp";
        case 2: return "HeroAp";
        case 3: return "AddAtk";
        case 4: return "AddDef";
        case 5: return "food" + AppHooks().RunFoodTypeName();
        case 6: return "AddGold";
        case 7: return "HeroMp";
        default: return {};
    }
}

void IconMoveInfoItem::Init(ePlayerProperty property) { InitIconName(PropertyIconName(static_cast<int>(property))); }

void IconMoveInfoItem::Init(eMapEventEffectType kind) { InitIconName(AppHooks().MapEffectName(static_cast<int>(kind))); }

void IconMoveInfoItem::InitIconName(const std::string& iconName) {
    SetUp();
    if (iconName.empty()) return;
    if (auto spr = QMoveInfoMng::RunSprite(iconName)) SetSpr(spr, 0.8f, false);
}

void IconMoveInfoItem::UpdateInfo(int amount) {
    SetUp();
    if (!texInfo) return;
    // A negative number brings its own sign, so the plus is added from 1 up: 5 shows as +5, 0 as 0
    // and -3 as -3.
    texInfo->SetText(amount >= 1 ? "+" + std::to_string(amount) : std::to_string(amount));
}

void IconMoveInfoItem::SetSpr(std::shared_ptr<Engine::Sprite> spr, float scale, bool haveBg) {
    SetUp();
    if (!imgIcon) return;
    imgIcon->SetSprite(std::move(spr));
    imgIcon->SetNativeSize();
    // Opaque white shows the sprite in its own colours and also undoes the fade of an earlier run,
    // which is why ShowInfo resets only the text's alpha.
    imgIcon->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    imgIcon->transform()->SetLocalScale(scale);
    // Set on every call, because a reused item may have had its icon object switched off by an
    // earlier notice with haveBg.
    imgIcon->gameObject()->SetActive(!haveBg);
}

void IconMoveInfoItem::ShowInfo(const Notice& notice, float t, std::function<void(IconMoveInfoItem*)> giveBack) {
    SetUp();
    gameObject()->SetActive(true);
    transform()->SetPosition(pos);
    del = std::move(giveBack);
    SetSpr(notice.Spr, notice.scale, notice.haveBg);
    UpdateInfo(notice.Num);
    if (texInfo && !notice.Color.empty()) texInfo->SetColor(QExtend::HexToColor(notice.Color));
    // Comes after the colour, so that the text starts opaque whatever the colour or the last fade
    // left behind.
    SetAlpha(texInfo.get(), 1.0f);

    Engine::Transform* tr = transform();
    const float top = QMoveInfoMng::topScale * static_cast<float>(QTool::GetSceneHeigth());
    Engine::Ref<IconMoveInfoItem> self(this);
    Engine::Sequence seq = Engine::Tweens::NewSequence();
    // Starts from the restored position, as no start height is set here. With a hold of 1 s the
    // run lasts 0.5 + 1 + 1 = 2.5 s, longer than the 0.3 s gap between notices, so several items
    // are alive at once.
    seq.Append(Engine::Tweens::LocalMoveY(tr, top, QMoveInfoMng::moveTimer).SetEase(Engine::Ease::InCubic));
    seq.AppendInterval(t);
    seq.AppendCallback([self] {
        if (!self) return;
        if (self->imgIcon) {
            Engine::Ref<Engine::Image> img = self->imgIcon;
            Engine::Tweens::Fade([img] { return img ? img->alpha() : 0.0f; },
                                 [img](float a) { if (img) img->SetAlpha(a); }, 0.0f, QMoveInfoMng::disTimer,
                                 img.get())
                .SetEase(Engine::Ease::Linear);
        }
        Engine::Ref<Engine::Text> tex = self->texInfo;
        // The single end step of the run. It hangs on the text's fade or, when there is no text,
        // on a delay of the same length, so the item goes back to the pool either way.
        auto done = [self] {
            if (!self) return;
            self->gameObject()->SetActive(false);
            if (self->del) self->del(self.get());
        };
        if (tex) {
            Engine::Tweens::Fade([tex] { return tex ? tex->alpha() : 0.0f; },
                                 [tex](float a) { if (tex) tex->SetAlpha(a); }, 0.0f, QMoveInfoMng::disTimer, tex.get())
                .SetEase(Engine::Ease::Linear)
                .OnComplete(done);
        } else {
            Engine::Tweens::DelayedCall(QMoveInfoMng::disTimer, done);
        }
    });
    seq.SetTarget(gameObject());
}

// ---------------------------------------------------------------- manager

void QMoveInfoMng::Init() {
    // Each template is loaded once; one that is still empty after a failed load is tried again on
    // the next call.
    if (goNormalPrefab.empty()) goNormalPrefab = AppHooks().load->LoadGo(eABType::CommonPrefab, "normalMoveItem");
    if (goIconPrefab.empty()) goIconPrefab = AppHooks().load->LoadGo(eABType::UnlessLoginPrefab, "IconMoveItem");
}

void QMoveInfoMng::ShowInfo(const std::string& text) {
    Init();
    if (text.empty()) return;
    // Queued before the routine starts, because the routine ends as soon as it finds the queue
    // empty.
    queNomralInfo.push_back(text);
    if (!corStr) corStr = StartCoroutine(StrRoutine());
}

void QMoveInfoMng::ShowNoRepeat(const std::string& text) {
    if (text.empty()) return;
    // Only waiting texts are compared. One that has already left the queue and is on screen does
    // not count, so the same text can be queued again.
    for (const std::string& waiting : queNomralInfo)
        if (waiting == text) return;
    ShowInfo(text);
}

void QMoveInfoMng::ShowSprAnim(std::shared_ptr<Engine::Sprite> spr, int amount, const std::string& color, float scale,
                               bool haveBg) {
    Init();
    queIconInfo.push_back({std::move(spr), amount, color, scale, haveBg});
    if (!corTex) corTex = StartCoroutine(TexRoutine());
}

void QMoveInfoMng::ShowApInfo(int amount) {
    Init();
    ShowSprAnim(AppHooks().load->LoadSprite(eABType::UnlessLoginSpriteCommon, "apNum"), amount, "#E35A2CFF", 0.8f,
                false);
}

std::string QMoveInfoMng::EffectIconName(int kind) {
    // These two kinds depend on the state of the run, so they are settled before the general name
    // lookup.
    if (kind == 5) return "food" + AppHooks().RunFoodTypeName();
    if (kind == 3) return AppHooks().RunPlayerIsMp() ? "HeroMp" : "HeroAp";
    return AppHooks().MapEffectName(kind);
}

void QMoveInfoMng::ShowInfoByColor(int kind, int amount, const std::string& color) {
    ShowInfoByIconName(EffectIconName(kind), amount, color);
}

void QMoveInfoMng::ShowInfoByIconName(const std::string& iconName, int amount, const std::string& color) {
    Init();
    ShowSprAnim(RunSprite(iconName), amount, color, 0.8f, false);
}

std::shared_ptr<Engine::Sprite> QMoveInfoMng::RunSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto spr = AppHooks().load->LoadSprite(eABType::DreamSprite, name)) return spr;
    return AppHooks().load->LoadSprite(eABType::DreamAndGameSpriteCommon, name);
}

Engine::Routine QMoveInfoMng::StrRoutine() {
    for (;;) {
        if (queNomralInfo.empty()) {
            corStr = {};
            co_return;
        }
        std::string text = std::move(queNomralInfo.front());
        queNomralInfo.pop_front();
        Engine::Ref<NormalMoveInfoItem> item;
        // A pooled reference may have lost its item in the meantime; such entries are dropped
        // until a live one turns up or the pool is empty.
        while (!listNormalGo.empty() && !item) {
            item = listNormalGo.front();
            listNormalGo.erase(listNormalGo.begin());
        }
        if (!item) {
            Engine::GameObject* go = goNormalPrefab.empty() ? nullptr
                                                            : Engine::Instantiate(goNormalPrefab, QTool::GetGuideUIRoot(), false);
            // Without a template this notice is logged and dropped, and the loop goes on with the
            // next one.
            if (go) item = go->AddComponent<NormalMoveInfoItem>();
            else Engine::Log::Error("toast: the template normalMoveItem is missing");
        }
        if (item) {
            Engine::Ref<QMoveInfoMng> self(this);
            item->ShowInfo(text, showTime, [self](NormalMoveInfoItem* back) {
                if (self) self->listNormalGo.emplace_back(back);
            });
        }
        // The gap is also waited after the last notice, so a text arriving within those 0.3 s is
        // picked up by this same routine.
        co_await Engine::WaitForSeconds{kGap};
    }
}

// The same loop as StrRoutine, with its own queue, pool and handle, so icons and texts never hold
// each other up.
Engine::Routine QMoveInfoMng::TexRoutine() {
    for (;;) {
        if (queIconInfo.empty()) {
            corTex = {};
            co_return;
        }
        IconHelpInfo notice = std::move(queIconInfo.front());
        queIconInfo.pop_front();
        Engine::Ref<IconMoveInfoItem> item;
        while (!listIconGo.empty() && !item) {
            item = listIconGo.front();
            listIconGo.erase(listIconGo.begin());
        }
        if (!item) {
            Engine::GameObject* go = goIconPrefab.empty() ? nullptr
                                                          : Engine::Instantiate(goIconPrefab, QTool::GetGuideUIRoot(), false);
            if (go) item = go->AddComponent<IconMoveInfoItem>();
            else Engine::Log::Error("toast: the template IconMoveItem is missing");
        }
        if (item) {
            Engine::Ref<QMoveInfoMng> self(this);
            item->ShowInfo(notice, showTime, [self](IconMoveInfoItem* back) {
                if (self) self->listIconGo.emplace_back(back);
            });
        }
        co_await Engine::WaitForSeconds{kGap};
    }
}

}  // namespace Velmora
