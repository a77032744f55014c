/*
 * Hands out cards by id and draws random ones from the cards the player owns. Each known id has
 * one shared card, refreshed from the player's record on every request, and battle cards are
 * copies of it. Indexes by type and by quality are built on first use and stay until they are
 * cleared. A draw narrows a pool by type and hero faction, rolls a quality group, then rolls a
 * card by weight inside it. Where a generator is passed in, the order and number of rolls decide
 * the outcome, so adding or moving one changes the later results.
 */
#include "cards/CardLoadMng.h"

#include <algorithm>

#include "cards/CardModel.h"
#include "core/BlockPool.h"
#include "core/Numerics.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "player/CardServices.h"
#include "player/GamePlayerMng.h"
#include "templates/TplCard.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {
bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
void AddOnce(std::vector<int>& v, int x) {
    if (!Contains(v, x)) v.push_back(x);
}
bool RaisesRarerWeights(int eventType) {
    return eventType == CardLoadMng::Find3Card || eventType == CardLoadMng::FindHightCard ||
           eventType == CardLoadMng::FindCaveCard;
}
// Altar effect that was meant to halve the neutral cards' chance.
constexpr int kCardNeturalHalf = 35;

std::vector<std::shared_ptr<const TplCard>> CardRows() {
    if (!TplTool::Instance().HasKind(eTplType::CardInfo)) return {};
    return TplTool::FileRows<TplCard>(eTplType::CardInfo);
}

std::shared_ptr<const TplCard> RowOf(int id) { return TplTool::FindTpl<TplCard>(eTplType::CardInfo, id); }

// Owned and not sealed.
bool InPools(int id) {
    auto owned = GamePlayerMng::Instance().GetCard(id);
    return owned && owned->Status != 1;
}

// The player's own record of a pooled card answers its kind queries (no template card is made, so a
// draw takes nothing from the engine's random source).
std::shared_ptr<const JsonCardModel> KindOf(int id) {
    if (auto owned = GamePlayerMng::Instance().GetCard(id)) return owned;
    return CardLoadMng::Instance().GetCard(id);
}

// Gives -1 for an empty list without taking a roll. The index is not checked again, so RangeInt
// has to stay below the size it is given.
int Pick(const std::vector<int>& cards, SeededRandom* range) {
    return cards.empty() ? -1 : cards[static_cast<size_t>(QTool::RangeInt(static_cast<int>(cards.size()), range))];
}
}  // namespace

// ---- cache and copies ---------------------------------------------------------------------------

std::shared_ptr<CardModel> CardLoadMng::GetCard(int _Id) {
    // Returns the shared card itself, not a copy: a change made through the pointer is seen by
    // later callers. Use SpawnCard for a card that will be altered.
    std::shared_ptr<CardModel> card;
    if (auto it = dicAllCard.find(_Id); it != dicAllCard.end()) {
        card = it->second;
    } else if (_Id == 0) {
        // Id 0 gives a new blank card each time and is not put in the cache.
        card = std::make_shared<CardModel>(0);
    } else {
        // An id without a row gives null and leaves no cache entry behind.
        if (!RowOf(_Id)) return nullptr;
        card = std::make_shared<CardModel>(_Id);
        dicAllCard[_Id] = card;
    }
    if (auto owned = GamePlayerMng::Instance().GetCard(_Id)) {
        card->Star = owned->Star;
        card->AwakenLv = owned->AwakenLv;
        // ResetTpl runs only when the status really changed, and after the new status is stored.
        if (card->Status != owned->Status) {
            card->Status = owned->Status;
            card->ResetTpl();
        }
        card->YinYang = owned->YinYang;
    }
    // Cleared on every request, so a level flag set on the shared card does not outlast the next
    // GetCard for that id. Copies have to set it themselves, as CopyOneCard does.
    card->SetHaveLevel(false);
    return card;
}

std::shared_ptr<CardModel> CardLoadMng::SpawnCard(int _Id) {
    auto card = GetCard(_Id);
    // A battle makes and drops its cards by the dozen: their blocks are reused from the thread's list.
    return card ? std::allocate_shared<CardModel>(PoolAllocator<CardModel>{}, *card) : nullptr;
}

// Unknown ids are left out, so the result may be shorter than the input and positions need not
// match.
std::vector<std::shared_ptr<CardModel>> CardLoadMng::SpawnCard(const std::vector<int>& _IdList) {
    std::vector<std::shared_ptr<CardModel>> out;
    for (int id : _IdList)
        if (auto c = SpawnCard(id)) out.push_back(std::move(c));
    return out;
}

// Starts from a fresh copy of the shared card and carries the source card's run and battle state
// over piece by piece. State added to CardModel later has to be carried over here as well.
std::shared_ptr<CardModel> CardLoadMng::CopyOneCard(const CardModel& _Card, bool isTemp) {
    auto c = SpawnCard(_Card.Tid);
    if (!c) return nullptr;
    c->Star = _Card.Star;
    c->AwakenLv = _Card.AwakenLv;
    c->SetHaveLevel(_Card.GetHaveLevel());
    if (const auto* flags = _Card.GetBattleSpecialEffect()) c->OpBattlingSpeicalEffect(*flags, false);
    c->OpEffectTypes(&_Card.dicEffectTypeTo);
    c->extraBaseValue = _Card.extraBaseValue;
    c->OpSpecialPowers(&_Card.GetSpecialPower());
    c->OpWuXingPowers(&_Card.GetWuXing());
    c->OpSpecialPowers(&_Card.GetSpecialBuffPower());
    // Done before the extra powers are added, so the removal cannot touch them.
    if (_Card.isRemovePower) c->RemovePowers();
    if (const auto* extra = _Card.GetExtraPowers())
        for (const auto& r : *extra) c->AddPower(r, false);
    // The mark goes on the copy only; the source card is const and stays as it was.
    if (isTemp) c->OpBattlingSpeicalEffect(eCardSpeicalType::BoningUp, false);
    return c;
}

// Drops the two indexes but keeps the shared cards. The next query rebuilds an index from what the
// player owns and has unsealed at that time.
void CardLoadMng::ClearBattleCache() {
    dicCardsByQua.reset();
    dicCardsByType.reset();
}

// Card type, sub type, faction and the catch-all 0 share one map, so their numbers must not
// overlap in meaning. AddOnce keeps an id single when two of its keys are equal.
void CardLoadMng::BuildTypeCache() {
    dicCardsByType.emplace();
    for (const auto& row : CardRows()) {
        if (!row || !InPools(row->id)) continue;
        auto& m = *dicCardsByType;
        AddOnce(m[static_cast<int>(row->type)], row->id);
        AddOnce(m[static_cast<int>(row->subType)], row->id);
        AddOnce(m[static_cast<int>(row->faction)], row->id);
        AddOnce(m[0], row->id);
    }
}

void CardLoadMng::BuildQuaCache() {
    dicCardsByQua.emplace();
    // A plain push is enough here, since a row goes into one quality list only.
    for (const auto& row : CardRows())
        if (row && InPools(row->id)) (*dicCardsByQua)[row->quality].push_back(row->id);
}

std::vector<int> CardLoadMng::GetAllCardsByType(int _Type) {
    // -100 is not a type but a request to drop the index; the answer is then empty.
    if (_Type == -100) {
        dicCardsByType.reset();
        return {};
    }
    if (!dicCardsByType) BuildTypeCache();
    auto it = dicCardsByType->find(_Type);
    return it == dicCardsByType->end() ? std::vector<int>() : it->second;
}

std::vector<int> CardLoadMng::GetAllCardsByType(const std::vector<int>& _Types) {
    if (!dicCardsByType) BuildTypeCache();
    std::vector<int> out;
    for (int t : _Types)
        if (auto it = dicCardsByType->find(t); it != dicCardsByType->end())
            for (int id : it->second)
                if (GamePlayerMng::Instance().IsHaveCard(id)) AddOnce(out, id);
    return out;
}

// Keeps owned cards of the hero's faction, plus neutral ones that are summons or of the faction's
// basic type. Ids from xianjinMinId upward are dropped.
std::vector<int> CardLoadMng::GetSameFac(const std::vector<int>& _Cards) {
    const int f = static_cast<int>(CardHooks().GetHeroFac());
    const int basic = f == static_cast<int>(eHeroFaction::QiZong) ? static_cast<int>(eCardType::NeiGong)
                                                                  : static_cast<int>(eCardType::WaiGong);
    std::vector<int> out;
    for (int id : _Cards) {
        if (id >= TplCard::xianjinMinId || !GamePlayerMng::Instance().IsHaveCard(id)) continue;
        auto card = KindOf(id);
        if (!card) continue;
        const int fac = card->GetFaction(), type = card->GetCardType();
        // Card factions are the hero factions shifted by 100, so hero faction 1 matches card
        // faction 101.
        if (fac == f + 100 ||
            (fac == static_cast<int>(eCardFaction::ZhongLi) && (type == static_cast<int>(eCardType::ZhaoHuan) || type == basic)))
            out.push_back(id);
    }
    return out;
}

std::map<eThreeQuationType, std::vector<int>> CardLoadMng::GetThreeQuaCards(const std::vector<int>& _Cards) {
    // All three keys exist from the start, so callers find an empty list instead of a missing one.
    // Cards of other qualities, or without a row, are dropped.
    std::map<eThreeQuationType, std::vector<int>> out{
        {eThreeQuationType::Blue, {}}, {eThreeQuationType::Purple, {}}, {eThreeQuationType::Orange, {}}};
    for (int id : _Cards)
        if (auto row = RowOf(id))
            if (auto it = out.find(row->quality); it != out.end()) it->second.push_back(id);
    return out;
}

// The pointer leads into the quality index and is no longer valid after ClearBattleCache. Null
// means that no pooled card has this quality.
const std::vector<int>* CardLoadMng::getAllCardByQua(eThreeQuationType _qua) {
    if (!dicCardsByQua) BuildQuaCache();
    auto it = dicCardsByQua->find(_qua);
    return it == dicCardsByQua->end() ? nullptr : &it->second;
}

std::vector<int> CardLoadMng::getCardByVari(const std::vector<int>& cards, eVariType _type, int _value) {
    std::vector<int> pool = GetSameFac(cards);
    auto belongs = [_value](int id) {
        auto c = KindOf(id);
        return c && c->IsBelongType(_value);
    };
    switch (_type) {
        // The asked id is returned as it is, whether or not it is in the pool.
        case eVariType::CardId: return {_value};
        case eVariType::UnlessCardType: std::erase_if(pool, belongs); break;
        case eVariType::CardType: {
            std::vector<int> kept;
            for (int id : pool)
                if (belongs(id)) kept.push_back(id);
            // When no card of the type is left, the whole faction pool is kept, so this filter
            // never empties a pool that had cards. UnlessCardType has no such fallback.
            if (!kept.empty()) pool = std::move(kept);
            break;
        }
        default: break;
    }
    return pool;
}

// ---- draws --------------------------------------------------------------------------------------

int CardLoadMng::SpawnCardRangeByType(int _Card) {
    auto cards = GetAllCardsByType(_Card);
    // An empty pool gives 0 here, while the other draws give -1.
    return cards.empty() ? 0 : Pick(cards, nullptr);
}

int CardLoadMng::SpawnCardRangeByType(bool _High, SeededRandom* _Range, int _Type, int eventType,
                                      eVariType _eVariType) {
    // _Type serves twice, as the key of the starting pool and as the value for the filter.
    auto pool = getCardByVari(GetAllCardsByType(_Type), _eVariType, _Type);
    return SpawnCardRangeFromCards(_High, _Range, &pool, eventType);
}

float CardLoadMng::HighBonus(int eventType) const {
    // Other event types get no bonus, which leaves the quality weights in the draws below
    // unchanged.
    if (!RaisesRarerWeights(eventType)) return 0.0f;
    auto& hooks = CardHooks();
    float r = GamePlayerMng::Instance().GetCardExtraHighRange(hooks.GetHeroFac());
    if (hooks.HaveAltarEffect(CardHighIncrease)) r += 0.3f;
    return r;
}

// Rolls a quality group and returns its cards; an empty group gives way to the next in the chosen
// order. The result is empty only when the pool has no blue, purple or orange card.
std::vector<int> CardLoadMng::RangeNormalCards(const std::vector<int>& _Cards, SeededRandom* _Range, int eventType) {
    std::vector<int> w = listNormalInfo;
    int total = 100;
    const float r = HighBonus(eventType);
    if (r > 0.0f) {
        // The blue weight stays and the other two grow, so blue loses share. A bonus of 0.5 gives
        // purple 45 and orange ceil(1.5) = 2, and the total grows with them.
        w[1] = CeilToInt((1.0f + r) * 30.0f);
        w[2] = CeilToInt((1.0f + r) * 1.0f);
        total = w[0] + w[1] + w[2];
    }
    const int x = QTool::RangeInt(total, _Range);
    auto split = GetThreeQuaCards(_Cards);
    auto& blue = split[eThreeQuationType::Blue];
    auto& purple = split[eThreeQuationType::Purple];
    auto& orange = split[eThreeQuationType::Orange];
    std::vector<std::vector<int>*> order;
    if (x < w[0]) order = {&blue, &purple, &orange};
    else if (x < w[0] + w[1]) order = {&purple, &blue, &orange};
    else order = {&orange, &purple, &blue};
    for (auto* list : order)
        if (!list->empty()) return *list;
    return *order.back();
}

std::vector<int> CardLoadMng::RangeHighCards(const std::vector<int>& _Cards, SeededRandom* _Range, int eventType) {
    // With weights 0 and 100 no roll falls below w[0], so orange is tried first every time.
    std::vector<int> w = eventType == MapAffixHighCard ? std::vector<int>{0, 100} : listHighInfo;
    int total = 100;
    const float r = HighBonus(eventType);
    if (r > 0.0f) {
        w[1] = CeilToInt((1.0f + r) * 60.0f);
        total = w[0] + w[1];
    }
    const int x = QTool::RangeInt(total, _Range);
    auto split = GetThreeQuaCards(_Cards);
    auto& purple = split[eThreeQuationType::Purple];
    auto& orange = split[eThreeQuationType::Orange];
    auto& first = x < w[0] ? purple : orange;
    auto& second = x < w[0] ? orange : purple;
    if (!first.empty()) return first;
    if (!second.empty()) return second;
    // Blue is the last resort, used when the pool has neither purple nor orange.
    return split[eThreeQuationType::Blue];
}

// Takes two rolls from the generator for a filled pool, one for the quality group and one for the
// card. -1 means there was nothing to draw from.
int CardLoadMng::SpawnCardRangeFromCards(bool _High, SeededRandom* _Range, const std::vector<int>* _Cards,
                                         int eventType) {
    if (!_Cards || _Cards->empty()) return -1;
    std::vector<int> pool = _High ? RangeHighCards(*_Cards, _Range, eventType)
                                  : RangeNormalCards(*_Cards, _Range, eventType);
    if (pool.empty()) return -1;
    auto& player = GamePlayerMng::Instance();
    if (player.GetDreamlandProgress(1) < 3) {
        std::vector<int> starters;
        for (int id : pool)
            if (auto row = RowOf(id); row && Contains(row->genres(), 9)) starters.push_back(id);
        // The narrowing applies only if a matching card exists, so it cannot empty the pool.
        if (!starters.empty()) pool = std::move(starters);
    }
    auto& hooks = CardHooks();
    const eHeroFaction fac = hooks.GetHeroFac();
    const int runFaction = static_cast<int>(fac) + 100;
    const int base = hooks.HaveAltarEffect(kCardNeturalHalf) ? 500 : 1000;
    const float e = player.GetCardExtraRange(fac);
    std::vector<int> weights;
    int sum = 0;
    for (int id : pool) {
        auto card = KindOf(id);
        int w = base;
        if (e > 0.0f && card && card->GetFaction() == runFaction)
            w = base + TruncToInt(e * static_cast<float>(base));
        weights.push_back(w);
        sum += w;
    }
    int y = QTool::RangeInt(sum, _Range);
    for (size_t i = 0; i < pool.size(); ++i) {
        // Walks the weights until one covers what is left of the roll: with two cards of 1000, a
        // roll of 1500 passes the first and leaves 500, which the second covers.
        if (weights[i] >= y) return pool[i];
        y -= weights[i];
    }
    Engine::Log::Warning("随机生成卡牌失败");
    return Pick(pool, _Range);
}

std::vector<int> CardLoadMng::SpawnCardRangeByNum(int _Num, bool _High, std::int64_t _Seed, int eventType) {
    if (_Num < 1) return {};
    // One local generator serves all slots, so the same seed with the same pools and player state
    // gives the same cards.
    SeededRandom g = QTool::GetRandom(_Seed);
    std::vector<int> all = GetSameFac(GetAllCardsByType(0));
    const std::vector<int> got = CardHooks().GetGetCards();
    std::vector<int> known, other;
    for (int id : all) (Contains(got, id) ? known : other).push_back(id);

    std::optional<int> s;
    // Picks one slot for a card not received before, provided enough such cards exist.
    if (!other.empty() && static_cast<int>(other.size()) >= _Num - 1) s = QTool::RangeInt(_Num, &g);
    // Gives up the special slot only after its roll was made, so the generator has already moved
    // on by one when the draws start.
    if (_High || known.size() > 20) s.reset();

    std::vector<int> answer;
    int previous = -1;
    for (int i = 0; i < _Num; ++i) {
        // While no received card is recorded, the slots of known cards draw from the whole faction pool.
        std::vector<int>& pool = !s ? all : (i == *s ? other : (known.empty() ? all : known));
        // Each draw first drops the previous result from its pool, so a repeat shrinks the pool.
        int result;
        // Ends because each repeat is erased from its pool before the next try; an emptied pool
        // returns -1. The answer can therefore hold fewer than _Num cards, but none twice.
        do {
            std::erase(pool, previous);
            result = SpawnCardRangeFromCards(_High, &g, &pool, eventType);
            previous = result;
        } while (result != -1 && Contains(answer, result));
        if (result != -1) answer.push_back(result);
    }
    return answer;
}

// One slot draws from the hero faction's cards and a different one draws with the high quality
// weights; the rest draw from everything.
std::vector<int> CardLoadMng::SpawnShopCards(int _Num, SeededRandom* _Range) {
    if (_Num < 1) return {};
    const int a = QTool::RangeInt(_Num, _Range);
    int b = a;
    // With a single slot no second index exists and the loop would never end, so both roles then
    // fall on the same slot.
    if (_Num >= 2)
        do b = QTool::RangeInt(_Num, _Range);
        while (b == a);
    const int runFaction = static_cast<int>(CardHooks().GetHeroFac()) + 100;
    std::vector<int> stock;
    int redraws = 0;
    for (int j = 0; j < _Num; ++j) {
        const int type = j == a ? runFaction : 0;
        int c = SpawnCardRangeByType(false, _Range, type, 0, eVariType::CardType);
        // The 50 redraws are shared by the whole stock; once they are spent a repeat is accepted.
        // An empty pool does not loop, since -1 is never put in the stock.
        while (Contains(stock, c) && redraws < 50) {
            ++redraws;
            c = SpawnCardRangeByType(false, _Range, type, 0, eVariType::CardType);
        }
        // Replaces the normal draw, whose rolls have still been taken from the generator.
        if (j == b) c = SpawnCardRangeByType(true, _Range, type, 0, eVariType::CardType);
        if (c != -1) stock.push_back(c);
    }
    return stock;
}

int CardLoadMng::SpawnCardRangeByQua(int _Type, eThreeQuationType _qua) {
    const auto* list = getAllCardByQua(_qua);
    if (!list) return -1;
    std::vector<int> pool;
    // Filters by type alone; unlike the overload below, it does not apply the hero faction filter.
    for (int id : *list)
        if (auto c = KindOf(id); c && c->IsBelongType(_Type)) pool.push_back(id);
    return Pick(pool, nullptr);
}

int CardLoadMng::SpawnCardRangeByQua(eThreeQuationType _qua, eVariType _type, int _value) {
    const auto* list = getAllCardByQua(_qua);
    if (!list) return -1;
    // With CardId the answer is _value itself as soon as the quality has any pooled card.
    return Pick(getCardByVari(*list, _type, _value), nullptr);
}

}  // namespace Velmora
