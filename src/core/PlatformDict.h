#pragma once
// A hash dictionary that enumerates like the platform's: in insertion order,
// except that an insertion after a Remove reuses the freed slot (the most
// recently freed first), so the new entry appears where the removed one was.
// Only code whose results depend on that order uses it.
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Velmora {

template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class PlatformDict {
public:
    using value_type = std::pair<const K, V>;

private:
    struct Slot {
        std::optional<value_type> entry;
        int nextFree = -1;
    };

    template <bool Const>
    class Iter {
        using Vec = std::conditional_t<Const, const std::vector<Slot>, std::vector<Slot>>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PlatformDict::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iter() = default;
        Iter(Vec* slots, std::size_t i) : slots_(slots), i_(i) { Skip(); }
        operator Iter<true>() const { return Iter<true>(slots_, i_); }

        reference operator*() const { return *(*slots_)[i_].entry; }
        pointer operator->() const { return &*(*slots_)[i_].entry; }
        Iter& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        Iter operator++(int) {
            Iter t = *this;
            ++*this;
            return t;
        }
        bool operator==(const Iter& o) const { return i_ == o.i_; }

    private:
        void Skip() {
            while (slots_ && i_ < slots_->size() && !(*slots_)[i_].entry) ++i_;
        }
        Vec* slots_ = nullptr;
        std::size_t i_ = 0;
    };

public:
    using key_type = K;
    using mapped_type = V;
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    PlatformDict() = default;
    PlatformDict(std::initializer_list<std::pair<K, V>> items) {
        for (auto& kv : items) Add(kv.first, kv.second);
    }
    PlatformDict(const PlatformDict&) = default;
    PlatformDict(PlatformDict&&) noexcept = default;
    PlatformDict& operator=(const PlatformDict& other) {
        PlatformDict copy(other);
        Swap(copy);
        return *this;
    }
    PlatformDict& operator=(PlatformDict&& other) noexcept {
        Swap(other);
        return *this;
    }
    void Swap(PlatformDict& other) noexcept {
        slots_.swap(other.slots_);
        index_.swap(other.index_);
        std::swap(indexed_, other.indexed_);
        std::swap(freeList_, other.freeList_);
        std::swap(count_, other.count_);
    }
    // Becomes a copy of other (same entries in the same order) in this table's own storage.
    void CopyFrom(const PlatformDict& other) {
        if (this == &other) return;
        slots_.clear();
        slots_.reserve(other.slots_.size());
        for (const Slot& slot : other.slots_) slots_.push_back(slot);
        if (other.indexed_)
            index_ = other.index_;
        else
            index_.clear();
        indexed_ = other.indexed_;
        freeList_ = other.freeList_;
        count_ = other.count_;
    }

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    // Adding a key that is already present is an error, as on the platform.
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) throw std::invalid_argument("PlatformDict: duplicate key");
    }
    bool TryAdd(const K& key, V value) {
        if (SlotOf(key) >= 0) return false;
        Insert(key, std::move(value));
        return true;
    }
    // Insert or assign; an existing key keeps its place.
    void Set(const K& key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        Insert(key, std::move(value));
    }
    // Reference to the value, inserting a default one when missing.
    // The standard map's spelling of Set, for generic code.
    void insert_or_assign(const K& key, V value) { Set(key, std::move(value)); }
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        return Insert(key, V{});
    }
    // The value; a missing key is an error, as on the platform.
    V& At(const K& key) {
        if (V* found = Find(key)) return *found;
        throw std::out_of_range("PlatformDict: key not found");
    }
    const V& At(const K& key) const { return const_cast<PlatformDict*>(this)->At(key); }

    V* Find(const K& key) {
        const int slot = SlotOf(key);
        return slot < 0 ? nullptr : &slots_[slot].entry->second;
    }
    const V* Find(const K& key) const { return const_cast<PlatformDict*>(this)->Find(key); }
    bool TryGetValue(const K& key, V& out) const {
        const V* found = Find(key);
        if (!found) return false;
        out = *found;
        return true;
    }
    bool ContainsKey(const K& key) const { return SlotOf(key) >= 0; }
    bool ContainsValue(const V& value) const {
        for (const auto& kv : *this)
            if (kv.second == value) return true;
        return false;
    }

    bool Remove(const K& key) {
        const int slot = SlotOf(key);
        if (slot < 0) return false;
        if (indexed_) index_.erase(key);
        slots_[slot].entry.reset();
        slots_[slot].nextFree = freeList_;
        freeList_ = slot;
        --count_;
        return true;
    }
    void Clear() {
        slots_.clear();
        index_.clear();
        indexed_ = false;
        freeList_ = -1;
        count_ = 0;
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(count_);
        for (const auto& kv : *this) out.push_back(kv.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(count_);
        for (const auto& kv : *this) out.push_back(kv.second);
        return out;
    }

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

private:
    V& Insert(const K& key, V value) {
        int slot;
        if (freeList_ >= 0) {
            slot = freeList_;
            freeList_ = slots_[slot].nextFree;
            slots_[slot].nextFree = -1;
        } else {
            slot = static_cast<int>(slots_.size());
            // Most tables stay small: one allocation for the first few entries instead of one per doubling.
            if (slots_.capacity() == 0) slots_.reserve(4);
            slots_.emplace_back();
        }
        slots_[slot].entry.emplace(key, std::move(value));
        if (indexed_) {
            index_.emplace(key, slot);
        } else if (slots_.size() > kLinearSlots) {
            for (std::size_t i = 0; i < slots_.size(); ++i)
                if (slots_[i].entry) index_.emplace(slots_[i].entry->first, static_cast<int>(i));
            indexed_ = true;
        }
        ++count_;
        return slots_[slot].entry->second;
    }

    // Small tables are searched slot by slot; the hash index is built once they grow past this.
    static constexpr std::size_t kLinearSlots = 16;
    int SlotOf(const K& key) const {
        if (indexed_) {
            auto it = index_.find(key);
            return it == index_.end() ? -1 : it->second;
        }
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].entry && Eq{}(slots_[i].entry->first, key)) return static_cast<int>(i);
        return -1;
    }

    std::vector<Slot> slots_;
    std::unordered_map<K, int, Hash, Eq> index_;
    bool indexed_ = false;
    int freeList_ = -1;
    std::size_t count_ = 0;
};

}  // namespace Velmora
