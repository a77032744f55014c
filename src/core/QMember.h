#pragma once
// Members of a record that template data may name: each record type lists the
// names it allows, and only those can be read or called by name. A name that
// is not listed gives nothing, so data can never reach any other member.
//
//   MemberTable<MapEventModel>::Get()
//       .Property("Num", &MapEventModel::Num)
//       .Field("count", &MapEventModel::count)
//       .Method("AddGold", [](MapEventModel& m, const std::vector<std::any>& args) -> std::any { ... });
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

template <class T>
class MemberTable {
public:
    using Getter = std::function<std::any(const T&)>;
    using Method = std::function<std::any(T&, const std::vector<std::any>&)>;

    static MemberTable& Get() {
        static MemberTable table;
        return table;
    }

    MemberTable& Property(std::string name, Getter get) {
        properties_[std::move(name)] = std::move(get);
        return *this;
    }
    template <class M>
    MemberTable& Property(std::string name, M T::*member) {
        return Property(std::move(name), [member](const T& r) -> std::any { return r.*member; });
    }
    MemberTable& Field(std::string name, Getter get) {
        fields_[std::move(name)] = std::move(get);
        return *this;
    }
    template <class M>
    MemberTable& Field(std::string name, M T::*member) {
        return Field(std::move(name), [member](const T& r) -> std::any { return r.*member; });
    }
    MemberTable& AddMethod(std::string name, Method fn) {
        methods_[std::move(name)] = std::move(fn);
        return *this;
    }

    const Getter* FindProperty(std::string_view name) const { return Find(properties_, name); }
    const Getter* FindField(std::string_view name) const { return Find(fields_, name); }
    const Method* FindMethod(std::string_view name) const { return Find(methods_, name); }

private:
    template <class Map>
    static const typename Map::mapped_type* Find(const Map& map, std::string_view name) {
        auto it = map.find(name);
        return it == map.end() ? nullptr : &it->second;
    }
    std::map<std::string, Getter, std::less<>> properties_;
    std::map<std::string, Getter, std::less<>> fields_;
    std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace Velmora
