/*
 * Scrolls the background of a run while the party walks, lends its front layer to the battle
 * screen, and plays the warning for a conquest boss. DreamConMapUICtr::Init gathers the scrolling
 * layers and must come before StartMove, because each layer records its start position there.
 * StartMove sets the layers going and remembers whether a fight follows; EndMove stops them and
 * uses that flag to decide where the front layer goes. The boss panel runs on its own as a chain
 * of delayed calls, from Enter through one PlayWordAnim per word to Fade, which closes it.
 */
#include "run/DreamConMapUICtr.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/QExtend.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/Assets.h"
#include "engine/JsonValues.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "run/DreamMapMng.h"
#include "run/DreamlandUICtr.h"
#include "templates/TplDream.h"

namespace Velmora {

// ---- scrolling layer ----------------------------------------------------------------------------------

void QMoveAnim::Init() {
    // The layer's artwork repeats after this distance: with the default LoopScale of 1 that is
    // 2230 units, with 2 it is 4460.
    resetLength = static_cast<float>(LoopScale) * kRepeatWidth;
    startPos = transform()->localPosition();
}

void QMoveAnim::StartMove() {
    float x = transform()->localPosition().x;
    // The distance is checked at the start of a walk, not during it. A layer that began at 0 and
    // stands at -2300 has passed 2230, so it jumps back to 0 and the extra 70 units are dropped. A
    // layer that does not loop is hidden at that point.
    length = std::fabs(x - startPos.x);
    if (length >= resetLength) {
        if (loop) {
            transform()->SetLocalPosition(startPos);
            x = startPos.x;
            length = 0.0f;
        } else {
            gameObject()->SetActive(false);
        }
    }
    // Without this, a second StartMove with no StopMove between would leave two tweens pulling the
    // same layer.
    tw.Kill();
    // The target is so far left that no walk reaches it, which turns the tween into a steady
    // scroll until StopMove. From x = 0 at speed 500 it lasts 2000 seconds, or 500 units per
    // second.
    const float end = x - 1000000.0f;
    const float seconds = moveSpeed != 0 ? std::fabs(end / static_cast<float>(moveSpeed)) : 0.0f;
    tw = Engine::Tweens::LocalMoveX(transform(), end, seconds).SetEase(Engine::Ease::Linear);
}

// The start position is left alone, so the next StartMove measures the distance from where the
// layer first stood.
void QMoveAnim::StopMove() {
    tw.Kill();
    tw = Engine::Tween{};
}

void QMoveAnim::ReadJson(const nlohmann::ordered_json& v, Engine::JsonReadContext&) {
    // The current values serve as fallbacks, so a key absent from the data keeps the field's
    // default.
    moveSpeed = Engine::Json::GetInt(v, "moveSpeed", moveSpeed);
    loop = Engine::Json::GetBool(v, "loop", loop);
    LoopScale = Engine::Json::GetInt(v, "LoopScale", LoopScale);
}

// Only the authored settings are written; startPos and resetLength are worked out again by Init.
void QMoveAnim::WriteJson(nlohmann::ordered_json& v, Engine::JsonWriteContext&) const {
    v["moveSpeed"] = moveSpeed;
    v["loop"] = loop;
    v["LoopScale"] = LoopScale;
}

// ---- background map ------------------------------------------------------------------------------------

void DreamConMapUICtr::Init(int _dreamType, const TplDreamland* _Tpl) {
    Engine::GameObject* bgGo = GetGo("bg");
    Engine::GameObject* fontGo = GetGo("font");
    traBg = bgGo ? bgGo->GetComponent<Engine::Canvas>() : nullptr;
    traFont = fontGo ? fontGo->GetComponent<Engine::Canvas>() : nullptr;
    if (!traBg && bgGo) traBg = bgGo->AddComponent<Engine::Canvas>();
    if (!traFont && fontGo) traFont = fontGo->AddComponent<Engine::Canvas>();
    // The front layer moves between windows, so it takes its sorting from the canvas it currently
    // sits under. The back layer stays put and has a fixed order of its own.
    if (traFont) traFont->overrideSorting = false;
    if (traBg) {
        traBg->overrideSorting = true;
        traBg->sortingOrder = CanvasSortOrder::MapBg;
    }
    // Snow belongs to dreamland 2, except in runs of type 6. It hangs under the front layer and
    // therefore travels with it to the battle screen. A missing template, layer or particle system
    // all end in the same warning, and the map works without snow.
    if (_dreamType != 6 && _Tpl && _Tpl->id == 2) {
        auto snow = Engine::Resources::Load<Engine::ObjectTemplate>(kSnowPath);
        Engine::GameObject* go = snow && traFont ? Engine::Instantiate(*snow, traFont->transform()) : nullptr;
        goXueHua = go ? go->GetComponentInChildren<Engine::ParticleSystem>(true) : nullptr;
        if (goXueHua) {
            goXueHua->SetSortingOrder(CanvasSortOrder::MapParticle);
            goXueHua->Play();
        } else {
            Engine::Log::Warning(std::string("DreamConMapUICtr: no snow effect ") + kSnowPath);
        }
    }
    std::vector<QMoveAnim*> found;
    QExtend::GetCom<QMoveAnim>(gameObject(), found);
    // Clearing first keeps a repeated Init from listing a layer twice.
    anims.clear();
    for (QMoveAnim* a : found) {
        a->Init();
        anims.emplace_back(a);
    }
    // The snow was started above but stays hidden until the first walk.
    ShowOrHideXueHua(false);
}

void DreamConMapUICtr::StartMove(bool _IsFighting) {
    isFighting = _IsFighting;
    for (auto& a : anims)
        if (a) a->StartMove();
    // The front layer returns to the run scene at the start of each walk, whether or not the last
    // one lent it out.
    SetParent(false);
    ShowOrHideXueHua(true);
}

void DreamConMapUICtr::EndMove() {
    for (auto& a : anims)
        if (a) a->StopMove();
    // Only a walk started with true hands the front layer over; after any other walk it stays in
    // the run scene.
    if (isFighting) SetParent(true);
}

void DreamConMapUICtr::SetParent(bool _IsFi, Engine::Transform*) {
    Engine::Transform* target = nullptr;
    if (_IsFi) {
        if (RunSceneHooks().BattleMapFont) target = RunSceneHooks().BattleMapFont();
    } else if (auto& window = DreamMapMng::Instance().DreamlandUICtr) {
        target = window->transform();
    } else if (RunSceneHooks().TutorialBg) {
        target = RunSceneHooks().TutorialBg();
    }
    // Without a place to go the front layer stays where it is.
    if (target) SetMapFontParent(target);
}

void DreamConMapUICtr::SetMapFontParent(Engine::Transform* t) {
    Engine::Transform* font = FontLayer();
    if (!font || !t) return;
    // The world position is kept on the move, so the layer does not jump sideways. Its local y is
    // then set to 0 to line it up with the new parent, and as last sibling it draws over the
    // others.
    font->SetParent(t, true);
    font->SetAsLastSibling();
    Engine::Vector3 p = font->localPosition();
    p.y = 0.0f;
    font->SetLocalPosition(p);
}

Engine::Transform* DreamConMapUICtr::FontLayer() const { return traFont ? traFont->transform() : nullptr; }

void DreamConMapUICtr::ShowOrHideXueHua(bool _Value) {
    if (!goXueHua) return;
    if (_Value) goXueHua->Show();
    else goXueHua->Hide();
}

void DreamConMapUICtr::FinshMapEvent() { ShowOrHideXueHua(false); }

// ---- conquest boss warning -------------------------------------------------------------------------------

ConquestBossUICtr* ConquestBossUICtr::Open() {
    // Callers must expect null: when no loader is installed, and when the opened popup is not of
    // this type.
    if (!AppHooks().load) return nullptr;
    return dynamic_cast<ConquestBossUICtr*>(QUISingleton::Instance().OpenPopupNoMask(eABType::DreamPrefab, "ConquestBossUICtr"));
}

void ConquestBossUICtr::Init() {
    QUIPanel::Init();
    bg = GetImg("bg");
    parent = GetImg("parent");
    canvasGroup = GetGo<Engine::CanvasGroup>("parent");
    // The words are the children Image1 to Image5 of bg. One that is missing stays null and is
    // passed over later.
    for (int i = 0; i < kWordCount; ++i) {
        Engine::Transform* t = bg ? bg->transform()->Find("Image" + std::to_string(i + 1)) : nullptr;
        wordImg[static_cast<size_t>(i)] = t ? t->gameObject()->GetComponent<Engine::Image>() : nullptr;
    }
}

// Puts back what an earlier showing left behind: Fade ends with the group at alpha 0 and the words
// switched on.
void ConquestBossUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    for (auto& w : wordImg)
        if (w) w->gameObject()->SetActive(false);
    if (bg) bg->gameObject()->SetActive(true);
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    loopBg_.Kill();
    loopParent_.Kill();
    // Starts at full alpha, sinks to 0.4 in 0.8 seconds and comes back, so one pulse takes 1.6
    // seconds and repeats until Fade kills it. The callbacks hold a Ref and check it, since the
    // image may be destroyed while the tween is running.
    auto pulse = [](Engine::Image* img) {
        Engine::Color c = img->color();
        c.a = 1.0f;
        img->SetColor(c);
        Engine::Ref<Engine::Image> ref(img);
        return Engine::Tweens::Fade([ref] { return ref ? ref->alpha() : 0.0f; },
                                    [ref](float a) {
                                        if (!ref) return;
                                        Engine::Color k = ref->color();
                                        k.a = a;
                                        ref->SetColor(k);
                                    },
                                    0.4f, 0.8f, img)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    };
    if (bg) loopBg_ = pulse(bg.get());
    if (parent) loopParent_ = pulse(parent.get());
    Engine::Ref<ConquestBossUICtr> self(this);
    Engine::Tweens::DelayedCall(1.0f, [self] {
        if (self) self->PlayWordAnim(0);
    }).SetTarget(this);
}

// Calls itself once per word, 0.3 seconds apart. Words start at 1.0, 1.3, 1.6, 1.9 and 2.2 seconds
// after Enter, and index 5 starts Fade at 2.5. A missing image still uses up its turn.
void ConquestBossUICtr::PlayWordAnim(int index) {
    if (index >= kWordCount) {
        Fade();
        return;
    }
    if (Engine::Image* w = wordImg[static_cast<size_t>(index)].get()) {
        w->gameObject()->SetActive(true);
        w->transform()->SetLocalScale(2.4f);
        // The shrink takes 0.4 seconds and the next word comes after 0.3, so neighbouring words
        // overlap slightly.
        Engine::Tweens::Scale(w->transform(), 1.0f, 0.4f).SetEase(Engine::Ease::OutBack);
    }
    Engine::Ref<ConquestBossUICtr> self(this);
    Engine::Tweens::DelayedCall(0.3f, [self, index] {
        if (self) self->PlayWordAnim(index + 1);
    }).SetTarget(this);
}

void ConquestBossUICtr::Fade() {
    Engine::Ref<ConquestBossUICtr> self(this);
    Engine::Tweens::DelayedCall(0.5f, [self] {
        if (!self) return;
        // The endless pulses have to be killed by hand, as they would never finish by themselves.
        self->loopBg_.Kill();
        self->loopParent_.Kill();
        auto close = [self] {
            if (!self) return;
            // A popup without mask has no mask to close it: it leaves the stack itself.
            if (self->maskInfo) self->CloseSelf();
            else self->RealCloseInfo();
        };
        // Without a canvas group there is nothing to fade, so the panel closes at once instead of
        // staying open.
        if (!self->canvasGroup) {
            close();
            return;
        }
        Engine::Ref<Engine::CanvasGroup> group = self->canvasGroup;
        Engine::Tweens::Fade([group] { return group ? group->GetAlpha() : 0.0f; },
                             [group](float a) {
                                 if (group) group->SetAlpha(a);
                             },
                             0.0f, 0.3f, group.get())
            .OnComplete(close);
    }).SetTarget(this);
}

}  // namespace Velmora
