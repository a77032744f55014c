#pragma once
// Registration of row classes with the loader. Include only in the .cpp files that register tables.
#include <functional>
#include <map>
#include <memory>

#include "core/JsonRecord.h"
#include "templates/TplListCtr.h"

namespace Velmora {

class TplRowFactory {
public:
    using Maker = std::function<std::shared_ptr<TplListBase>()>;

    // Registers T as the row class of a kind (the last registration of a kind wins).
    template <class T>
    void Register(eTplType kind) {
        static_assert(std::is_base_of_v<TplData, T>, "row classes derive from TplData");
        makers_[kind] = [] { return std::make_shared<TplListCtr<T>>(&ParseRows<T>, T::Fields().Name()); };
    }

    // Copies another factory's registration of a kind (tests load a few tables this way).
    bool Take(const TplRowFactory& from, eTplType kind) {
        const Maker* m = from.Find(kind);
        if (m) makers_[kind] = *m;
        return m != nullptr;
    }

    const Maker* Find(eTplType kind) const {
        auto it = makers_.find(kind);
        return it == makers_.end() ? nullptr : &it->second;
    }
    size_t Count() const { return makers_.size(); }

    // The factory filled by the three registration functions, built once.
    static const TplRowFactory& Default();

private:
    template <class T>
    static bool ParseRows(std::string_view text, std::string_view what, TplDataList& out) {
        return Json::ReadRecordArray<T>(text, what, [&out](std::shared_ptr<T> row) { out.push_back(std::move(row)); });
    }
    std::map<eTplType, Maker> makers_;
};

}  // namespace Velmora
