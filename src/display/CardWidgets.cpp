/*
 * Draws a card face, adds battle behaviour to it for hand cards, times the press preview and
 * recycles the battle widgets. ShowInfo stores the card and its side, then refreshes the face
 * piece by piece; cost and badges go through virtual methods, so a battle widget adds its
 * affordability colours and playable frame in the same pass. Pointer events reach the hand through
 * callbacks held in function statics, and the preview keeps its timers and current widget in class
 * statics. The pool must be initialised before it hands out widgets, and a widget coming back is
 * cleared before it can be used again.
 */
#include "display/CardWidgets.h"
#include "core/QUISingleton.h"
#include "display/GenreTag.h"
#include "templates/TplCard.h"

#include <algorithm>

#include "assets/QAudioSingleton.h"
#include "assets/QLoad.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleEnums.h"
#include "battle/BattleScreen.h"
#include "battle/DreamBattleMng.h"
#include "cards/CardModel.h"
#include "core/QTool.h"
#include "display/BattleSprites.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplEnums.h"
#include "templates/TplServices.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

// Returns -1 for a character outside the three ranges, which CardHexColor takes as the sign to
// give up on the whole string.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An empty name yields null without a load, and the Update methods that receive it then keep the
// picture already set.
std::shared_ptr<Engine::Sprite> SpriteOf(const SpriteRef& ref) {
    return ref.name.empty() ? nullptr : LoadBattleSprite(static_cast<eABType>(ref.group), ref.name);
}

const char* RightName(eCardRightType t) {
    switch (t) {
        case eCardRightType::addAp: return "addAp";
        case eCardRightType::addMp: return "addMp";
        case eCardRightType::damage: return "damage";
        case eCardRightType::addExtraHp: return "addExtraHp";
        case eCardRightType::addHp: return "addHp";
        default: return "";
    }
}

// Switches the component's whole game object, so its children go with it. A null component is
// skipped, which lets callers pass the raw pointer of an image the template may lack.
void Show(Engine::Component* c, bool on) {
    if (c && c->gameObject()) c->gameObject()->SetActive(on);
}

// Tells whether the battle is in the LeftCtr state, the one state in which cost icons keep their
// colour and the playable frame may appear.
bool InLeftCtr() { return DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr); }

}  // namespace

Engine::Color CardHexColor(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    // Checking the length here bounds the loop below: 8 digits give 4 channels, the size of v. A
    // short form such as "#FFF" leaves 3 digits and comes back white.
    if (hex.size() != 6 && hex.size() != 8) return Engine::Color::white();
    // The fourth value starts at 1, so a string of 6 digits is opaque.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return Engine::Color::white();
        // Two digits make one channel from 0 to 1: "4D" is 4 * 16 + 13 = 77, and 77 / 255 is about
        // 0.30.
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

// ---- a number badge ----

void CardRightItemUICtr::Init() {
    imgInfo = GetImg("imgInfo");
    texNum = GetTex("texNum");
    if (texNum) outline = texNum->gameObject()->GetComponent<Engine::Outline>();
    transform()->SetLocalScale(1.2f);
}

// The first number is the one printed; a second one is used for damage alone, as the value to
// compare it with.
void CardRightItemUICtr::ShowInfo(eCardRightType type, const std::vector<int>& nums, bool getCard) {
    gameObject()->SetActive(true);
    if (imgInfo)
        if (auto s = LoadBattleSprite(eABType::DreamAndGameSpriteCommon, RightName(type))) imgInfo->SetSprite(s);
    if (!texNum) return;
    // A card marked as not owned prints "?" even when numbers exist; an owned one with an empty
    // list prints nothing.
    texNum->SetText(!getCard ? std::string("?") : nums.empty() ? std::string() : std::to_string(nums[0]));
    std::string text = "#FFFFFFFF", line = "#313131FF";
    // Damage {5, 8} prints 5 in red because it is below the second number, {8, 5} prints 8 in
    // green, and equal numbers stay white. The size check protects nums[1].
    if (type == eCardRightType::damage && nums.size() >= 2) {
        if (nums[0] < nums[1]) text = "#F61010FF", line = "#420505FF";
        else if (nums[1] < nums[0]) text = "#4DFF73FF", line = "#164028FF";
    }
    texNum->SetColor(CardHexColor(text));
    if (outline) outline->effectColor = CardHexColor(line);
}

void CardRightItemUICtr::HideInfo() { gameObject()->SetActive(false); }

// ---- the card face ----

std::function<void(CardUICtr*)>& CardUICtr::OpenDetail() {
    static std::function<void(CardUICtr*)> open;
    return open;
}

void CardUICtr::Init() {
    // Later calls return here, so initialising a reused widget again does not look up its parts
    // twice or hide level marks that are in use.
    if (inited_) return;
    inited_ = true;
    imgPrice = GetImg("ImgPrice");
    texPrice = GetTex("TexPrice");
    if (texPrice) outLine = texPrice->gameObject()->GetComponent<Engine::Outline>();
    imgTop = GetImg("ImgTop");
    imgBottom = GetImg("ImgBottom");
    texType = GetTex("TexType");
    texName = GetTex("TexName");
    imgStar1 = GetImg("imgStar1");
    imgStar2 = GetImg("imgStar2");
    imgStar3 = GetImg("imgStar3");
    imgAwakens.clear();
    if (Engine::GameObject* aw = GetGo("AwakenGo")) {
        auto all = aw->GetComponentsInChildren<Engine::Image>(true);
        // Stored in reverse: index 0 is the last image found under AwakenGo, and UpdateQuaStar
        // lights the marks from that end.
        for (auto it = all.rbegin(); it != all.rend(); ++it) imgAwakens.emplace_back(*it);
    }
    awakenEffectAnim = GetGo("AwakenEffectAnim");
    imgInfo = GetImg("Img_icon");
    traSpine = GetTra("iconSpine");
    // The click handler holds a Ref instead of a bare this, and tests it before use, so it does
    // nothing once the widget is gone.
    Engine::Ref<CardUICtr> self(this);
    if (auto* btn = InitBtnHaveSound("btnInfo", [self] {
            // The image on the button's own object doubles as the card background that
            // UpdateCardBg fills.
            if (self) self->BtnClick();
        }))
        imgBg = btn->gameObject()->GetComponent<Engine::Image>();
    if (Engine::GameObject* r = GetGo("right")) rightParent = r->rectTransform();
    badgeTpl_ = LoadBattleTemplate(eABType::DreamAndGamePrefab, "CardRightItem");
    position_genre = GetTra("position_genre");
    imgHaveParent = GetGo("haveLevelPar");
    imgHaveLvs.clear();
    if (imgHaveParent)
        for (Engine::Transform* t : imgHaveParent->transform()->children()) {
            imgHaveLvs.emplace_back(t->gameObject());
            // Level marks start hidden; showHaveLvCount turns on as many as the card needs.
            t->gameObject()->SetActive(false);
        }
}

// Drops the click action, the shared card and the side pointer, so a finished widget keeps no card
// alive and points to no actor. The parts found by Init stay, and ShowInfo can fill the widget
// again.
void CardUICtr::Exit() {
    delClick = nullptr;
    card.reset();
    actor = nullptr;
    transform()->SetLocalScale(NomralScale);
}

bool CardUICtr::UsesMp(const JsonCardModel& c) {
    if (c.IsQiZong()) return true;
    return c.GetFaction() == static_cast<int>(eCardFaction::ZhongLi) && DreamPlayerMng::Instance().GetIsMpFaction();
}

void CardUICtr::ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side) {
    gameObject()->SetActive(true);
    // Card and side are stored before any refresh, because the methods below read both from the
    // members. A null card leaves the object active with its former face.
    actor = side;
    card = std::move(c);
    if (!card) return;
    // This call and the next are virtual: on a battle widget they also colour the cost and decide
    // on the playable frame.
    UpdateUse();
    UpdateLeftInfo();
    const auto frames = card->GetKuangImg();
    UpdateGuang(SpriteOf(frames.first), SpriteOf(frames.second));
    UpdateQuaStar(card->GetQuality(), card->GetStar());
    UpdateType(*card);
    const auto pics = card->GetCardImg();
    UpdateCardBg(SpriteOf(pics.first), SpriteOf(pics.second));
    UpdateGenre();
}

// Returns the cost as computed for the current side, so that the battle override can compare it
// with what the actor has. Returns 0 without a card.
int CardUICtr::UpdateUse() {
    if (!card) return 0;
    const bool mp = UsesMp(*card);
    const int cost = card->GetUseValueHaveActor(actor, mp);
    // A cost below 1 is printed as an empty text, while the number itself is still returned to the
    // caller.
    if (texPrice) texPrice->SetText(cost < 1 ? std::string() : std::to_string(cost));
    if (imgPrice)
        if (auto s = LoadBattleSprite(eABType::DreamAndGameSpriteCommon, mp ? "useMp" : "useAp")) imgPrice->SetSprite(s);
    return cost;
}

void CardUICtr::UpdateType(const JsonCardModel& c) {
    const int faction = c.GetFaction();
    // A missing faction is logged but does not stop the refresh; the type line is built from
    // whatever text the lookup gives.
    if (faction == static_cast<int>(eCardFaction::None))
        Engine::Log::Error("faction为None cardId: " + std::to_string(c.Tid));
    std::string type = QLangeage::TranInfoToStr(static_cast<eCardFaction>(faction));
    const int sub = c.GetSubType();
    // The subtype follows the faction after a dash. The dash is left out when the faction text is
    // empty, so the line never begins with one through this step.
    if (sub != static_cast<int>(eCardSubType::None) && sub != static_cast<int>(eCardSubType::Null)) {
        if (!type.empty()) type += "-";
        type += QLangeage::TranInfoToStr(static_cast<eCardSubType>(sub));
    }
    // The side's effect wins over the card's: with IsRemoveType active the line is blank even if
    // the card has IsAllType. Both replace the text assembled above.
    if (actor && actor->HaveSpecialEffect(eBattleSpecialType::IsRemoveType)) type.clear();
    else if (c.HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType)) type = QTool::ChangeStrColor(I18n::GetText("化形"), "#59E800FF");
    if (texType) texType->SetText(type);
    std::string name = c.GetName();
    // The level colour is applied before a suffix is added, so the suffix keeps its own colour. A
    // card with both effects below gets the IsFengKuang suffix alone.
    if (c.GetHaveLevel()) name = QTool::ChangeStrColor(name, "#1DF2C7FF");
    if (c.HaveBattleSpeicalEffect(eCardSpeicalType::IsFengKuang))
        name += QTool::ChangeStrColor(I18n::GetText("(疯狂)"), "#BC0303FF");
    else if (c.HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp))
        name += QTool::ChangeStrColor(I18n::GetText("(临时)"), "#59E800FF");
    if (texName) texName->SetText(name);
    UpdateHaveLvImg();
}

Engine::Image* CardUICtr::GetStarImage(int index) const {
    switch (index) {
        case 0: return imgStar1.get();
        case 1: return imgStar2.get();
        case 2: return imgStar3.get();
        default: return nullptr;
    }
}

// Quality picks the lit sprite and star the number of lit images. Awakening marks are not passed
// in: they come from the stored card, so card must be set before the call, and without one all
// marks go dark.
void CardUICtr::UpdateQuaStar(int quality, int star) {
    const auto lit = SpriteGetTool::GetStarBgSprGouYu(static_cast<eThreeQuationType>(quality));
    const auto none = SpriteGetTool::GetStarBgSprGouYu(eThreeQuationType::None);
    // Limits the count to the three images there are: 5 becomes 3 and -1 becomes 0.
    const int n = std::clamp(star, 0, 3);
    for (int i = 0; i < 3; ++i) {
        // Fills from the far end: with 2 stars, i = 0 lights imgStar3, i = 1 lights imgStar2, and
        // imgStar1 gets the unlit sprite.
        Engine::Image* img = GetStarImage(2 - i);
        if (!img) continue;
        img->SetSprite(i < n ? lit : none);
        // Resizes after each swap, so the image takes the size of the sprite it now shows and not
        // that of the previous one.
        img->SetNativeSize();
    }
    const int awaken = card ? card->GetAwakenLv() : 0;
    for (size_t i = 0; i < imgAwakens.size(); ++i) Show(imgAwakens[i].get(), static_cast<int>(i) < awaken);
    if (awakenEffectAnim) awakenEffectAnim->SetActive(awaken > 0);
}

// A null sprite leaves the current frame in place, so a failed load does not blank the card.
void CardUICtr::UpdateGuang(std::shared_ptr<Engine::Sprite> top, std::shared_ptr<Engine::Sprite> bottom) {
    if (imgTop && top) imgTop->SetSprite(std::move(top));
    if (imgBottom && bottom) imgBottom->SetSprite(std::move(bottom));
}

void CardUICtr::UpdateCardBg(std::shared_ptr<Engine::Sprite> art, std::shared_ptr<Engine::Sprite> bg) {
    if (imgInfo && art) imgInfo->SetSprite(std::move(art));
    if (imgBg && bg) imgBg->SetSprite(std::move(bg));
    // The animated art of awakened cards has no figure yet: the still picture stands for it.
    Show(imgInfo.get(), true);
    if (traSpine) traSpine->gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void CardUICtr::UpdateGenre() {
    if (!position_genre) return;
    // Runs from the last child down because each immediate destroy shortens the list: with 3
    // children it removes 2, 1, 0, whereas counting up would skip some. Old tags go first, so even
    // a card without a genre ends up without leftovers.
    for (int i = position_genre->childCount() - 1; i >= 0; --i) Engine::DestroyImmediate(position_genre->GetChild(i)->gameObject());
    const TplCard* tpl = card ? card->TplPtr() : nullptr;
    // A card that names no genre shows no tag (the counters count it under the common genre).
    if (!tpl || tpl->genre.empty()) return;
    const std::vector<int> ids = tpl->genres();
    // The first id decides for the whole list: below 1, no tag is made. Later ids are skipped one
    // by one when no template is found for them.
    if (ids.empty() || ids.front() < 1) return;
    for (int id : ids)
        if (auto g = TplGenre::GetTpl(id)) GenreTag::Create(g, position_genre.get());
}

void CardUICtr::UpdateHaveLvImg() {
    if (!card) return showHaveLvCount(0);
    int count = card->GetHaveLevel() ? 1 : 0;
    // For a run card with IsWuXing the size of its list replaces the count from the level flag
    // instead of adding to it: a levelled card with 3 entries shows 3 marks, and one with an empty
    // list shows none.
    if (const auto* run = RunCardOf(card.get()); run && run->IsWuXing())
        count = static_cast<int>(run->GetWuXing().size());
    showHaveLvCount(count);
}

// Shows the first count marks and hides the rest. A count above the number of marks shows them
// all, and 0 hides them all.
void CardUICtr::showHaveLvCount(int count) {
    for (size_t i = 0; i < imgHaveLvs.size(); ++i)
        if (imgHaveLvs[i]) imgHaveLvs[i]->SetActive(static_cast<int>(i) < count);
}

void CardUICtr::UpdateLeftInfo() {
    if (!card || !rightParent) return;
    const auto info = CardModel::GetLeftInfo(*card, actor);
    // Badges are created on demand and kept for later cards, so the list grows to the largest
    // number needed. If no badge can be made the loop stops, and the fill below shows as many
    // entries as there are badges.
    while (rightItemList.size() < info.size()) {
        Engine::GameObject* go = badgeTpl_.empty() ? nullptr : Engine::Instantiate(badgeTpl_, rightParent.get());
        if (!go) break;
        auto* item = go->GetComponent<CardRightItemUICtr>();
        if (!item) item = go->AddComponent<CardRightItemUICtr>();
        item->Init();
        rightItemList.emplace_back(item);
    }
    size_t i = 0;
    for (const auto& [type, nums] : info) {
        if (i >= rightItemList.size()) break;
        // Whether the player owns the card is kept, not shown: every face badge shows its number.
        if (rightItemList[i]) rightItemList[i]->ShowInfo(type, nums, true);
        ++i;
    }
    // Hides what an earlier card left over: with 3 badges and 2 entries, the third is switched off
    // but stays in the list for reuse.
    for (; i < rightItemList.size(); ++i)
        if (rightItemList[i]) rightItemList[i]->HideInfo();
    // Lays the row out at once, after badges have been switched on and off, so their positions are
    // right without waiting for a later layout pass.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rightParent.get());
}

void CardUICtr::SetPriceColor(std::string_view hex) {
    if (texPrice) texPrice->SetColor(CardHexColor(hex));
}

void CardUICtr::HideInfo() { gameObject()->SetActive(false); }

// The widget's own action takes precedence and suppresses the detail panel. Without one, the
// shared hook runs, provided it is set and a card is stored.
void CardUICtr::BtnClick() {
    if (delClick) {
        delClick(this);
        return;
    }
    if (card && OpenDetail()) OpenDetail()(this);
}

// ---- the battle widget ----

float& BattleCardUICtr::POSITION_CARDOUTUP() {
    static float y = 0.0f;
    return y;
}
std::function<void(BattleCardUICtr*)>& BattleCardUICtr::PreviewShow() {
    static std::function<void(BattleCardUICtr*)> f;
    return f;
}
std::function<void()>& BattleCardUICtr::PreviewClose() {
    static std::function<void()> f;
    return f;
}
std::function<bool()>& BattleCardUICtr::GuideDragStep() {
    static std::function<bool()> f;
    return f;
}

BattleCardUICtr::~BattleCardUICtr() {
    // The card is shared and may outlive the widget, so its back pointer must be cleared. The
    // comparison leaves it alone when the card already points to another widget.
    if (card && card->GetCardUICtr() == this) card->SetCardUICtr(nullptr);
}

void BattleCardUICtr::Init() {
    // The base guards itself against a second call, but the steps after it do not: repeating them
    // would start another pulse on the same image. The pool runs this once for each widget it
    // makes.
    CardUICtr::Init();
    // In battle the widget answers the pointer itself (a press in the click state is its click), so the
    // face's button must not take the press first.
    if (imgBg)
        if (auto* btn = imgBg->gameObject()->GetComponent<Engine::Button>()) btn->SetEnabled(false);
    imgIce = GetImg("imgIce");
    imgBorder = GetImg("imgBorder");
    imgColorNormal = GetImg("imgNormal");
    // The playable frame pulses all the time; showing and hiding it is all the widget does.
    if (imgColorNormal) {
        Engine::Image* img = imgColorNormal.get();
        Engine::Ref<Engine::Image> ref(img);
        Engine::Tweens::Fade([ref] { return ref ? ref->color().a : 0.0f; },
                             [ref](float a) {
                                 if (!ref) return;
                                 // Reads the current colour and replaces its alpha alone, so the
                                 // pulse leaves the tint untouched.
                                 Engine::Color c = ref->color();
                                 c.a = a;
                                 ref->SetColor(c);
                             },
                             0.5f, 1.5f, img)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetTarget(img);
    }
}

void BattleCardUICtr::Exit() {
    CardUICtr::Exit();
    // Must follow the base call, which sets the scale to NomralScale (0.7).
    transform()->SetLocalScale(0.6f);
}

void BattleCardUICtr::ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side) {
    // Has to come before the base call: SetOtherInfo empties the name and type lines, and the base
    // fills them again. In the opposite order the card would show without text.
    SetOtherInfo(true);
    IceShowInfo(false);
    CardUICtr::ShowInfo(std::move(c), side);
}

bool BattleCardUICtr::Frozen() const { return card && card->HaveBattleSpeicalEffect(eCardSpeicalType::Ice); }

void BattleCardUICtr::SetGameName(int index) { gameObject()->SetName("CardItem_" + std::to_string(index)); }
void BattleCardUICtr::SetGameName() { gameObject()->SetName("CardItem"); }

void BattleCardUICtr::MoveFinsh() {
    // In the None state the queue is left as it is, so entries wait for a later call or for
    // ClearInfo to drop them.
    if (DreamBattleMng::Instance().IsGameState(eBattleState::None) || queFinshInfo.empty()) return;
    // Runs one entry per call, oldest first. It is moved out and popped before it runs, so an
    // action may queue another completion or call MoveFinsh itself without being run twice.
    Deferred d = std::move(queFinshInfo.front());
    queFinshInfo.pop_front();
    if (d.action) d.action(this, d.a, d.b);
}

// Uses the camera of the last stored pointer event, or none when no press has been recorded since
// the widget was cleared. The result in world is valid only when this returns true.
bool BattleCardUICtr::WorldPoint(Engine::Vector2 screen, Engine::Vector3& world) const {
    Engine::RectTransform* rect = gameObject()->rectTransform();
    if (!rect) return false;
    return Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
        rect, screen, haveEventData ? _eventData.pressEventCamera : nullptr, world);
}

// Records the finger and the card at the start of a drag. Both drag methods add the finger's
// offset to this start position, so this must be called first; otherwise the card would jump.
void BattleCardUICtr::setStartTouchPosition(Engine::Vector2 screen) {
    Engine::Vector3 w{};
    startTouchPos = WorldPoint(screen, w) ? w : Engine::Vector3{screen.x, screen.y, 0};
    startPosition = transform()->position();
}

void BattleCardUICtr::setDraggedPositionBeforePlayCard(Engine::Vector2 screen) {
    Engine::Vector3 w{};
    // Follows the finger vertically only: with the card starting at y 2 and the finger going from
    // 1 to 1.5, the card stands at 2.5 and its x does not change. If the point cannot be
    // converted, the card stays put.
    if (WorldPoint(screen, w)) transform()->SetPosition(startPosition + Engine::Vector3{0, w.y - startTouchPos.y, 0});
    transform()->SetEulerAngles({0, 0, 0});
}

void BattleCardUICtr::SetDraggedPosition(Engine::Vector2 screen) {
    Engine::Vector3 w{};
    // Follows the finger in every direction; since the offset is added to the card's start, the
    // spot that was grabbed stays under the finger.
    if (WorldPoint(screen, w)) transform()->SetPosition(startPosition + (w - startTouchPos));
    transform()->SetEulerAngles({0, 0, 0});
}

// Brings the frost back in line with the card's effect and takes the playable frame away. The
// frame returns when UpdateLeftInfo next finds the card playable.
void BattleCardUICtr::PlayFailUpdate() {
    if (!card) return;
    IceShowInfo(Frozen());
    Show(imgColorNormal.get(), false);
}

void BattleCardUICtr::IceShowInfo(bool on) { Show(imgIce.get(), on); }

// Switches between the full face (true) and the bare picture used while burning (false). The name
// and type lines are emptied either way, so a caller that wants text must run UpdateType
// afterwards. Without a name text nothing is changed at all.
void BattleCardUICtr::SetOtherInfo(bool show) {
    if (!texName) return;
    texName->SetText({});
    if (texType) texType->SetText({});
    for (Engine::Image* img : {imgStar1.get(), imgStar2.get(), imgStar3.get()}) Show(img, show);
    // The address difference gives the mark's index, so at awakening level 2 the marks 0 and 1 are
    // shown.
    for (auto& a : imgAwakens) Show(a.get(), show && card && &a - imgAwakens.data() < card->GetAwakenLv());
    if (awakenEffectAnim) awakenEffectAnim->SetActive(show && card && card->GetAwakenLv() > 0);
    Show(imgPrice.get(), show);
    // The frame is hidden here but not shown again for true, because whether it belongs there
    // depends on CanPlay, which UpdateLeftInfo checks.
    if (!show) Show(imgColorNormal.get(), false);
    Show(imgBorder.get(), show);
    if (imgHaveParent) imgHaveParent->SetActive(show);
    if (rightParent) rightParent->gameObject()->SetActive(show);
    // A null material takes the burn off again, so one loop serves both directions.
    const auto burn = show ? nullptr : MaterialTool::GetMaterial(eCustomMaterial::Burn);
    for (Engine::Image* img : {imgInfo.get(), imgBg.get(), imgBottom.get(), imgTop.get()})
        if (img) img->SetMaterial(burn);
    if (!show) {
        Show(imgInfo.get(), true);
        if (traSpine) traSpine->gameObject()->SetActive(false);
    }
}

void BattleCardUICtr::BornCard(std::function<void(BattleCardUICtr*)> finish) {
    SetOtherInfo(false);
    QAudioSingleton::Instance().PlayEffectAudioByIndex(36, 1.0f);
    Engine::Ref<BattleCardUICtr> self(this);
    // Ends a burn still running before a new one starts, so two tweens do not write the same
    // material value.
    burnTween.Kill(false);
    burnTween = Engine::Tweens::Virtual(0.0f, 1.0f, 1.0f,
                                        [self](float v) {
                                            if (!self) return;
                                            for (Engine::Image* img : {self->imgInfo.get(), self->imgBg.get()})
                                                if (img && img->material()) img->material()->SetFloat("_Destroyer_Value_1", v);
                                        })
                    .SetEase(Engine::Ease::Linear)
                    .SetTarget(gameObject())
                    .OnComplete([self, finish = std::move(finish)] {
                        // If the widget is gone by the end of the burn, finish is not called
                        // either.
                        if (!self) return;
                        self->SetOtherInfo(true);
                        // The text lines stay empty until the widget shows a card again.
                        if (self->texName) self->texName->SetText({});
                        if (self->texType) self->texType->SetText({});
                        if (finish) finish(self.get());
                    });
}

void BattleCardUICtr::UpdateAllCardUI(bool haveAllCard) {
    if (!card) return;
    UpdateType(*card);
    if (haveAllCard) DoUpgradeAnim();
}

void BattleCardUICtr::HaveColor(bool have) {
    if (imgPrice) imgPrice->SetMaterial(have ? nullptr : MaterialTool::GetMaterial(eCustomMaterial::Mat_NoColor));
}

// Colours the cost by the surcharge: 1 or more is red, 0 white, below 0 green, each with a
// matching outline. The printed number is not touched.
void BattleCardUICtr::DealPriceColor(int extra) {
    const char* text = extra >= 1 ? "#F61010FF" : extra == 0 ? "#FFFFFFFF" : "#4DFF73FF";
    const char* line = extra >= 1 ? "#420505FF" : extra == 0 ? "#313131FF" : "#164028FF";
    SetPriceColor(text);
    if (outLine) outLine->effectColor = CardHexColor(line);
}

// Asks the battle manager and accepts only the success code. Without a side or a card the answer
// is no.
bool BattleCardUICtr::CanPlay() const {
    if (!actor || !card) return false;
    return DreamBattleMng::Instance().CheckPlayCard(actor, card.get()) == ePlayCardErrorCode::Sus;
}

int BattleCardUICtr::UpdateUse() {
    const int cost = CardUICtr::UpdateUse();
    if (!card) return cost;
    // A TouZhi card counts as affordable whatever the actor has; otherwise GetLan must reach the
    // cost, so 2 against a cost of 3 turns the icon colourless.
    const bool affordable = actor && (card->HaveBattleEffect(eCardSpecialPower::TouZhi) || actor->GetLan() >= cost);
    HaveColor(InLeftCtr() && affordable);
    int extra = card->GetExtraUse();
    // Affects the colour alone, since the cost was already printed above. An Ap card with an extra
    // of -1 on a side with this buff ends at 0 and shows white instead of green.
    if (actor && actor->IsHaveBuff(34)) extra += UsesMp(*card) ? 4 : 1;
    DealPriceColor(extra);
    return cost;
}

void BattleCardUICtr::UpdateLeftInfo() {
    CardUICtr::UpdateLeftInfo();
    if (!imgColorNormal) return;
    // Hidden first and shown again only if the card can be played now, so a frame from an earlier
    // state does not linger. The special condition merely chooses which sprite the frame gets.
    Show(imgColorNormal.get(), false);
    if (InLeftCtr() && CanPlay()) {
        Show(imgColorNormal.get(), true);
        const bool special = actor && actor->HaveSpecialCondition(card.get());
        if (auto s = LoadBattleSprite(eABType::DreamAndGameSpriteCommon, special ? "cardCheng" : "cardLan"))
            imgColorNormal->SetSprite(s);
    }
}

// Refreshes badges, stars, awakening marks and cost. Type line, art and genre tags are not rebuilt
// here; they need ShowInfo.
void BattleCardUICtr::UpdateUIInfo() {
    CardUICtr::UpdateUIInfo();
    UpdateLeftInfo();
    if (card) UpdateQuaStar(card->GetQuality(), card->GetStar());
    UpdateUse();
}

void BattleCardUICtr::UpdateCost() {
    UpdateUse();
    DoUpgradeAnim();
}

void BattleCardUICtr::PlayPlayAnim() {
    DoUpgradeAnim();
    UpdateUIInfo();
}

void BattleCardUICtr::UpdateLevel() {
    DoUpgradeAnim();
    UpdateUse();
    if (card) UpdateQuaStar(card->GetQuality(), card->GetStar());
    UpdateHaveLvImg();
    UpdateLeftInfo();
    if (card) UpdateType(*card);
}

// Returns the widget to its neutral state before it goes back to the pool: callbacks gone, click
// state 1, default name, hidden. Queued completions are dropped without being run, so they cannot
// fire for the next card.
void BattleCardUICtr::ClearInfo() {
    SetClickInfo(nullptr);
    SetDragInfo(1);
    SetGameName();
    gameObject()->SetActive(false);
    queFinshInfo.clear();
    IceShowInfo(false);
    burnTween.Kill(false);
    // Detaches the card only if it still points here. If the same card has meanwhile been given
    // another widget, clearing the pointer would cut that one off from its notices.
    if (card && card->GetCardUICtr() == this) card->SetCardUICtr(nullptr);
    onSelect = nullptr;
    onDisselect = nullptr;
    haveEventData = false;
}

// ---- pointer ----

bool HeldPointer(Engine::Vector2& screen) {
    if (Engine::TouchInput::touchCount() > 0) {
        screen = Engine::TouchInput::GetTouch(0).position;
        return true;
    }
    // On the desktop the mouse's left button is the finger.
    if (Engine::TouchInput::GetMouseButton(0)) {
        screen = Engine::TouchInput::mousePosition();
        return true;
    }
    return false;
}

void BattleCardUICtr::OnPointerDown(Engine::PointerEventData& e) {
    // In the click state the press itself is the click; there is no wait for the release.
    if (clickState == 1) {
        BtnClick();
        return;
    }
    Engine::Vector2 p{};
    if (clickState != 2 || !HeldPointer(p)) return;
    // Presses up to 50 above the touch zone still count: with the top at 300, y = 340 selects the
    // card and y = 360 is ignored.
    if (p.y > POSITION_CARDOUTUP() + 50.0f) return;
    // Keeps a copy of the event, because WorldPoint needs its camera later, when the drag is
    // placed.
    _eventData = e;
    haveEventData = true;
    if (PreviewShow()) PreviewShow()(this);
    if (onSelect) onSelect(this);
}

// Handles a finger already down that slides onto this card, so the selection can move along the
// hand without a new press. Entering without a held pointer does nothing.
void BattleCardUICtr::OnPointerEnter(Engine::PointerEventData& e) {
    Engine::Vector2 p{};
    if (clickState != 2 || !HeldPointer(p)) return;
    if (p.y > POSITION_CARDOUTUP() + 50.0f) return;
    if (GuideDragStep() && GuideDragStep()()) return;
    _eventData = e;
    haveEventData = true;
    if (PreviewShow()) PreviewShow()(this);
    if (onSelect) onSelect(this);
}

void BattleCardUICtr::OnPointerExit(Engine::PointerEventData&) {
    Engine::Vector2 p{};
    if (clickState != 2 || !HeldPointer(p)) return;
    // No 50 margin here, unlike on entering: with the top at 300, leaving at y = 340 keeps the
    // card selected and the preview open, as when it is pulled upwards out of the hand.
    if (p.y > POSITION_CARDOUTUP()) return;
    if (onDisselect) onDisselect(this);
    if (PreviewClose()) PreviewClose()();
}

void BattleCardUICtr::OnPointerUp(Engine::PointerEventData&) {}

// ---- the press preview ----

bool BattleCardInfoShowUICtr::isDisplay = false;
int BattleCardInfoShowUICtr::openings = 0;
Engine::Ref<CardUICtr> BattleCardInfoShowUICtr::_UICard;
int BattleCardInfoShowUICtr::_ShowNext = 0;
bool BattleCardInfoShowUICtr::_Have = false;
// Handles of the pending timers; 0 means that none is waiting.
int BattleCardInfoShowUICtr::_delayOpen = 0;
int BattleCardInfoShowUICtr::_delayClose = 0;

std::function<void(CardUICtr*, int, bool)>& BattleCardInfoShowUICtr::Open() {
    static std::function<void(CardUICtr*, int, bool)> f;
    return f;
}
std::function<void()>& BattleCardInfoShowUICtr::Hide() {
    static std::function<void()> f;
    return f;
}

// Cancels both timers and forgets the widget and the display state. Hide is not called, so a popup
// that is open must be closed by other means.
void BattleCardInfoShowUICtr::Reset() {
    if (_delayOpen) Engine::Delay::Cancel(_delayOpen);
    if (_delayClose) Engine::Delay::Cancel(_delayClose);
    _delayOpen = _delayClose = 0;
    isDisplay = false;
    openings = 0;
    _UICard = nullptr;
}

void BattleCardInfoShowUICtr::OpenPopupPanel(CardUICtr* widget, int showNext, bool have) {
    if (!widget) return;
    auto& ui = QUISingleton::Instance();
    auto* panel = dynamic_cast<BattleCardInfoShowUICtr*>(ui.GetUI(eABType::DreamAndGamePrefab, kPanelName));
    // An open preview is refilled where it stands.
    if (!panel || !panel->gameObject()->activeInHierarchy())
        panel = dynamic_cast<BattleCardInfoShowUICtr*>(ui.OpenPopup(eABType::DreamAndGamePrefab, kPanelName, ePopupType::NoMaskNoCover));
    if (!panel) return;
    panel->ShowInfoByUI(widget->card, widget->actor, showNext, have);
    panel->CardUIMoveAnim();
}

void BattleCardInfoShowUICtr::ClosePopupPanel() {
    auto& ui = QUISingleton::Instance();
    if (auto* panel = ui.GetUI(eABType::DreamAndGamePrefab, kPanelName); panel && panel->gameObject()->activeInHierarchy())
        ui.ClosePopupPanel(eABType::DreamAndGamePrefab, kPanelName, false);
}

void BattleCardInfoShowUICtr::CardUIMoveAnim() {
    if (!goCard) return;
    goCard->SetActive(false);
    Engine::Ref<Engine::GameObject> shown(goCard.get());
    Engine::Delay::Call(0.1f, [shown] {
        if (shown) shown->SetActive(true);
    }, gameObject());
}

void BattleCardInfoShowUICtr::ShowInfo(CardUICtr* widget, int showNext, bool have) {
    _UICard = widget;
    _ShowNext = showNext;
    _Have = have;
    show();
}

void BattleCardInfoShowUICtr::show() {
    // While the preview is open, a new request refills it at once, and _openNow also cancels a
    // waiting close; going from card to card therefore does not make it flicker.
    if (isDisplay) {
        _openNow();
        return;
    }
    if (_delayOpen) Engine::Delay::Cancel(_delayOpen);
    _delayOpen = Engine::Delay::Call(delayDisplayOpenTime, [] {
        // Cleared before _openNow runs, so that it does not try to cancel the timer that is just
        // firing.
        _delayOpen = 0;
        _openNow();
    });
}

void BattleCardInfoShowUICtr::_openNow() {
    isDisplay = true;
    ++openings;
    if (Open() && _UICard) Open()(_UICard.get(), _ShowNext, _Have);
    if (_delayOpen) Engine::Delay::Cancel(_delayOpen);
    _delayOpen = 0;
    if (_delayClose) Engine::Delay::Cancel(_delayClose);
    _delayClose = 0;
}

void BattleCardInfoShowUICtr::close() {
    if (!isDisplay) {
        // Nothing is open yet, so this just cancels a waiting opening: a press released after 0.05
        // s shows no preview, and Hide is not called.
        _closeNow();
        return;
    }
    // A second request does not restart the wait; the close keeps the time set by the first.
    if (_delayClose) return;
    _delayClose = Engine::Delay::Call(delayDisplayCloseTime, [] {
        _delayClose = 0;
        _closeNow();
    });
}

void BattleCardInfoShowUICtr::_closeNow() {
    // The old state is remembered and the flag lowered before Hide runs, so code called from there
    // already sees the preview as closed.
    const bool was = isDisplay;
    isDisplay = false;
    if (was && Hide()) Hide()();
    if (_delayClose) Engine::Delay::Cancel(_delayClose);
    _delayClose = 0;
    if (_delayOpen) Engine::Delay::Cancel(_delayOpen);
    _delayOpen = 0;
}

// ---- the pool ----

void BattleCardUIPool::Init() {
    // listNow holds the idle widgets and listRemove those handed out. The lists are emptied here
    // without destroying any widget.
    listNow.clear();
    listRemove.clear();
    tpl_ = LoadBattleTemplate(eABType::DreamAndGamePrefab, CardUICtr::kTemplate);
    inited_ = true;
}

void BattleCardUIPool::InitOneCard() {
    Engine::GameObject* go = tpl_.empty() ? nullptr : Engine::Instantiate(tpl_, transform());
    if (!go) {
        // Without a usable template a bare UI object takes its place, so the caller still gets a
        // widget, one whose missing parts the refresh methods skip.
        go = Engine::GameObject::CreateUI("CardItem");
        go->transform()->SetParent(transform(), false);
    }
    auto* w = go->GetComponent<BattleCardUICtr>();
    if (!w) w = go->AddComponent<BattleCardUICtr>();
    w->Init();
    go->SetName("CardItem");
    go->SetActive(false);
    ++created;
    listNow.emplace_back(w);
}

BattleCardUICtr* BattleCardUIPool::SpawnCard() {
    if (!inited_) return nullptr;
    // Idle widgets may have been destroyed along with their objects; dead references are removed
    // first, so the front entry can be used without a check.
    std::erase_if(listNow, [](const Engine::Ref<BattleCardUICtr>& r) { return !r; });
    if (listNow.empty()) InitOneCard();
    if (listNow.empty()) return nullptr;
    // Taken from the front while returned widgets join at the back, so the one idle longest is
    // used next.
    BattleCardUICtr* w = listNow.front().get();
    listNow.erase(listNow.begin());
    w->gameObject()->SetActive(true);
    listRemove.emplace_back(w);
    return w;
}

void BattleCardUIPool::DisSpawnCard(BattleCardUICtr* widget) {
    if (!widget || !inited_) return;
    // Clears the widget while it is still off the idle list, so whatever SpawnCard hands out
    // carries no callbacks from its last use.
    widget->ClearInfo();
    widget->transform()->SetParent(transform(), false);
    std::erase_if(listRemove, [widget](const Engine::Ref<BattleCardUICtr>& r) { return !r || r.get() == widget; });
    // Returning the same widget twice must not list it twice, or two later SpawnCard calls would
    // hand one widget to two cards.
    const bool held = std::any_of(listNow.begin(), listNow.end(), [widget](const auto& r) { return r.get() == widget; });
    if (!held) listNow.emplace_back(widget);
}

}  // namespace Velmora
