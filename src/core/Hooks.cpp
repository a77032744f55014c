/*
 * Collects hook registrations made during static initialisation and answers two questions from
 * them: which hooks exist and whether each is at its default, and how to put them back. Struct
 * members, their owners and single slots go into three separate stores. All() joins members to
 * owners by name and adds the slots, and ResetAll() runs the stored reset callbacks.
 */
#include "core/Hooks.h"

#include <algorithm>
#include <map>

namespace Velmora::Hooks {

namespace {

struct Member {
    std::string_view owner, member, provider;
    Detail::MemberCheck check;
};
struct SlotInfo {
    std::string_view owner;
    // Owned copies, because Static passes a name joined in a temporary string; owner stays a view,
    // so its characters must outlive the registry.
    std::string name, provider;
    std::function<bool()> atDefault;
    std::function<void()> reset;
};

// Filled during static initialisation, from every translation unit that declares hooks.
std::vector<Member>& Members() {
    // Built on first call, so a registration from another translation unit works whatever the
    // order of static initialisation.
    static std::vector<Member> v;
    return v;
}
std::map<std::string_view, Detail::OwnerInfo>& Owners() {
    static std::map<std::string_view, Detail::OwnerInfo> m;
    return m;
}
std::vector<SlotInfo>& Slots() {
    static std::vector<SlotInfo> v;
    return v;
}

}  // namespace

namespace Detail {

MemberReg::MemberReg(std::string_view owner, std::string_view member, std::string_view provider, MemberCheck check) {
    Members().push_back({owner, member, provider, check});
}

void RegisterOwner(OwnerInfo info) {
    const std::string_view key = info.owner;
    Owners().insert_or_assign(key, std::move(info));
}

void RegisterSlot(std::string_view owner, std::string_view name, std::string_view provider,
                  std::function<bool()> atDefault, std::function<void()> reset) {
    Slots().push_back({owner, std::string(name), std::string(provider), std::move(atDefault), std::move(reset)});
}

}  // namespace Detail

std::vector<Info> All() {
    std::vector<Info> out;
    std::map<std::string, bool> seen;
    for (const Member& m : Members()) {
        std::string name = std::string(m.owner) + "." + std::string(m.member);
        // A header's registration runs once per program, but guard against a name declared twice.
        if (!seen.emplace(name, true).second) continue;
        // Joined here and not at registration, since a member may register before its owner does.
        auto owner = Owners().find(m.owner);
        if (owner == Owners().end()) {
            // A struct whose defaults nobody registered cannot be told from its providers.
            out.push_back({name + " (its struct has no Hooks::Owner)", std::string(m.provider), "", false, [] { return true; }});
            continue;
        }
        const Detail::OwnerInfo& o = owner->second;
        // With owner folder "map", provider "self" is listed as "map" and built in, while "core"
        // stays "core".
        const bool builtIn = m.provider == "self";
        out.push_back({std::move(name), std::string(builtIn ? o.folder : m.provider), std::string(o.folder), builtIn,
                       [live = o.live, fresh = o.fresh, check = m.check] {
                           // Holds the newly built defaults alive until check has compared them
                           // with the live instance.
                           auto defaults = fresh();
                           return check(live(), defaults.get());
                       }});
    }
    for (const SlotInfo& s : Slots()) {
        if (!seen.emplace(s.name, true).second) continue;
        out.push_back({s.name, s.provider, std::string(s.owner), false, s.atDefault});
    }
    std::sort(out.begin(), out.end(), [](const Info& a, const Info& b) { return a.name < b.name; });
    return out;
}

void ResetAll() {
    for (auto& [name, owner] : Owners())
        if (owner.reset) owner.reset();
    // Slots go last, so their reset prevails where an owner's reset touches the same hook.
    for (const SlotInfo& s : Slots())
        if (s.reset) s.reset();
}

}  // namespace Velmora::Hooks
