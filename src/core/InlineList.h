#pragma once
// A short list kept in the owner itself: the first N values cost no allocation, more spill to the heap.
// Built from and compared with a std::vector, so hooks and checks written with vectors keep working.
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace Velmora {

template <class T, size_t N>
class InlineList {
public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;
    InlineList(const std::vector<T>& v) { assign(v.begin(), v.end()); }  // NOLINT: vectors convert
    InlineList(const InlineList& o) { assign(o.begin(), o.end()); }
    InlineList& operator=(const InlineList& o) {
        if (this != &o) assign(o.begin(), o.end());
        return *this;
    }

    template <class It>
    void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }
    void push_back(const T& v) {
        if (!spilled_ && count_ < N) {
            own_[count_++] = v;
            return;
        }
        if (!spilled_) {
            more_.assign(own_.begin(), own_.begin() + static_cast<std::ptrdiff_t>(count_));
            spilled_ = true;
        }
        more_.push_back(v);
        ++count_;
    }
    void clear() {
        count_ = 0;
        spilled_ = false;
        more_.clear();
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T* begin() { return spilled_ ? more_.data() : own_.data(); }
    T* end() { return begin() + count_; }
    const T* begin() const { return spilled_ ? more_.data() : own_.data(); }
    const T* end() const { return begin() + count_; }
    T& operator[](size_t i) { return begin()[i]; }
    const T& operator[](size_t i) const { return begin()[i]; }

    friend bool operator==(const InlineList& a, const InlineList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const InlineList& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<T, N> own_{};
    size_t count_ = 0;
    bool spilled_ = false;
    std::vector<T> more_;
};

}  // namespace Velmora
