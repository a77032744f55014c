/*
 * Shows one good in the item-info popup. The manager EquipItemUIMng opens the panel and passes the
 * good to its body, GameBagLeftUICtr, which turns on one of four views by type number and fills
 * it. The panel itself handles the two buttons under the body. Manager calls return the manager,
 * so a caller can chain a ShowInfo with SetClickInfo; the opening call has to come first, because
 * it sets uiCtr and because entering the panel clears the buttons. Parts a template lacks become
 * empty references, which the views test before use.
 */
#include "items/EquipItemUICtr.h"

#include "core/AppTypes.h"
#include "core/QExtend.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "items/EquipModel.h"
#include "items/GoodUICtr.h"
#include "player/PlayerRecords.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"
#include "templates/TplItem.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

// A missing child and a child without the component both give an empty reference, so each caller
// tests the result.
template <class C>
Engine::Ref<C> Find(Engine::Transform* root, std::string_view name) {
    Engine::GameObject* g = FindDeep(root, name);
    return Engine::Ref<C>(g ? g->GetComponent<C>() : nullptr);
}
void SetText(const Engine::Ref<Engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
// The view component of a body child, made when the template does not carry it.
template <class V>
Engine::Ref<V> View(Engine::Transform* root, std::string_view name) {
    Engine::GameObject* g = FindDeep(root, name);
    if (!g) return {};
    V* v = g->GetComponent<V>();
    if (!v) v = g->AddComponent<V>();
    // Init runs for a component found in the template as well as for an added one, so the view has
    // its child references before it is first filled.
    v->Init();
    return Engine::Ref<V>(v);
}

}  // namespace

// ---- the manager ---------------------------------------------------------------------------------

EquipItemUICtr* EquipItemUIMng::Open() {
    QUIPanel* panel = QUISingleton::Instance().OpenPopupEnterAnim(eABType::UnlessLoginPrefab, kPanelName);
    // uiCtr is overwritten on each opening and becomes null when the panel is missing or of
    // another type. A chained SetClickInfo or UpdateRobotEquip then does nothing.
    uiCtr = dynamic_cast<EquipItemUICtr*>(panel);
    if (!uiCtr) Engine::Log::Warning(std::string("items: the item-info popup ") + kPanelName + " was not found");
    return uiCtr;
}

EquipItemUIMng& EquipItemUIMng::ShowInfo(std::shared_ptr<JsonItemModel> item) {
    if (EquipItemUICtr* ui = Open(); ui && ui->info) ui->info->ShowInfo(std::move(item));
    return *this;
}

EquipItemUIMng& EquipItemUIMng::ShowInfo(std::shared_ptr<JsonWeaponModel> weapon, bool mp, bool showRunes) {
    if (EquipItemUICtr* ui = Open(); ui && ui->info) ui->info->ShowInfo(std::move(weapon), mp, showRunes);
    return *this;
}

// The piece is shown as a plain item whose id is EquipId + 31000: EquipId 5 asks for item 31005.
EquipItemUIMng& EquipItemUIMng::ShowInfo(std::shared_ptr<JsonEquipModel> equip) {
    // The mech equipment view comes with the mech mode; the popup opens on the common view meanwhile.
    if (EquipItemUICtr* ui = Open(); ui && ui->info && equip)
        ui->info->ShowInfo(std::make_shared<JsonItemModel>(equip->EquipId + 31000, 1));
    return *this;
}

EquipItemUIMng& EquipItemUIMng::ShowEquipUpgrade(std::shared_ptr<EquipModel> piece,
                                                 std::function<void(EquipModel&)> action) {
    if (EquipItemUICtr* ui = Open(); ui && ui->info) ui->info->ShowEquipUpgrade(std::move(piece), std::move(action));
    return *this;
}

EquipItemUIMng& EquipItemUIMng::SetClickInfo(const std::string& one, std::function<void()> delOne, bool closeOne,
                                             const std::string& two, std::function<void()> delTwo, bool closeTwo) {
    if (uiCtr) uiCtr->SetClickInfo(one, std::move(delOne), closeOne, two, std::move(delTwo), closeTwo);
    return *this;
}

// Refills the body of the popup opened last without opening it again, so the buttons keep their
// captions and actions.
EquipItemUIMng& EquipItemUIMng::UpdateRobotEquip(std::shared_ptr<JsonEquipModel> equip) {
    if (uiCtr && uiCtr->info && equip) uiCtr->info->ShowInfo(std::make_shared<JsonItemModel>(equip->EquipId + 31000, 1));
    return *this;
}

// ---- views ---------------------------------------------------------------------------------------

void EquipOneUICtr::Init() {
    texOne = Find<Engine::Text>(transform(), "TexOne");
    texTwo = Find<Engine::Text>(transform(), "TexTwo");
    goodUICtr = Find<GoodUICtr>(transform(), "GoodUICtr");
    if (goodUICtr) goodUICtr->Init(nullptr);
}

EquipOneUICtr& EquipOneUICtr::UpdateOne(const std::string& text) {
    SetText(texOne, text);
    return *this;
}

EquipOneUICtr& EquipOneUICtr::UpdateTwo(const std::string& text, int quality) {
    // Quality 0 means no colouring; any other value is taken as an eFiveQuationType.
    SetText(texTwo, quality == 0 ? text : QLangeage::AddQuaColor(text, static_cast<eFiveQuationType>(quality)));
    return *this;
}

void EquipOneUICtr::UpdateGoodUI(std::shared_ptr<const IGoodUI> good) {
    // `item` becomes null when the good is not a JsonItemModel. Otherwise it shares ownership of
    // the caller's object and is not a copy.
    item = std::const_pointer_cast<JsonItemModel>(std::dynamic_pointer_cast<const JsonItemModel>(good));
    if (goodUICtr) goodUICtr->ShowInfo(std::move(good), -1, false);
}

void EquipOneUICtr::ShowOrHide(bool show) { gameObject()->SetActive(show); }
void EquipOneUICtr::ShowOrHideCount(bool show) {
    if (goodUICtr) goodUICtr->ShowOrHideCount(show);
}

void EquipTwoUICtr::Init() {
    EquipOneUICtr::Init();
    texThree = Find<Engine::Text>(transform(), "TexThree");
    texFour = Find<Engine::Text>(transform(), "TexFour");
    texFaction = Find<Engine::Text>(transform(), "texFaction");
    if (auto from = Find<Engine::Text>(transform(), "fromText")) from->SetText(I18n::GetText("出处"));
}
void EquipTwoUICtr::UpdateThree(const std::string& text) { SetText(texThree, text); }
void EquipTwoUICtr::UpdateFour(const std::string& text) { SetText(texFour, text); }
void EquipTwoUICtr::UpdateFaction(const std::string& text) { SetText(texFaction, text); }

void EquipThreeUICtr::Init() {
    // The base Init calls run first and find the texts and the icon that this view shares with the
    // simpler ones.
    EquipTwoUICtr::Init();
    texLevel = Find<Engine::Text>(transform(), "texLevel");
    texSuitName = Find<Engine::Text>(transform(), "texFourName");
    texSuitEffect = Find<Engine::Text>(transform(), "texFive");
    if (auto suit = Find<Engine::Text>(transform(), "suitText")) suit->SetText(I18n::GetText("套装效果"));
    btn = Find<Engine::Button>(transform(), "BtnUp");
    if (btn) {
        Engine::Ref<EquipThreeUICtr> self(this);
        QExtend::AddEventOnBtnHaveSound(btn.get(), [self] {
            if (self) self->up();
        });
    }
}

void EquipThreeUICtr::UpdateEquipModel(std::shared_ptr<EquipModel> piece, bool upgrade,
                                       std::function<void(EquipModel&)> action) {
    if (btn) btn->gameObject()->SetActive(upgrade);
    // The piece and the action are stored before the null check, so passing a null piece also
    // drops the old one and up() then does nothing.
    equip = piece;
    onFinishCallback = std::move(action);
    if (!piece) return;
    auto suit = piece->GetSuit();
    // The scope starts as the general one. A suit tied to a dreamland shows that dreamland's name,
    // and the faction is looked at only when the dreamland is 0. If the dreamland's row is not
    // found, the general scope stays.
    std::string scope = I18n::GetText("通用");
    if (suit && suit->dreamland != 0) {
        if (auto land = TplTool::FindTpl<TplDreamland>(eTplType::Dreamland, suit->dreamland)) scope = land->name;
    } else if (suit && suit->GetFactionExclusive() != 0) {
        scope = QLangeage::TranHeroFactionToStr(static_cast<eHeroFaction>(suit->GetFactionExclusive()));
    }
    UpdateGoodUI(piece);
    // As for every good in the popup, the icon's count line shows only for more than one.
    ShowOrHideCount(piece->Num > 1);
    UpdateOne(piece->GetGoodName());
    UpdateTwo(I18n::GetText("套装:") + piece->GetSuitName() + "(" + scope + ")\r\n" + I18n::GetText("部位:") +
                  QLangeage::TranInfoToStr(piece->GetPosType()),
              0);
    // In upgrade mode the description is the upgrade text instead of the piece's own.
    UpdateThree(upgrade ? piece->GetUpgradeDesc() : piece->GetDesc());
    SetText(texSuitEffect, piece->GetSuitDesc());
    SetText(texLevel, I18n::GetText("属性 Lv.") + std::to_string(piece->GetLevel()));
    DreamPlayerMng& run = DreamPlayerMng::Instance();
    if (suit) {
        // With a HaveSuitCount of 2 and an effect count of 4, the suit's name is followed by
        // (2/4).
        SetText(texSuitName, suit->name + "(" + std::to_string(run.HaveSuitCount(suit->id)) + "/" +
                                 std::to_string(suit->GetEffectCount()) + ")");
        std::string members;
        for (int id : suit->GetAllId()) {
            auto row = TplTool::FindTpl<TplItem>(eTplType::Item, id);
            if (!row) continue;
            // Suit members the run already holds are coloured, the others stay plain. Ids without
            // an item row are left out of the list.
            members += run.GetEquip(id) ? QExtend::ChangeStrColor(row->GetName(), "#06742BFF") : row->GetName();
            members += "\r\n";
        }
        UpdateFour(members);
    } else {
        // The view is reused from piece to piece, so the name and member list of an earlier suit
        // have to be blanked.
        SetText(texSuitName, "");
        UpdateFour("");
    }
}

void EquipThreeUICtr::up() {
    if (!onFinishCallback || !equip) return;
    // The action and the piece are copied before the popup closes, so nothing that resets the
    // members during the closing can take them away. The action runs last and may open a popup of
    // its own.
    auto action = onFinishCallback;
    auto piece = equip;
    QUISingleton::Instance().ClosePopupPanel(true);
    action(*piece);
}

void EquipSixUICtr::Init() {
    goodCtr = Find<GoodUICtr>(transform(), "GoodUICtr");
    if (goodCtr) goodCtr->Init(nullptr);
    texName = Find<Engine::Text>(transform(), "texName");
    texOneInfo = Find<Engine::Text>(transform(), "texOneInfo");
    texTwoInfo = Find<Engine::Text>(transform(), "texTwoInfo");
    if (auto t = Find<Engine::Text>(transform(), "texOneName")) t->SetText(I18n::GetText("属性"));
    if (auto t = Find<Engine::Text>(transform(), "texTwoName")) t->SetText(I18n::GetText("技能"));
}

void EquipSixUICtr::ShowOrHide(bool show) { gameObject()->SetActive(show); }

void EquipSixUICtr::ShowInfo(std::shared_ptr<JsonWeaponModel> weapon, bool mp) {
    // A null weapon leaves the view as it was.
    if (!weapon) return;
    if (goodCtr) goodCtr->ShowInfo(weapon, -1, false);
    SetText(texName, weapon->GetName() + " Lv." + std::to_string(weapon->GetStar()));
    SetText(texOneInfo, weapon->GetInfoDesc(mp));
    SetText(texTwoInfo, weapon->GetBattingDesc());
    if (Engine::GameObject* extra = FindDeep(transform(), "texOneExtraInfo")) extra->SetActive(false);
}

void EquipWeaponInfo::Init() {
    EquipSixUICtr::Init();
    goodui1 = Find<GoodUICtr>(transform(), "GoodUICtr1");
    goodui2 = Find<GoodUICtr>(transform(), "GoodUICtr2");
    if (goodui1) goodui1->Init(&GoodUICtr::NormalShowInfo);
    if (goodui2) goodui2->Init(&GoodUICtr::NormalShowInfo);
}

void EquipWeaponInfo::ShowInfo(std::shared_ptr<JsonWeaponModel> weapon, bool mp) {
    // The base fills the icon, name, attributes and skill; this override adds the rune cells below
    // them.
    EquipSixUICtr::ShowInfo(weapon, mp);
    if (!weapon) return;
    const auto runes = weapon->GetRealRunes();
    const Engine::Ref<GoodUICtr>* cells[] = {&goodui1, &goodui2};
    for (size_t i = 0; i < 2; ++i) {
        const auto& cell = *cells[i];
        if (!cell) continue;
        // Runes fill the cells in order. With one rune the first cell shows it and the second is
        // hidden; a third rune would have no cell.
        cell->ShowHide(i < runes.size());
        if (i < runes.size()) cell->ShowInfo(runes[i], -1, false);
    }
}

// ---- the body ------------------------------------------------------------------------------------

void GameBagLeftUICtr::Init(QUIBase* /*bag*/) {
    one = View<EquipOneUICtr>(transform(), "One");
    three = View<EquipThreeUICtr>(transform(), "Three");
    six = View<EquipSixUICtr>(transform(), "Six");
    weaponUICtr = View<EquipWeaponInfo>(transform(), "weaponInfo");
}

void GameBagLeftUICtr::End() {
    if (one) one->End();
    if (three) three->End();
}

void GameBagLeftUICtr::ShowType(int n) {
    // The numbers 1, 3, 6 and 11 each select one view and hide the rest; any other number hides
    // all four.
    showType = n;
    if (one) one->ShowOrHide(n == 1);
    if (three) three->ShowOrHide(n == 3);
    if (six) six->ShowOrHide(n == 6);
    if (weaponUICtr) weaponUICtr->ShowOrHide(n == 11);
}

void GameBagLeftUICtr::ShowInfo(std::shared_ptr<JsonItemModel> item) {
    if (!item) return;
    // Dream equipment gets the suit view, and everything else falls through to the common one.
    if (item->GetGoodType() == static_cast<int>(eGoodType::DreamEquip) && three) {
        auto piece = std::dynamic_pointer_cast<EquipModel>(item);
        if (!piece) {
            // An item of the equipment type that is not an EquipModel gets a piece built from its
            // template row. Without a row the common view below shows it.
            auto row = item->Tpl();
            piece = row ? std::make_shared<EquipModel>(*row) : nullptr;
        }
        if (piece) {
            ShowType(3);
            three->UpdateEquipModel(piece, false, nullptr);
            return;
        }
    }
    ShowType(1);
    if (!one) return;
    one->UpdateGoodUI(item);
    one->UpdateOne(item->GetGoodName()).UpdateTwo(item->GetDesc(), 0);
    // Has to follow UpdateGoodUI, which fills the same icon; a single item shows no count.
    one->ShowOrHideCount(item->Num > 1);
}

void GameBagLeftUICtr::ShowInfo(std::shared_ptr<JsonWeaponModel> weapon, bool mp, bool showRunes) {
    // Without a weaponInfo child in the template, a request for runes falls back to the plain
    // weapon view.
    if (showRunes && weaponUICtr) {
        ShowType(11);
        weaponUICtr->ShowInfo(std::move(weapon), mp);
        return;
    }
    ShowType(6);
    if (six) six->ShowInfo(std::move(weapon), mp);
}

void GameBagLeftUICtr::ShowEquipUpgrade(std::shared_ptr<EquipModel> piece, std::function<void(EquipModel&)> action) {
    // Shares the suit view with dream equipment but passes true, which turns on the upgrade button
    // and its action.
    ShowType(3);
    if (three) three->UpdateEquipModel(std::move(piece), true, std::move(action));
}

// ---- the panel -----------------------------------------------------------------------------------

int EquipItemUICtr::CaptionSize(const std::string& caption) {
    size_t points = 0;
    // Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. "出处" is
    // 6 bytes but 2 points and gets size 25; "套装效果" is 12 bytes and 4 points and gets 20.
    for (unsigned char c : caption) points += (c & 0xC0) != 0x80;
    return points < 4 ? 25 : 20;
}

void EquipItemUICtr::Init() {
    btnOne = Find<Engine::Button>(transform(), "BtnOne");
    btnTwo = Find<Engine::Button>(transform(), "BtnTwo");
    texOne = Find<Engine::Text>(transform(), "TexOne");
    texTwo = Find<Engine::Text>(transform(), "TexTwo");
    // The body's views use the names TexOne and TexTwo as well, so the search from the popup's
    // root may find one of theirs. The label inside the button replaces that result whenever the
    // button exists.
    if (btnOne) texOne = Engine::Ref<Engine::Text>(btnOne->gameObject()->GetComponentInChildren<Engine::Text>(true));
    if (btnTwo) texTwo = Engine::Ref<Engine::Text>(btnTwo->gameObject()->GetComponentInChildren<Engine::Text>(true));
    threeBtnGo = Engine::Ref<Engine::GameObject>(FindDeep(transform(), "ThreeBtnGo"));
    Engine::Ref<EquipItemUICtr> self(this);
    if (btnOne) {
        // Remembers the template's x for the two-button layout; it must be read before
        // SetClickInfo first moves the button.
        xTwo = btnOne->transform()->localPosition().x;
        QExtend::AddEventOnBtnHaveSound(btnOne.get(), [self] {
            if (self) self->InfoClick(self->closeSelf1, self->delOne);
        });
    }
    if (btnTwo)
        QExtend::AddEventOnBtnHaveSound(btnTwo.get(), [self] {
            if (self) self->InfoClick(self->closeSelf2, self->delTwo);
        });
    // The body sits on the panel's own object, so its views search the same tree as the buttons.
    GameBagLeftUICtr* body = gameObject()->GetComponent<GameBagLeftUICtr>();
    if (!body) body = gameObject()->AddComponent<GameBagLeftUICtr>();
    info = Engine::Ref<GameBagLeftUICtr>(body);
    body->Init(nullptr);
}

void EquipItemUICtr::End() {
    if (info) info->End();
}

void EquipItemUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // Each entry starts without buttons, so captions and actions must be set after the panel has
    // entered.
    SetClickInfo("", nullptr, true, "", nullptr, true);
    if (info) info->enter();
}

void EquipItemUICtr::Exit() {
    QUIPanel::Exit();
    if (info) info->exit();
}

void EquipItemUICtr::SetClickInfo(const std::string& one, std::function<void()> _delOne, bool closeOne,
                                  const std::string& two, std::function<void()> _delTwo, bool closeTwo) {
    closeSelf1 = closeOne;
    closeSelf2 = closeTwo;
    delOne = std::move(_delOne);
    delTwo = std::move(_delTwo);
    // An empty caption hides its button, whatever action came with it.
    if (btnOne) btnOne->gameObject()->SetActive(!one.empty());
    if (btnTwo) btnTwo->gameObject()->SetActive(!two.empty());
    if (texOne) {
        texOne->SetText(one);
        texOne->fontSize = CaptionSize(one);
    }
    if (texTwo) {
        texTwo->SetText(two);
        texTwo->fontSize = two.empty() ? CaptionSize(one) : CaptionSize(two);
    }
    if (threeBtnGo) threeBtnGo->SetActive(false);
    if (btnOne) {
        Engine::Vector3 p = btnOne->transform()->localPosition();
        // A lone first button moves to x 5.5; with a second caption it returns to the x read in
        // Init.
        p.x = two.empty() ? 5.5f : xTwo;
        btnOne->transform()->SetLocalPosition(p);
    }
}

void EquipItemUICtr::InfoClick(bool close, const std::function<void()>& action) {
    // `action` refers to delOne or delTwo, which SetClickInfo overwrites. The copy keeps the
    // running function alive if the action or the closing resets the buttons.
    const std::function<void()> run = action;
    // The popup closes before the action runs. With `close` false it stays open and keeps its
    // buttons, so the same action can be clicked again.
    if (close) QUISingleton::Instance().ClosePopupPanel(eABType::UnlessLoginPrefab, EquipItemUIMng::kPanelName, false);
    if (run) run();
    if (close) SetClickInfo("", nullptr, true, "", nullptr, true);
}

}  // namespace Velmora
