#pragma once
// The holder of one kind's rows: id cache, shared list, and the kind-specific lookups.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "templates/TplData.h"

namespace Velmora {

class GameHeroModel;  // heroes subsystem
class JsonCardModel;  // cards subsystem

class TplListBase : public ITplList, public std::enable_shared_from_this<TplListBase> {
public:
    // Parses a file's text into rows (file order); false when the text is not an array of rows.
    using Parser = bool (*)(std::string_view text, std::string_view what, TplDataList& out);

    TplListBase(Parser parser, std::string className) : parser_(parser), className_(std::move(className)) {}
    // Not copied: recent_ points into the holder's own dicInfo_.
    TplListBase(const TplListBase&) = delete;
    TplListBase& operator=(const TplListBase&) = delete;

    // Puts the kind's file into the loader's queue; the rows arrive with SetText.
    void LoadData(const std::string& path, eTplType kind) override;
    // Reads the file text into the rows (replacing none read before).
    void SetText(std::string_view text);

    TplDataPtr GetData(int id) override;
    const TplData* DataPtr(int id) override { return DataRef(id).get(); }
    // Inline for an id asked lately, which is nearly every ask: its slot only ever holds that id's entry.
    const TplDataPtr& DataRef(int id) {
        if (!recent_.empty()) {
            const Recent& r = recent_[static_cast<unsigned>(id) % kRecent];
            if (r.entry && r.id == id) return *r.entry;
        }
        return AskRef(id);
    }
    std::shared_ptr<TplDataList> GetDatas() override;

    // Kind 2: one hero model per row with id at most 1000, keyed by id, built once (TplHooks().MakeHeroModel).
    const std::map<int, std::shared_ptr<GameHeroModel>>& GetAllHeros();
    // Kind 3: one card model (star 1, awakening 0) per row with id at most 1000, built once.
    const std::vector<std::shared_ptr<JsonCardModel>>& GetCards();

    // Rows in file order, and their number (0 until the file has been read).
    const TplDataList& Rows() const { return list_; }
    int lenth() const { return lenth_; }
    bool HasRead() const { return read_; }
    const std::string& Path() const { return path_; }

protected:
    const TplDataPtr& AskRef(int id);

    Parser parser_;
    std::string className_;
    std::string path_;
    bool read_ = false;
    TplDataList list_;
    int lenth_ = 0;
    bool dicMade_ = false;
    std::unordered_map<int, TplDataPtr> dicInfo_;  // an entry may hold nullptr: a cached miss
    // The entries of dicInfo_ last asked, one slot per low bits of the id (none until an id is asked): an
    // entry is never removed and a node's place holds through a rehash, so an address kept stays the entry's.
    struct Recent {
        int id = 0;
        const TplDataPtr* entry = nullptr;
    };
    static constexpr size_t kRecent = 256;
    std::vector<Recent> recent_;
    std::shared_ptr<TplDataList> listInfo_;
    std::unique_ptr<std::map<int, std::shared_ptr<GameHeroModel>>> dicHeros_;
    std::unique_ptr<std::vector<std::shared_ptr<JsonCardModel>>> cards_;
};

template <class T>
class TplListCtr : public TplListBase {
public:
    using Row = std::shared_ptr<const T>;
    using TplListBase::TplListBase;

    Row GetTplData(int id) { return TplRowAs<T>(GetData(id)); }

    // The rows as T in file order.
    std::vector<Row> List() const {
        std::vector<Row> out;
        out.reserve(list_.size());
        for (const auto& r : list_)
            if (auto t = TplRowAs<T>(r)) out.push_back(std::move(t));
        return out;
    }

    // Kind 7: the row for a level (rows in ascending `level`). Not cached.
    Row GetRealData(int level)
        requires requires(const T& t) { t.level; }
    {
        if (list_.empty()) return nullptr;
        for (size_t i = 0; i < list_.size(); ++i) {
            auto row = std::static_pointer_cast<const T>(list_[i]);
            if (row->level > level) return std::static_pointer_cast<const T>(list_[i == 0 ? 0 : i - 1]);
        }
        return std::static_pointer_cast<const T>(list_.back());
    }

    // Kind 30: the first row with productType 1 whose product[0] is the good. Not cached.
    Row GetCanFormula(int goodId)
        requires requires(const T& t) { t.productType; t.product; }
    {
        for (const auto& r : list_) {
            auto row = std::static_pointer_cast<const T>(r);
            if (row->productType == 1 && !row->product.empty() && row->product[0] == goodId) return row;
        }
        return nullptr;
    }

    // Kind 104: the first row whose `key` matches exactly; hits are cached, misses are not.
    Row GetSystemConfig(const std::string& key)
        requires requires(const T& t) { t.key; }
    {
        auto it = systemConfigs_.find(key);
        if (it != systemConfigs_.end()) return it->second;
        auto all = GetDatas();
        for (const auto& r : *all) {
            auto row = TplRowAs<T>(r);
            if (row && !row->key.empty() && row->key == key) {  // a row without a key never matches
                systemConfigs_.emplace(key, row);
                return row;
            }
        }
        return nullptr;
    }

    // Kind 87: rows of a card at a level (list order), or nullptr.
    const std::vector<Row>* GetDatasByIdLv(int cardId, int level)
        requires requires(const T& t) { t.cardId; t.level; }
    {
        if (!upMade_) {
            upMade_ = true;
            for (const auto& r : *GetDatas())
                if (auto row = TplRowAs<T>(r)) dicUpInfo_[row->cardId][row->level].push_back(row);
        }
        auto c = dicUpInfo_.find(cardId);
        if (c == dicUpInfo_.end()) return nullptr;
        auto l = c->second.find(level);
        return l == c->second.end() ? nullptr : &l->second;
    }
    bool haveCard(int cardId)
        requires requires(const T& t) { t.cardId; t.level; }
    {
        MakeMaxLv();
        return dicCardMaxLv_.count(cardId) != 0;
    }
    int GetCardMaxLv(int cardId)
        requires requires(const T& t) { t.cardId; t.level; }
    {
        MakeMaxLv();
        auto it = dicCardMaxLv_.find(cardId);
        return it == dicCardMaxLv_.end() ? 1 : it->second;
    }

private:
    void MakeMaxLv() {
        if (maxLvMade_) return;
        maxLvMade_ = true;
        for (const auto& r : *GetDatas()) {
            auto row = TplRowAs<T>(r);
            if (!row) continue;
            auto [it, fresh] = dicCardMaxLv_.emplace(row->cardId, 1);
            if (row->level > it->second) it->second = row->level;
        }
    }

    std::map<std::string, Row> systemConfigs_;
    bool upMade_ = false;
    std::map<int, std::map<int, std::vector<Row>>> dicUpInfo_;
    bool maxLvMade_ = false;
    std::map<int, int> dicCardMaxLv_;
};

}  // namespace Velmora
