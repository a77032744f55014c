/*
 * Draws any good into one reusable icon cell and handles taps on it. Init finds the child widgets
 * by name once, and a widget that is absent stays an empty reference that the drawing code skips.
 * ShowInfo stores the good, draws the normal look, and then lets the good's type or kind replace
 * it through HeroLook, CardLook or AvatarLook, which is why the later steps must follow the
 * general ones. Scroll lists feed cells through ScrollCellInit and then ScrollCellIndex. A tap
 * runs the handler given to Init; the default one opens the shared info popup and adds a detail
 * button whose action goes through GoodTapHooks.
 */
#include "items/GoodUICtr.h"

#include <algorithm>

#include "assets/QLoad.h"
#include "core/AppServices.h"
#include "core/QExtend.h"
#include "core/QMoveInfoMng.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/UI.h"
#include "items/EquipItemUICtr.h"
#include "items/EquipModel.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "templates/TplAvatar.h"
#include "templates/TplCard.h"
#include "templates/TplHero.h"
#include "templates/TplItem.h"
#include "templates/TplRobot.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"
#include "text/I18n.h"

namespace Velmora {

// ---- hooks ---------------------------------------------------------------------------------------

namespace {
// Used both for the first fill and for a reset, so the two give the same defaults: a message that
// the feature is not open yet.
void FillTapDefaults(GoodTapServices& s) {
    s.ShowHero = [](int) { QMoveInfoMng::Instance().ShowInfo(I18n::GetText("暂未开放,敬请期待")); };
    s.ShowCard = [](int, bool) { QMoveInfoMng::Instance().ShowInfo(I18n::GetText("暂未开放,敬请期待")); };
    s.ShowWeapon = [](int) { QMoveInfoMng::Instance().ShowInfo(I18n::GetText("暂未开放,敬请期待")); };
}
GoodTapServices& TapSlot() {
    // Built on first use, so GoodTapHooks works even when called while other globals are still
    // being constructed.
    static GoodTapServices s = [] {
        GoodTapServices d;
        FillTapDefaults(d);
        return d;
    }();
    return s;
}
const Hooks::Owner<GoodTapServices> kTapHooks{&GoodTapHooks, &FillTapDefaults, &ResetGoodTapServices};

std::shared_ptr<Engine::Sprite> Load(const SpriteRef& ref) {
    // An empty name gives null without asking the loader. Callers mostly treat null as "keep the
    // sprite that is there".
    if (ref.name.empty()) return nullptr;
    return AppHooks().load->LoadSprite(static_cast<eABType>(ref.group), ref.name);
}
std::shared_ptr<Engine::Sprite> Common(const std::string& name) {
    return AppHooks().load->LoadSprite(eABType::UnlessLoginSpriteCommon, name);
}
void Show(const Engine::Ref<Engine::GameObject>& go, bool on) {
    // The null test lets one class serve cells that lack some of the children.
    if (go) go->SetActive(on);
}
template <class C>
void ShowC(const Engine::Ref<C>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// The count text reads as a number once its slashes are taken out.
bool IsNumberText(const std::string& text) {
    // "12/30" becomes "1230" and counts as a number, as does "-5". "Lv.3", a lone "-", a lone "/"
    // and empty text do not.
    std::string digits;
    for (char ch : text)
        if (ch != '/') digits += ch;
    if (digits.empty()) return false;
    size_t i = digits[0] == '-' ? 1 : 0;
    return i < digits.size() && digits.find_first_not_of("0123456789", i) == std::string::npos;
}
}  // namespace

GoodTapServices& GoodTapHooks() { return TapSlot(); }
void ResetGoodTapServices() { FillTapDefaults(TapSlot()); }

// Searches depth first: a child's whole subtree is searched before its next sibling, and the first
// match wins when names repeat. The root itself is not tested.
Engine::GameObject* FindDeep(Engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    for (Engine::Transform* child : root->children()) {
        if (child->gameObject()->name() == name) return child->gameObject();
        if (Engine::GameObject* g = FindDeep(child, name)) return g;
    }
    return nullptr;
}

// ---- GoodUICtr -----------------------------------------------------------------------------------

namespace {
template <class C>
Engine::Ref<C> Child(Engine::Transform* root, std::string_view name) {
    // The component is taken from the first object with that name. If that object lacks it, the
    // result is empty even when a later object of the same name has one.
    Engine::GameObject* g = FindDeep(root, name);
    return Engine::Ref<C>(g ? g->GetComponent<C>() : nullptr);
}
Engine::Ref<Engine::GameObject> ChildGo(Engine::Transform* root, std::string_view name) {
    return Engine::Ref<Engine::GameObject>(FindDeep(root, name));
}
}  // namespace

void GoodUICtr::Init(Handler _Click) {
    // The handler is replaced on each call, before the early return, so a reused cell can get a
    // new tap action without repeating the lookup.
    del = std::move(_Click);
    // Without this guard a second Init would add another click listener and one tap would run the
    // handler twice.
    if (found_) return;
    found_ = true;
    Engine::Transform* root = transform();
    btnBg = Child<Engine::Button>(root, "btnBg");
    // FindDeep skips the root, so a button sitting on the cell itself has to be fetched
    // separately.
    if (!btnBg) btnBg = Engine::Ref<Engine::Button>(gameObject()->GetComponent<Engine::Button>());
    if (btnBg) {
        Engine::Ref<GoodUICtr> self(this);
        // The listener calls Tap, which reads the handler at the moment of the click, so a handler
        // set by a later Init takes effect at once.
        QExtend::AddEventOnBtnHaveSound(btnBg.get(), [self] {
            if (self) self->Tap();
        });
    }
    imgIcon = Child<Engine::Image>(root, "imgIcon");
    texCount = Child<Engine::Text>(root, "texCount");
    texNameUpper = Child<Engine::Text>(root, "texNameUpper");
    texGoodName = Child<Engine::Text>(root, "texGoodName");
    goNormal = ChildGo(root, "goNormal");
    goCard = ChildGo(root, "goCard");
    goMap = ChildGo(root, "goMap");
    goAvatar = ChildGo(root, "goAvatar");
    imgCardInfo = Child<Engine::Image>(root, "imgCardInfo");
    imgCardBg = Child<Engine::Image>(root, "imgCardBg");
    imgCardItem = Child<Engine::Image>(root, "imgCardItem");
    imgAvatar = Child<Engine::Image>(root, "imgAvatar");
    imgCardYinYang = Child<Engine::Image>(root, "imgCardYinYang");
    imgJueXingBg = Child<Engine::Image>(root, "imgJueXingBg");
    imgCompose = Child<Engine::Image>(root, "imgCompose");
    goSelect = ChildGo(root, "goSelect");
    effectAnim = ChildGo(root, "effectAnim");
    imgChoose = Child<Engine::Image>(root, "imgChoose");
    goHero = ChildGo(root, "goHero");
    imgHeroItem = Child<Engine::Image>(root, "imgHeroItem");
    imgHero = Child<Engine::Image>(root, "imgHero");
    goSectItem = ChildGo(root, "goSectItem");
    imgShangZhen = Child<Engine::Image>(root, "imgShangZhen");
    imgStars.clear();
    if (goMap)
        for (Engine::Image* img : goMap->GetComponentsInChildren<Engine::Image>(true)) imgStars.emplace_back(img);
    listInfo.clear();
    // DoFade works on this list, so graphics added under the cell after this point do not fade
    // with it.
    for (Engine::Graphic* g : gameObject()->GetComponentsInChildren<Engine::Graphic>(true)) listInfo.emplace_back(g);
    if (btnBg)
        if (auto* bg = btnBg->gameObject()->GetComponent<Engine::Image>()) bg->SetSprite(Common("itemBg1"));
    ShowGo(eLook::None);
}

void GoodUICtr::Tap() {
    if (del) del(this);
}

// Sets each of the five parts on every call, so a look never leaves another one's part visible.
// Avatar keeps the normal part on beneath its own, Map draws with the normal part, and None turns
// all of them off.
void GoodUICtr::ShowGo(eLook look) {
    Show(goNormal, look == eLook::Normal || look == eLook::Map || look == eLook::Avatar);
    Show(goHero, look == eLook::Hero);
    Show(goCard, look == eLook::Card);
    Show(goMap, false);
    Show(goAvatar, look == eLook::Avatar);
}

void GoodUICtr::ShowInfo(std::shared_ptr<const IGoodUI> _Good, int _Count, bool _ShowName) {
    // Covers a cell that is drawn before anyone called Init; passing its own handler back keeps
    // the handler unchanged.
    if (!found_) Init(del);
    if (!_Good) {
        // Nothing to show: an empty cell.
        RemoveGood(false);
        return;
    }
    if (texNameUpper) texNameUpper->SetText("");
    // Must be set before the looks are drawn, as AvatarLook and UpdateShangZhen read the good from
    // here and not from a parameter.
    info = _Good;
    // Cells are reused, so marks left by the previous good are cleared before the new one turns on
    // its own.
    ShowC(imgShangZhen, false);
    ShowC(imgJueXingBg, false);
    ShowC(imgCompose, false);
    gameObject()->SetActive(true);
    ShowC(texCount, true);

    // The normal look is the fallback: a kind without a special look, or one whose table row is
    // not found, stays with it.
    ShowGo(eLook::Normal);
    if (imgIcon) {
        if (auto sprite = Load(_Good->GetIcon())) {
            imgIcon->SetSprite(sprite);
            imgIcon->SetNativeSize();
        }
    }
    if (btnBg)
        if (auto* bg = btnBg->gameObject()->GetComponent<Engine::Image>()) {
            auto frame = Common("itemBg" + std::to_string(_Good->GetBgIndex()));
            // A background index without a sprite falls back to the first frame, so the cell does
            // not lose its background.
            bg->SetSprite(frame ? frame : Common("itemBg1"));
        }

    // Later lines win: the name beats a given count, and a given count beats the good's own text.
    // Only -1 means "no count given", so a _Count of 0 shows "0".
    std::string count = _Good->GetGoodNum();
    if (_Count != -1) count = std::to_string(_Count);
    if (_ShowName) count = _Good->GetGoodName();
    if (texCount) {
        texCount->SetText(count);
        // The font follows the text finally chosen, so a name and a number can use different fonts
        // in the same cell.
        if (auto font = QLoad::LoadFont(IsNumberText(count))) texCount->font = font;
    }
    // A cell without a test hides the mark; the same holds for imgChoose.
    if (goSelect) goSelect->SetActive(selectTest && selectTest(this));
    if (imgChoose) imgChoose->gameObject()->SetActive(chooseTest && chooseTest(this));

    auto item = std::dynamic_pointer_cast<const JsonItemModel>(_Good);
    // Goods that are not items are matched by their own type. AvatarLook then runs for all of them
    // and empties the count text even when there is no avatar.
    if (!item) {
        if (auto hero = std::dynamic_pointer_cast<const TplHero>(_Good)) HeroLook(hero->id);
        if (auto card = std::dynamic_pointer_cast<const TplCard>(_Good)) CardLook(card->id);
        AvatarLook();
        return;
    }
    const auto kind = static_cast<eGoodType>(item->GetGoodType());
    switch (kind) {
        case eGoodType::HeroItem:
        case eGoodType::Hero:
            if (auto hero = item->GetTplHero()) HeroLook(hero->id);
            // Has to follow HeroLook, which hides this mark; only the HeroItem kind shows it
            // again.
            ShowC(imgHeroItem, kind == eGoodType::HeroItem);
            break;
        case eGoodType::CardItem:
        case eGoodType::Card:
        case eGoodType::DarkCard:
            if (auto card = item->GetTplCard()) {
                CardLook(card->id);
                // CardLook hides both card marks, so the ones this kind needs are turned on after
                // it.
                ShowC(imgCardItem, kind == eGoodType::CardItem);
                if (kind == eGoodType::DarkCard) {
                    ShowC(imgCardYinYang, true);
                    ShowC(texCount, false);
                }
            }
            break;
        case eGoodType::TreasureMap:
            if (std::dynamic_pointer_cast<const JsonMapModel>(item)) ShowGo(eLook::Map);
            break;
        case eGoodType::HeroSkin:
        case eGoodType::JueXingSKill:
        case eGoodType::JueXingSKillItem: {
            // This one item id keeps the normal look although its kind would get the hero look.
            if (item->Tid == TplHero::JueXianItem) break;
            ShowGo(eLook::Hero);
            if (imgHero)
                if (auto sprite = Load(item->GetIcon())) imgHero->SetSprite(sprite);
            ShowC(imgHeroItem, false);
            if (imgJueXingBg) {
                // HeroSkin gets no frame, so the null here hides the background image for it.
                const char* frame = kind == eGoodType::JueXingSKillItem ? "juexingpifusuipian"
                                    : kind == eGoodType::JueXingSKill   ? "juexingpifu"
                                                                        : nullptr;
                ShowC(imgJueXingBg, frame != nullptr);
                if (frame) imgJueXingBg->SetSprite(Common(frame));
            }
            // Only JueXingSKillItem keeps a number; the other two kinds get empty text.
            if (texCount) texCount->SetText(kind == eGoodType::JueXingSKillItem ? item->GetGoodNum() : std::string());
            break;
        }
        case eGoodType::Avatar: AvatarLook(); break;
        default: break;
    }
    // Set for every item and not just for the matching kind, so a reused cell turns the part off
    // again when another item arrives.
    Show(goSectItem, kind == eGoodType::SectTreasureItem);
    // Runs after the switch because the count was turned on for every good above. These kinds show
    // no number.
    if (kind == eGoodType::Hero || kind == eGoodType::Card || kind == eGoodType::TreasureMap ||
        kind == eGoodType::RobotEquip || kind == eGoodType::DarkCard)
        ShowC(texCount, false);
}

void GoodUICtr::HeroLook(int heroId) {
    auto hero = TplTool::FindTpl<TplHero>(eTplType::HeroInfo, heroId);
    // Without a row the cell keeps the look it had, which in ShowInfo is the normal one.
    if (!hero) return;
    ShowGo(eLook::Hero);
    if (imgHero)
        if (auto sprite = Load(hero->GetIcon())) imgHero->SetSprite(sprite);
    ShowC(imgHeroItem, false);
}

void GoodUICtr::CardLook(int cardId) {
    auto card = TplTool::FindTpl<TplCard>(eTplType::CardInfo, cardId);
    if (!card) return;
    ShowGo(eLook::Card);
    const auto [picture, background] = card->GetCardIcon();
    if (imgCardInfo)
        if (auto s = Load(picture)) {
            imgCardInfo->SetSprite(s);
            imgCardInfo->SetNativeSize();
        }
    if (imgCardBg)
        if (auto s = Load(background)) {
            imgCardBg->SetSprite(s);
            imgCardBg->SetNativeSize();
        }
    // Cleared on each draw; ShowInfo turns them back on afterwards where the item's kind asks for
    // it.
    ShowC(imgCardItem, false);
    ShowC(imgCardYinYang, false);
    // Cards with ids above CardAdd are drawn like the DarkCard kind, with the mark and without a
    // count, even when the good is the card row itself.
    if (card->id > TplCard::CardAdd) {
        ShowC(imgCardYinYang, true);
        ShowC(texCount, false);
    }
}

// Takes the avatar row from the good itself or, failing that, from the item that refers to it.
// With neither, the look stays as it is and just the count text and the mark are handled.
void GoodUICtr::AvatarLook() {
    std::shared_ptr<const TplAvatar> avatar = std::dynamic_pointer_cast<const TplAvatar>(info);
    auto item = std::dynamic_pointer_cast<const JsonItemModel>(info);
    if (!avatar && item) avatar = item->GetTplAvatar();
    if (avatar) {
        ShowGo(eLook::Avatar);
        if (imgAvatar)
            if (auto s = Load(avatar->GetFaceIcon())) {
                imgAvatar->SetSprite(s);
                imgAvatar->SetNativeSize();
            }
        if (texNameUpper) {
            auto hero = TplTool::FindTpl<TplHero>(eTplType::HeroInfo, avatar->heroId);
            std::string upper = hero ? hero->GetName() : std::string();
            // The amount goes behind the hero's name: three copies read as the name plus "x3",
            // while a single copy shows the name alone.
            if (item && item->Num > 1) upper += "x" + std::to_string(item->Num);
            texNameUpper->SetText(upper);
        }
    }
    // The upper text already carries the amount, so the count would repeat it.
    if (texCount) texCount->SetText("");
    UpdateShangZhen(true);
}

void GoodUICtr::UpdateShangZhen(bool show) {
    if (!imgShangZhen) return;
    if (!show) {
        ShowC(imgShangZhen, false);
        return;
    }
    // Depends on a JsonAvatarModel with a HeroId above 0. For any other good the mark is left as
    // it was, which after ShowInfo means hidden.
    if (auto avatar = std::dynamic_pointer_cast<const JsonAvatarModel>(info)) ShowC(imgShangZhen, avatar->HeroId > 0);
}

void GoodUICtr::ShowGoodName(bool _Value) {
    if (!texGoodName) return;
    // The text is refreshed even when the name is being hidden, but without a good the old text
    // stays.
    if (info) texGoodName->SetText(info->GetGoodName());
    texGoodName->gameObject()->SetActive(_Value);
}

void GoodUICtr::ShowOrHideCount(bool show) { ShowC(texCount, show); }
void GoodUICtr::UpdateCount(const std::string& text) {
    if (texCount) texCount->SetText(text);
}
void GoodUICtr::SetTexColor(Engine::Color color) {
    if (texCount) texCount->SetColor(color);
}
void GoodUICtr::CheckLevel(bool show) {
    auto piece = std::dynamic_pointer_cast<const EquipModel>(info);
    // Replaces the count with the piece's name and level. Passing false does not restore the
    // earlier text; a new ShowInfo does.
    if (show && piece && texCount) texCount->SetText(piece->GetGoodNum(true));
}
void GoodUICtr::ShowHide(bool show) { gameObject()->SetActive(show); }

// Drops the good and its slot number. With false the cell stays active as an empty frame; with
// true the whole object is hidden.
void GoodUICtr::RemoveGood(bool _IsHide) {
    info.reset();
    curSlotId = -1;
    if (texCount) texCount->SetText("");
    Show(goNormal, false);
    Show(goCard, false);
    Show(goHero, false);
    gameObject()->SetActive(!_IsHide);
}

void GoodUICtr::UpdateItemInfo() {
    // Redraws with the good's own number, so a count or name requested in an earlier ShowInfo is
    // not kept.
    if (info) ShowInfo(info, -1, false);
}
void GoodUICtr::checkUpdateSelect() {
    // Repeats just the test, so a change of selection does not need a full redraw.
    if (goSelect) goSelect->SetActive(selectTest && selectTest(this));
}
void GoodUICtr::checkUpdateChoose() {
    if (imgChoose) imgChoose->gameObject()->SetActive(chooseTest && chooseTest(this));
}
void GoodUICtr::HideImgChoose() { ShowC(imgChoose, false); }
void GoodUICtr::ShowCompose() { ShowC(imgCompose, true); }
void GoodUICtr::ShowEffectAnim(bool show) { Show(effectAnim, show); }
void GoodUICtr::SetNameUpper(const std::string& text) {
    if (texNameUpper) texNameUpper->SetText(text);
}
// Reverses what AvatarLook did with the amount, moving it from the upper text to the count, so it
// has to be called after ShowInfo.
void GoodUICtr::ShowNumStrInAvatar() {
    if (texNameUpper) texNameUpper->SetText("");
    if (texCount && info) texCount->SetText(info->GetGoodNum());
}

void GoodUICtr::ShowAvatarHead() {
    if (imgAvatar) imgAvatar->SetSprite(Common("cubeMaskBg"));
    // The flag and the mask sprite are set before the avatar is looked up, so they change even
    // when the good has no avatar row.
    isBigHead = true;
    std::shared_ptr<const TplAvatar> avatar = std::dynamic_pointer_cast<const TplAvatar>(info);
    if (!avatar)
        if (auto rec = std::dynamic_pointer_cast<const JsonAvatarModel>(info)) avatar = rec->tplAvatar();
    if (!avatar) return;
    ShowGo(eLook::Avatar);
    // The large face goes into imgIcon, while imgAvatar holds the mask background set above.
    if (imgIcon)
        if (auto s = Load(avatar->GetFaceIconBig())) imgIcon->SetSprite(s);
    ShowC(texCount, false);
}

void GoodUICtr::UpdateQuaInfo(eFiveQuationType _Qua, int _Star) {
    if (!goMap) return;
    static const char* names[] = {"None", "White", "Green", "Blue", "Purple", "Orange", "Red", "Red1"};
    // The clamp keeps the index within the eight names whatever the enum value is.
    const int q = std::clamp(static_cast<int>(_Qua), 0, 7);
    // With quality 3 and _Star 2, the first two images become "Blue" and the rest "None". A _Star
    // of 0 clears them all, and one above the image count colours them all.
    for (size_t i = 0; i < imgStars.size(); ++i)
        if (imgStars[i]) imgStars[i]->SetSprite(Common(static_cast<int>(i) < _Star ? names[q] : "None"));
}

void GoodUICtr::ChangeIconColor(Engine::Color color) {
    if (imgIcon) imgIcon->SetColor(color);
}

void GoodUICtr::DoFade(float alpha, float seconds) {
    for (const auto& g : listInfo) {
        if (!g) continue;
        // The tween calls back on later frames, so the lambdas hold their own reference and test
        // it each time, in place of relying on the list entry, which Init may have cleared.
        Engine::Ref<Engine::Graphic> ref = g;
        Engine::Tweens::Fade([ref] { return ref ? ref->alpha() : 0.0f; },
                             [ref](float a) {
                                 if (ref) ref->SetAlpha(a);
                             },
                             alpha, seconds, g.get())
            .SetEase(Engine::Ease::Linear);
    }
}

void GoodUICtr::SetLocalPosX(float x) {
    Engine::Vector3 p = transform()->localPosition();
    p.x = x;
    // The stored position is updated together with the transform so that the two agree.
    pos = p;
    transform()->SetLocalPosition(p);
}

void GoodUICtr::ClickEnable(bool on) {
    if (btnBg) btnBg->SetInteractable(on);
}

void GoodUICtr::ScrollCellInit(const PanelArgs& args) {
    // Both sources are emptied first, so a recycled cell cannot draw from the list it served
    // before. Argument 0 then fills one of them, depending on its type.
    list.clear();
    robotIndexs.clear();
    if (const auto* records = PanelArg<std::vector<std::shared_ptr<JsonItemModel>>>(args, 0))
        list = *records;
    else if (const auto* slots = PanelArg<std::vector<int>>(args, 0))
        robotIndexs = *slots;
    const Handler* tap = PanelArg<Handler>(args, 1);
    // The remaining arguments are optional. A missing handler or test clears the old one, while a
    // missing scale leaves the current scale.
    Init(tap ? *tap : nullptr);
    if (const float* scale = PanelArg<float>(args, 2)) transform()->SetLocalScale(*scale);
    const Test* select = PanelArg<Test>(args, 3);
    selectTest = select ? *select : nullptr;
    const Test* choose = PanelArg<Test>(args, 4);
    chooseTest = choose ? *choose : nullptr;
}

void GoodUICtr::ScrollCellIndex(int index) {
    if (index < 0) return;
    const auto i = static_cast<size_t>(index);
    // Records take precedence over slot numbers. An index past the end leaves the cell as it was.
    if (!list.empty()) {
        if (i < list.size()) ShowInfo(list[i], -1, false);
    } else if (!robotIndexs.empty() && i < robotIndexs.size()) {
        // Stored before the lookup, so the cell knows its slot even when no equipment is found
        // there.
        curSlotId = robotIndexs[i];
        // A mech piece shows as its item until the mech records draw themselves.
        if (auto equip = GamePlayerMng::Instance().GetRobotEquipBySlotId(curSlotId))
            ShowInfo(std::make_shared<JsonItemModel>(equip->EquipId + 31000, 1), -1, false);
    }
}

// ---- default taps --------------------------------------------------------------------------------

void GoodUICtr::NormalShowInfo(GoodUICtr* cell) {
    if (cell) NormalShowInfoByItem(cell->info);
}

void GoodUICtr::NormalShowInfoByItem(std::shared_ptr<const IGoodUI> good) {
    if (!good) return;
    EquipItemUIMng& mng = EquipItemUIMng::Instance();
    if (auto item = std::dynamic_pointer_cast<const JsonItemModel>(good)) {
        // The popup takes a pointer to a non-const record, so the const is cast away; popup and
        // cell then share one record. This call comes first because the setters below act on the
        // popup it opens.
        mng.ShowInfo(std::const_pointer_cast<JsonItemModel>(item));
        const auto kind = static_cast<eGoodType>(item->GetGoodType());
        const int tid = item->Tid;
        switch (kind) {
            case eGoodType::WeaponItem:
                // The detail button is offered just for a weapon the player has; otherwise the
                // popup shows the item alone.
                if (auto w = item->GetTplWeapon(); w && GamePlayerMng::Instance().GetWeapon(w->id)) {
                    const int id = w->id;
                    // The lambda reads the hook when the button is clicked, so a hook installed
                    // after the popup opened is still used. The false keeps the popup open after
                    // the click.
                    mng.SetClickInfo(I18n::GetText("神兵详情"), [id] { GoodTapHooks().ShowWeapon(id); }, false, "", nullptr, false);
                }
                break;
            case eGoodType::HeroItem:
            case eGoodType::Hero:
                if (auto hero = item->GetTplHero()) {
                    const int id = hero->id;
                    mng.SetClickInfo(I18n::GetText("武侠详情"), [id] {
                        // The limit is tested at the click, so heroes above maxHeroId still get
                        // the button but answer with the message.
                        if (id <= TplHero::maxHeroId)
                            GoodTapHooks().ShowHero(id);
                        else
                            QMoveInfoMng::Instance().ShowInfo(I18n::GetText("暂未开放,敬请期待"));
                    }, false, "", nullptr, false);
                }
                break;
            case eGoodType::CardItem:
            case eGoodType::Card:
            case eGoodType::DarkCard:
                if (auto card = item->GetTplCard()) {
                    const int id = card->id;
                    const bool dark = kind == eGoodType::DarkCard;
                    mng.SetClickInfo(I18n::GetText("卡牌详情"), [id, dark] { GoodTapHooks().ShowCard(id, dark); }, false,
                                     "", nullptr, false);
                }
                break;
            case eGoodType::RobotEquip: {
                auto equip = std::make_shared<JsonEquipModel>();
                // Reverses the offset added in ScrollCellIndex: item 31012 gives equipment 12.
                equip->EquipId = tid - 31000;
                mng.UpdateRobotEquip(equip);
                break;
            }
            default: break;
        }
        return;
    }
    // Weapon records are not items, so they get their own view, here with mp and runes off. Other
    // goods open nothing.
    if (auto weapon = std::dynamic_pointer_cast<const JsonWeaponModel>(good)) {
        mng.ShowInfo(std::const_pointer_cast<JsonWeaponModel>(weapon), false, false);
        return;
    }
}

// A tap handler for avatar items: it shows a short message built from the avatar's type and link
// texts in place of the popup. Any other good is ignored.
void GoodUICtr::ShowBigHeadInfo(GoodUICtr* cell) {
    if (!cell) return;
    auto item = std::dynamic_pointer_cast<const JsonItemModel>(cell->info);
    if (!item || item->GetGoodType() != static_cast<int>(eGoodType::Avatar)) return;
    if (auto avatar = item->GetTplAvatar())
        QMoveInfoMng::Instance().ShowInfo(I18n::GetText("任意") + avatar->typeName + avatar->linkType);
}

// ---- GoodShowUICtr, StatItem ---------------------------------------------------------------------

void GoodShowUICtr::Init() {
    if (Engine::GameObject* g = FindDeep(transform(), "GoodUICtr")) {
        normal = Engine::Ref<GoodUICtr>(g->GetComponent<GoodUICtr>());
        if (normal) normal->Init(&GoodUICtr::NormalShowInfo);
    }
    if (Engine::GameObject* g = FindDeep(transform(), "title"))
        if (auto* title = g->GetComponent<Engine::Text>()) title->SetText(I18n::GetText("通关奖励"));
}

void GoodShowUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    const auto* good = PanelArg<std::shared_ptr<JsonItemModel>>(args, 0);
    // Without the cell or a good in argument 0 the panel still opens, but the cell is not redrawn.
    if (!normal || !good || !*good) return;
    normal->ShowInfo(*good, -1, false);
    // Has to follow ShowInfo, because the name is read from the good stored there.
    normal->ShowGoodName(true);
}

void StatItem::Init() {
    list_obj.clear();
    // A missing object is stored as an empty reference, so the positions still match the numbers
    // obj1 to obj4.
    for (int i = 1; i <= 4; ++i) list_obj.emplace_back(FindDeep(transform(), "obj" + std::to_string(i)));
}

void StatItem::show(int id) {
    // The id counts from 1: an id of 2 shows the entry at index 1 and hides the others. An id
    // outside 1 to 4 hides them all.
    for (size_t i = 0; i < list_obj.size(); ++i)
        if (list_obj[i]) list_obj[i]->SetActive(static_cast<int>(i) + 1 == id);
}

}  // namespace Velmora
