#pragma once
// Row lookups remembered by the caller for rows asked on every hit or property query.
//
// A registered holder answers an id the same way for as long as it is registered (its id cache keeps
// hits and misses alike), so a remembered answer holds until the registry changes: a kind registered or
// replaced, the registry cleared or the instance reset. TplRegistryGeneration() counts those changes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "templates/TplData.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace TplDetail {
// Bumped on every change of the set of registered holders (never on a row lookup); starts at 1.
extern uint64_t registryGeneration;
}  // namespace TplDetail

// Read inline: callers ask it on every hit, and a call cost more than the compare it feeds.
inline uint64_t TplRegistryGeneration() { return TplDetail::registryGeneration; }

// TplTool::FindTpl<T>(kind, id), remembered per id until the registry changes. Usual ids (0..1023) are
// answered from a flat table by id, others through a bounded map.
template <class T>
class TplRowMemo {
public:
    // Constant: a memo at namespace scope is made before any code runs and needs no first-use guard.
    explicit constexpr TplRowMemo(eTplType kind) : kind_(kind) {}

    std::shared_ptr<const T> Find(int id) { return Row(id); }
    // The same row without a count of its own: valid until the registry changes.
    const T* FindPtr(int id) { return Row(id).get(); }
    // True where a usual id was asked in this registry generation and has no row: the common answer of an
    // ask made on most hits, told by one bit.
    bool KnownWithoutRow(int id) const {
        return static_cast<unsigned>(id) < static_cast<unsigned>(kFlatIds) &&
               generation_ == TplRegistryGeneration() &&
               ((withoutRow_[static_cast<size_t>(id) >> 6] >> (id & 63)) & 1u) != 0;
    }

private:
    static constexpr size_t kMaxRows = 4096;
    static constexpr int kFlatIds = 1024;
    struct Slot {
        bool known = false;
        std::shared_ptr<const T> row;
    };

    // Inline for a usual id already asked in this generation, which is nearly every ask.
    const std::shared_ptr<const T>& Row(int id) {
        if (id >= 0 && id < kFlatIds && !flat_.empty() && generation_ == TplRegistryGeneration()) {
            const Slot& slot = flat_[static_cast<size_t>(id)];
            if (slot.known) return slot.row;
        }
        return Ask(id);
    }
    [[gnu::noinline]] const std::shared_ptr<const T>& Ask(int id) {
        const uint64_t generation = TplRegistryGeneration();
        if (generation != generation_) {
            flat_.clear();
            if (rows_) rows_->clear();
            for (uint64_t& w : withoutRow_) w = 0;
            generation_ = generation;
        }
        if (id >= 0 && id < kFlatIds) {
            if (flat_.empty()) flat_.resize(static_cast<size_t>(kFlatIds));
            Slot& slot = flat_[static_cast<size_t>(id)];
            if (!slot.known) {
                slot.row = TplTool::FindTpl<T>(kind_, id);
                slot.known = true;
                if (!slot.row) withoutRow_[static_cast<size_t>(id) >> 6] |= uint64_t{1} << (id & 63);
            }
            return slot.row;
        }
        // Ids come from records too: a bounded table, asked again after a clear.
        auto& rows = rows_ ? *rows_ : rows_.emplace();
        if (rows.size() >= kMaxRows) rows.clear();
        auto it = rows.find(id);
        if (it == rows.end()) it = rows.emplace(id, TplTool::FindTpl<T>(kind_, id)).first;
        return it->second;
    }

    eTplType kind_;
    uint64_t generation_ = 0;  // the counter starts at 1, so the first lookup always asks the registry
    std::vector<Slot> flat_;
    uint64_t withoutRow_[kFlatIds / 64] = {};  // the usual ids of flat_ known to have no row
    std::optional<std::unordered_map<int, std::shared_ptr<const T>>> rows_;  // made on the first unusual id
};

}  // namespace Velmora
