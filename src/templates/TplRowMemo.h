#pragma once
// Row lookups remembered by the caller for rows asked on every hit or property query.
//
// A registered holder answers an id the same way for as long as it is registered (its id cache keeps
// hits and misses alike), so a remembered answer holds until the registry changes: a kind registered or
// replaced, the registry cleared or the instance reset. TplRegistryGeneration() counts those changes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "templates/TplData.h"
#include "templates/TplTool.h"

namespace Velmora {

// Bumped on every change of the set of registered holders (never on a row lookup).
uint64_t TplRegistryGeneration();

// TplTool::FindTpl<T>(kind, id), remembered per id until the registry changes.
template <class T>
class TplRowMemo {
public:
    explicit TplRowMemo(eTplType kind) : kind_(kind) {}

    std::shared_ptr<const T> Find(int id) {
        const uint64_t generation = TplRegistryGeneration();
        // Ids come from records too: a bounded table, asked again after a clear.
        if (generation != generation_ || rows_.size() >= kMaxRows) {
            rows_.clear();
            generation_ = generation;
        }
        auto it = rows_.find(id);
        if (it == rows_.end()) it = rows_.emplace(id, TplTool::FindTpl<T>(kind_, id)).first;
        return it->second;
    }

private:
    static constexpr size_t kMaxRows = 4096;
    eTplType kind_;
    uint64_t generation_ = 0;  // the counter starts at 1, so the first lookup always asks the registry
    std::unordered_map<int, std::shared_ptr<const T>> rows_;
};

}  // namespace Velmora
