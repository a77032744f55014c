/*
 * Shows the cards of the current run, either to browse or to pick one for an action such as
 * upgrading, removing or copying. Open brings up the panel, whose Enter lists the whole deck, and
 * then SetItemClick narrows the list to the mode and installs the click handler. A click becomes a
 * CardDetailRequest, and its confirm callback closes the page and hands the card and a text to the
 * caller's callback. CarryOut holds the effect of each action on the deck. In modes that cannot be
 * closed the caller must get an answer, so an empty list reports a null card.
 */
#include "runui/MapCardsPageUICtr.h"

#include <algorithm>
#include <map>

#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/QExtend.h"
#include "core/QGameSetupSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "runui/RunPageText.h"
#include "templates/TplCard.h"
#include "templates/TplEnums.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
using Mode = eMapCardPageType;
constexpr const char* kGreen = "#59E800FF";
const Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Engine::Color kDim{0.70f, 0.66f, 0.58f, 1.0f};
const Engine::Color kOutline{0.45f, 0.25f, 0.08f, 1.0f};

std::string Name(const CardModel& c) { return c.GetName(); }
std::string Green(const std::string& s) { return RunText::Colour(s, kGreen); }

// Used when no detail view is installed: it shows nothing and acts at once. Requests that just
// display a card go straight to close; the rest are carried out, and confirm is called only if
// CarryOut returned a result, so a refused action leaves the page open.
void DefaultDetail(CardDetailRequest r) {
    if (r.action == Mode::None || r.action == Mode::NormalShow || r.action == Mode::BagYingYangShow) {
        if (r.close) r.close();
        return;
    }
    auto done = MapCardsPageUICtr::CarryOut(r.action, r.card, r.specialId);
    if (done && r.confirm) r.confirm(done->first, done->second);
}

// One text cell per card; cells are kept and hidden when surplus.
class RunDeckList : public IRunDeckGrid {
public:
    RunDeckList(Engine::Transform* parent, Engine::GameObject* cell) : parent_(parent), cell_(cell) {
        // The cell from the panel serves purely as a template, so it is hidden; its clones are
        // switched on one by one in UpdateInfo.
        if (cell) cell->SetActive(false);
    }
    void UpdateInfo(const std::vector<std::shared_ptr<CardModel>>& cards, bool) override {
        if (!parent_ || !cell_) return;
        while (cells_.size() < cards.size()) {
            Engine::GameObject* go = Engine::Instantiate(cell_.get(), parent_.get());
            // If a clone cannot be made the list stays shorter than the deck; the loop below runs
            // over the cells, not the cards.
            if (!go) break;
            cells_.emplace_back(go);
        }
        cards_ = cards;
        for (size_t i = 0; i < cells_.size(); ++i) {
            Engine::GameObject* go = cells_[i].get();
            if (!go) continue;
            go->SetActive(i < cards.size());
            if (i >= cards.size() || !cards[i]) continue;
            go->SetName("card" + std::to_string(i));
            const CardModel& c = *cards[i];
            if (auto* t = go->transform()->Find("texName"); t && t->gameObject()->GetComponent<Engine::Text>())
                t->gameObject()->GetComponent<Engine::Text>()->SetText(Name(c));
            if (auto* t = go->transform()->Find("texStar"); t && t->gameObject()->GetComponent<Engine::Text>())
                t->gameObject()->GetComponent<Engine::Text>()->SetText(Stars(c.Star));
            if (auto* b = go->GetComponent<Engine::Button>()) {
                // Cells are reused on each refresh, so without this one press would fire once for
                // every refresh so far.
                b->onClick.RemoveAllListeners();
                const size_t at = i;
                // The listener looks up both the handler and the card at the time of the press.
                // SetClick may therefore come before or after UpdateInfo, and both orders occur in
                // this page.
                b->onClick.AddListener([this, at] {
                    if (click_ && at < cards_.size()) click_(cards_[at]);
                });
            }
        }
        Layout();
    }
    void SetClick(std::function<void(std::shared_ptr<CardModel>)> click) override { click_ = std::move(click); }
    void Layout() {
        if (auto* rt = parent_ ? parent_->gameObject()->rectTransform() : nullptr) {
            // Rows of five cells 170 high, 16 apart, inside 14 at top and bottom.
            const int rows = static_cast<int>((cards_.size() + 4) / 5);
            // 12 cards make 3 rows: 3 * 186 - 16 + 28 = 570, the 16 being the gap that the last
            // row does not need.
            rt->SetSizeDelta({rt->sizeDelta().x, std::max(0.0f, rows * 186.0f - 16.0f + 28.0f)});
            QExtend::ForceRebuildLayoutImmediate(rt);
        }
    }
    // Drops the handler so that it holds on to nothing after the page is left; the cells stay for
    // the next time.
    void Exit() override { click_ = nullptr; }

private:
    static std::string Stars(int n) {
        std::string s;
        for (int i = 0; i < std::clamp(n, 0, 5); ++i) s += "★";
        return s;
    }
    Engine::Ref<Engine::Transform> parent_;
    Engine::Ref<Engine::GameObject> cell_;
    std::vector<Engine::Ref<Engine::GameObject>> cells_;
    std::vector<std::shared_ptr<CardModel>> cards_;
    std::function<void(std::shared_ptr<CardModel>)> click_;
};
void OpenDetailPopup(CardDetailRequest r) {
    if (MapCardsPageUICtr::openDetail) MapCardsPageUICtr::openDetail(std::move(r));
    else DefaultDetail(std::move(r));
}
}  // namespace

std::shared_ptr<IRunDeckGrid> MakeRunDeckList(Engine::Transform* parent, Engine::GameObject* cellTemplate) {
    return std::make_shared<RunDeckList>(parent, cellTemplate);
}

// ---- the rules ----

std::string MapCardsPageUICtr::TitleOf(Mode mode) {
    // Modes without a verb here get an empty title.
    const char* verb = mode == Mode::UpgradeLevel ? "修炼" : mode == Mode::RemoveCard ? "遗忘" : mode == Mode::SwapCard ? "替换" : nullptr;
    if (!verb) return {};
    return I18n::GetText("请选择武学，将其") + I18n::GetText(verb);
}

// Tells whether the player may leave without choosing. Modes that fall to the default have to end
// with an answer, which is why Open and SetItemClick report a null card for them when no choice
// can be offered.
bool MapCardsPageUICtr::Closable(Mode mode) {
    switch (mode) {
        case Mode::NormalShow:
        case Mode::BagYingYangShow:
        case Mode::UpgradeLevel:
        case Mode::RemoveCard:
        case Mode::CopyCard:
        case Mode::SaveCard:
        case Mode::SwapCard: return true;
        default: return false;
    }
}

// Picks the cards the action can apply to. The filters work on a local list, so the deck itself is
// not changed.
std::vector<std::shared_ptr<CardModel>> MapCardsPageUICtr::GetSuitCards(Mode mode, int specialId) {
    DreamPlayerMng& run = DreamPlayerMng::Instance();
    std::vector<std::shared_ptr<CardModel>> list;
    // During a run, hero cards are not offered for removal.
    if (mode == Mode::RemoveCard && DreamMapMng::Instance().OnDreaming()) list = run.GetAllCardsWithoutHeroCard();
    else list = run.GetAllCards();
    auto drop = [&list](auto pred) { list.erase(std::remove_if(list.begin(), list.end(), pred), list.end()); };
    // Nulls must go first, because the filters after this use the cards without a check.
    drop([](const std::shared_ptr<CardModel>& c) { return !c; });
    if (mode == Mode::UpgradeLevel) drop([](const auto& c) { return !c->CanDreamUpgrade(); });
    // Leaves out cards that already have the effect about to be added.
    if (mode == Mode::AddPower) drop([specialId](const auto& c) { return c->HaveBattleEffect(specialId); });
    if (mode == Mode::SaveCard) drop([](const auto& c) { return c->IsWuXing(); });
    return list;
}

// Puts the cards of the most frequent genre first and keeps deck order within a genre. A card
// counts towards all its genres but is placed by its first one. Cards of genres 1, 2, 3 and 3 give
// the order 3, 3, 2, 1.
std::vector<std::shared_ptr<CardModel>> MapCardsPageUICtr::SortByGenre(const std::vector<std::shared_ptr<CardModel>>& cards) {
    auto genresOf = [](const CardModel& c) {
        auto tpl = TplCard::GetTpl(c.Tid);
        std::vector<int> g = tpl ? tpl->genres() : std::vector<int>{};
        // A card with no template or no genre is treated as genre 1, so the list is never empty
        // and front() below is valid.
        if (g.empty()) g.push_back(1);
        return g;
    };
    std::vector<std::pair<int, int>> counts;  // genre, count, in first-seen order
    // Finds or adds the counter of a genre. The reference points into the vector and lasts only
    // until the next genre is added, so use it at once.
    auto slot = [&counts](int genre) -> int& {
        for (auto& [g, n] : counts)
            if (g == genre) return n;
        counts.emplace_back(genre, 0);
        return counts.back().second;
    };
    for (const auto& c : cards)
        if (c)
            for (int g : genresOf(*c)) ++slot(g);
    // Genre 1 loses its count, or gets an entry of 0, so that it ends up last however many cards
    // it has.
    slot(1) = 0;
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        // Genre 1 ranks after every genre that has a card.
        if ((a.first == 1) != (b.first == 1)) return b.first == 1 && a.second > 0;
        return a.second > b.second;
    });
    std::map<int, int> rank;
    for (size_t i = 0; i < counts.size(); ++i) rank.emplace(counts[i].first, static_cast<int>(i));
    std::vector<std::shared_ptr<CardModel>> out;
    for (const auto& c : cards)
        if (c) out.push_back(c);
    // Each genre of a listed card was counted above, so these lookups always find a rank. The
    // stable sort is what keeps the deck order.
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        return rank[genresOf(*a).front()] < rank[genresOf(*b).front()];
    });
    return out;
}

std::string MapCardsPageUICtr::TabTwoLabel(bool reserveLabels) {
    return I18n::GetText(reserveLabels && DreamMapMng::Instance().isPeak() ? "备用" : "弃牌库");
}

// Applies the action to the deck and returns the chosen card with a text for the caller. An empty
// result means that nothing was done and the choice stays open.
std::optional<std::pair<std::shared_ptr<CardModel>, std::string>> MapCardsPageUICtr::CarryOut(
    Mode action, std::shared_ptr<CardModel> card, int specialId) {
    if (!card) return std::nullopt;
    DreamPlayerMng& run = DreamPlayerMng::Instance();
    // Makes a new card of the given id that takes over the star and awaken level of the chosen
    // one; null if none could be spawned.
    auto fresh = [&card](int id) {
        auto c = CardLoadMng::Instance().SpawnCard(id);
        if (c) c->SetStarAndAwakenLv(card->Star, card->AwakenLv);
        return c;
    };
    switch (action) {
        case Mode::UpgradeLevel: return std::make_pair(card, card->UpgradeLevel());
        case Mode::RemoveCard:
            run.RemoveCard(card.get());
            // The shared pointer keeps the card alive after its removal, so its name can still be
            // read.
            return std::make_pair(card, I18n::GetText("遗忘武学: ") + Green(Name(*card)) + I18n::GetText("成功"));
        case Mode::CopyCard:
            if (auto c = fresh(card->Tid)) DreamMapMng::Instance().AddCardWithAnim(c);
            return std::make_pair(card, std::string());
        case Mode::ChangeCard: {
            run.RemoveCard(card.get());
            const int id = CardLoadMng::Instance().SpawnCardRangeByType(false, nullptr, 0, 0, eVariType::CardType);
            // An id of 0 or less counts as no draw, and a failed spawn ends in the same null.
            auto c = id > 0 ? fresh(id) : nullptr;
            if (!c) {
                // The pool gave nothing: the old card stays rather than being lost.
                Engine::Log::Warning("deck page: no card to change " + std::to_string(card->Tid) + " into; kept");
                run.AddCard(card, true);
                return std::make_pair(card, std::string());
            }
            DreamMapMng::Instance().AddCardWithAnim(c);
            return std::make_pair(card, Green(Name(*card)) + I18n::GetText("变化") + Green(Name(*c)));
        }
        case Mode::AddPower:
            // With 2 effects a third is added; with 3 the player gets a message and the page stays
            // open.
            if (card->GetSpecialPower().size() > 2) {
                QMoveInfoMng::Instance().ShowInfo(I18n::GetText("此武学的额外效果已达到3个，无法增加"));
                return std::nullopt;
            }
            card->OpSpecialPower(static_cast<eCardSpecialPower>(specialId));
            return std::make_pair(card, std::string());
        // The deck is left as it is, and the text is the card's id in digits, not a message.
        case Mode::SaveCard: return std::make_pair(card, std::to_string(card->Tid));
        // This just takes the old card out; no new card is added here.
        case Mode::SwapCard:
            run.RemoveCard(card.get());
            return std::make_pair(card, I18n::GetText("替换武学: ") + Green(Name(*card)) + I18n::GetText("成功"));
        case Mode::NormalToPeak: run.MoveNormalCardToPeak(card.get()); return std::make_pair(card, std::string());
        case Mode::PeakToNormal: run.MovePeakCardToNormal(card.get()); return std::make_pair(card, std::string());
        default: return std::nullopt;
    }
}

// ---- the panel ----

MapCardsPageUICtr* MapCardsPageUICtr::Open(Mode mode, CardPageDone done, int specialId) {
    auto* page = dynamic_cast<MapCardsPageUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::DreamPrefab, std::string(EnumName(QUIName_Dream::MapCardsPageUICtr))));
    // Without a panel no choice can be made. A mode that demands an answer gets a null card so the
    // caller can go on; a closable mode ends without a call.
    if (!page) {
        Engine::Log::Error("deck page: no panel; the choice reports no card");
        if (!Closable(mode) && done) done(nullptr, std::string());
        return nullptr;
    }
    // Has to follow the opening, because Enter lists the whole deck and allows closing, and this
    // call then sets both to suit the mode. With no suitable card it may close the page again
    // before Open returns.
    page->SetItemClick(mode, std::move(done), specialId);
    return page;
}

void MapCardsPageUICtr::Init() {
    QUIPanel::Init();
    texTitle = Engine::Ref<Engine::Text>(GetTex("texTitle"));
    texCount = Engine::Ref<Engine::Text>(GetTex("texCount"));
    goLeft = Engine::Ref<Engine::GameObject>(GetGo("goLeft"));
    imgOne = Engine::Ref<Engine::Image>(GetImg("btnOne"));
    imgTwo = Engine::Ref<Engine::Image>(GetImg("btnTwo"));
    texOne = Engine::Ref<Engine::Text>(GetTex("texOne"));
    texTwo = Engine::Ref<Engine::Text>(GetTex("texTwo"));
    if (texOne) outOne = Engine::Ref<Engine::Outline>(texOne->gameObject()->GetComponent<Engine::Outline>());
    if (texTwo) outTwo = Engine::Ref<Engine::Outline>(texTwo->gameObject()->GetComponent<Engine::Outline>());
    if (texTwo) texTwo->SetText(I18n::GetText("弃牌库"));
    genreHolder = Engine::Ref<Engine::GameObject>(GetGo("position_genre"));
    // Index 0 is the idle tab and index 1 the active one; btnStateChange picks by that index.
    spr[0] = AppHooks().load->LoadSprite(eABType::DreamSprite, "btnCardPageNormal");
    spr[1] = AppHooks().load->LoadSprite(eABType::DreamSprite, "btnCardPagePress");
    Engine::GameObject* cell = GetGo("cardCell");
    grid = MakeRunDeckList(GetTra("Parent"), cell);
    Engine::Ref<MapCardsPageUICtr> self(this);
    // Two pairs of buttons lead to the same two pools, so they share their handlers.
    auto normal = [self] {
        if (self) self->btnNormalPoolClick();
    };
    auto peak = [self] {
        if (self) self->btnPeakPoolClick();
    };
    InitBtnHaveSound("btnOne", normal);
    InitBtnHaveSound("btnTwo", peak);
    InitBtnHaveSound("btnNormal", normal);
    InitBtnHaveSound("btnSpecial", peak);
    InitBtnHaveSound("btnClose", [self] {
        if (self && self->canClose) self->CloseSelf();
    });
    // The panel sits 100 further left when the genre setting is on, the same setting under which
    // Enter shows the genre holder. It is read once here, but on each opening there.
    transform()->SetLocalPosition(QGameSetupSingleton::Instance().isGenre() ? Engine::Vector3{-100.0f, 0.0f, 0.0f}
                                                                            : Engine::Vector3{});
}

void MapCardsPageUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // Open passes no arguments, so the side part starts hidden and SetItemClick may show it again.
    if (goLeft) goLeft->SetActive(!args.empty());
    canClose = true;
    ShowListCard(DreamPlayerMng::Instance().GetAllCards(), true);
    if (genreHolder) genreHolder->SetActive(QGameSetupSingleton::Instance().isGenre());
}

void MapCardsPageUICtr::Exit() {
    // Clears the mode and with it the title, so a later opening does not begin with the old one.
    SetMapType(Mode::None);
    if (grid) grid->Exit();
    QUIPanel::Exit();
}

void MapCardsPageUICtr::SetMapType(Mode mode) {
    mapType = mode;
    if (texTitle) texTitle->SetText(TitleOf(mode));
}

void MapCardsPageUICtr::CheckCanClose() { canClose = Closable(mapType); }

void MapCardsPageUICtr::SetItemClick(Mode mode, CardPageDone done, int special) {
    SetMapType(mode);
    // Reads mapType, so it must come after SetMapType.
    CheckCanClose();
    specialId = special;
    del = std::move(done);
    Engine::Ref<MapCardsPageUICtr> self(this);
    const int m = static_cast<int>(mode);
    // The test goes by the numeric values of the modes, so renumbering the enumeration would
    // change which of them let the player pick a card.
    if (m >= 3 && m <= 9) {
        if (grid) grid->SetClick([self](std::shared_ptr<CardModel> c) {
            if (self) self->ClickSelect(std::move(c));
        });
    } else if (mode == Mode::BagYingYangShow) {
        if (goLeft) goLeft->SetActive(DreamMapMng::Instance().isPeak());
        // This lists the deck and sets its own click handler, which is why the mode is left out of
        // the listing below.
        btnNormalPoolClick();
    } else if (mode == Mode::NormalShow) {
        if (grid) grid->SetClick([](std::shared_ptr<CardModel> c) {
            CardDetailRequest r;
            r.card = std::move(c);
            r.owned = true;
            OpenDetailPopup(std::move(r));
        });
    }
    if (mode != Mode::BagYingYangShow) ShowListCard(GetSuitCards(mode, specialId), false);
    // With nothing to pick and no way to close, the player would be stuck, so the page closes
    // itself and reports a null card. A closable page stays open with an empty list.
    if (shown.empty() && !canClose) {
        QUISingleton::Instance().ClosePopupPanel(eABType::DreamPrefab, abname, false);
        if (del) {
            auto d = del;
            d(nullptr, std::string());
        }
    }
}

void MapCardsPageUICtr::ClickSelect(std::shared_ptr<CardModel> card) {
    Engine::Ref<MapCardsPageUICtr> self(this);
    CardDetailRequest r;
    r.card = std::move(card);
    r.displayMode = mapType == Mode::UpgradeLevel ? 2 : 0;
    r.owned = false;
    r.action = mapType;
    r.specialId = specialId;
    r.confirm = [self](std::shared_ptr<CardModel> c, const std::string& text) {
        if (!self) return;
        self->canClose = true;
        // The callback is copied before the page closes and called after it, so it does not depend
        // on the page still being there and may open another.
        auto d = self->del;
        QUISingleton::Instance().ClosePopupPanel(eABType::DreamPrefab, self->abname, true);
        if (d) d(std::move(c), text);
    };
    OpenDetailPopup(std::move(r));
}

void MapCardsPageUICtr::ClickYinYang(std::shared_ptr<CardModel> card, bool reserve) {
    Engine::Ref<MapCardsPageUICtr> self(this);
    CardDetailRequest r;
    r.card = std::move(card);
    r.owned = true;
    r.showYinYang = true;
    // Used for both closing and confirming: the page stays open and the pool the card came from is
    // read again, so a card that was moved disappears from the list.
    auto relist = [self, reserve] {
        if (!self) return;
        self->ShowListCard(reserve ? DreamPlayerMng::Instance().getAllPeakCards() : DreamPlayerMng::Instance().GetAllCards(),
                           false);
    };
    r.close = relist;
    // Cards move between the two pools only at this stage, away from the pool being shown;
    // otherwise the detail is just for viewing.
    if (DreamMapMng::Instance().isPeak()) {
        r.action = reserve ? Mode::PeakToNormal : Mode::NormalToPeak;
        r.confirm = [relist](std::shared_ptr<CardModel>, const std::string&) { relist(); };
    }
    OpenDetailPopup(std::move(r));
}

// Keeps the sorted list in shown, which SetItemClick tests for being empty. The number displayed
// leaves out null entries, since the sort drops them.
void MapCardsPageUICtr::ShowListCard(const std::vector<std::shared_ptr<CardModel>>& cards, bool rebuild) {
    shown = SortByGenre(cards);
    if (texCount) texCount->SetText(I18n::GetText("卡牌数量:") + std::to_string(shown.size()));
    if (grid) grid->UpdateInfo(shown, rebuild);
}

// Gives the active tab the pressed sprite, an outline and white text, and the other the idle look.
// A sprite that failed to load leaves the old picture in place.
void MapCardsPageUICtr::btnStateChange(bool one, bool reserveLabels) {
    isOne = one;
    if (imgOne && spr[one ? 1 : 0]) imgOne->SetSprite(spr[one ? 1 : 0]);
    if (imgTwo && spr[one ? 0 : 1]) imgTwo->SetSprite(spr[one ? 0 : 1]);
    if (texOne) texOne->SetText(I18n::GetText("牌库"));
    if (texTwo) texTwo->SetText(TabTwoLabel(reserveLabels));
    auto look = [](Engine::Text* t, Engine::Outline* o, bool active) {
        if (o) {
            o->SetEnabled(active);
            if (active) o->effectColor = kOutline;
        }
        if (t) t->SetColor(active ? kWhite : kDim);
    };
    look(texOne.get(), outOne.get(), one);
    look(texTwo.get(), outTwo.get(), !one);
}

// Shows the deck and marks its clicks as coming from there (false), so the detail offers the move
// to the reserve.
void MapCardsPageUICtr::btnNormalPoolClick() {
    btnStateChange(true, true);
    ShowListCard(DreamPlayerMng::Instance().GetAllCards(), true);
    Engine::Ref<MapCardsPageUICtr> self(this);
    if (grid) grid->SetClick([self](std::shared_ptr<CardModel> c) {
        if (self) self->ClickYinYang(std::move(c), false);
    });
}

// The counterpart for the reserve: true makes a click offer the move back and makes the refresh
// read this pool again.
void MapCardsPageUICtr::btnPeakPoolClick() {
    btnStateChange(false, true);
    ShowListCard(DreamPlayerMng::Instance().getAllPeakCards(), true);
    Engine::Ref<MapCardsPageUICtr> self(this);
    if (grid) grid->SetClick([self](std::shared_ptr<CardModel> c) {
        if (self) self->ClickYinYang(std::move(c), true);
    });
}

}  // namespace Velmora
