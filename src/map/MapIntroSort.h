/*
 * Sorts a vector in place: quicksort splits long ranges, insertion sort finishes ranges of up to
 * 16 elements, and heap sort takes over a range once its depth budget is spent. MapIntroSort sets
 * the bounds and the budget, then IntroSort drives the other steps on inclusive index ranges.
 * Equal elements may change their order, so the exact sequence of comparisons and swaps is part of
 * the result. The comparison must be strict, because the partition scans rely on it to stop.
 */
#pragma once
// Implementation of MapIntroSort (included by MapGenTool.h).
#include <utility>
#include <vector>

namespace Velmora {
namespace Detail {

template <class T, class Less>
struct MapIntroSorter {
    std::vector<T>& k;
    Less less;

    void SwapIfGreater(int a, int b) {
        if (a != b && less(k[b], k[a])) std::swap(k[a], k[b]);
    }
    void InsertionSort(int lo, int hi) {
        for (int i = lo; i < hi; ++i) {
            int j = i;
            T t = k[i + 1];
            while (j >= lo && less(t, k[j])) {
                k[j + 1] = k[j];
                --j;
            }
            k[j + 1] = t;
        }
    }
    // Heap nodes are numbered from 1 within the range: node i sits at k[lo + i - 1] and its
    // children are 2i and 2i + 1.
    void DownHeap(int i, int n, int lo) {
        T d = k[lo + i - 1];
        while (i <= n / 2) {
            int child = 2 * i;
            if (child < n && less(k[lo + child - 1], k[lo + child])) ++child;
            if (!less(d, k[lo + child - 1])) break;
            k[lo + i - 1] = k[lo + child - 1];
            i = child;
        }
        k[lo + i - 1] = d;
    }
    void HeapSort(int lo, int hi) {
        const int n = hi - lo + 1;
        for (int i = n / 2; i >= 1; --i) DownHeap(i, n, lo);
        for (int i = n; i > 1; --i) {
            std::swap(k[lo], k[lo + i - 1]);
            DownHeap(1, i - 1, lo);
        }
    }
    int PickPivotAndPartition(int lo, int hi) {
        const int mid = lo + (hi - lo) / 2;
        SwapIfGreater(lo, mid);
        SwapIfGreater(lo, hi);
        SwapIfGreater(mid, hi);
        T pivot = k[mid];
        // The pivot waits at hi - 1, where it stops the left scan; k[lo], not greater than the
        // pivot, stops the right one. Neither scan needs a bounds check.
        std::swap(k[mid], k[hi - 1]);
        int left = lo, right = hi - 1;
        while (left < right) {
            while (less(k[++left], pivot)) {
            }
            while (less(pivot, k[--right])) {
            }
            if (left >= right) break;
            std::swap(k[left], k[right]);
        }
        std::swap(k[left], k[hi - 1]);
        return left;
    }
    void IntroSort(int lo, int hi, int depthLimit) {
        while (hi > lo) {
            const int size = hi - lo + 1;
            if (size <= 16) {
                if (size == 2) {
                    SwapIfGreater(lo, hi);
                } else if (size == 3) {
                    SwapIfGreater(lo, hi - 1);
                    SwapIfGreater(lo, hi);
                    SwapIfGreater(hi - 1, hi);
                } else {
                    InsertionSort(lo, hi);
                }
                return;
            }
            if (depthLimit == 0) {
                HeapSort(lo, hi);
                return;
            }
            --depthLimit;
            const int p = PickPivotAndPartition(lo, hi);
            // Only the right part recurses; the loop goes on with the left.
            IntroSort(p + 1, hi, depthLimit);
            hi = p - 1;
        }
    }
};

inline int MapFloorLog2(int n) {
    int r = 0;
    while (n >= 2) {
        ++r;
        n /= 2;
    }
    return r;
}

}  // namespace Detail

template <class T, class Less>
void MapIntroSort(std::vector<T>& v, Less less) {
    if (v.size() < 2) return;
    Detail::MapIntroSorter<T, Less> s{v, less};
    // The budget follows capacity, not size: capacity 40 gives 2 x 5 = 10 levels.
    const int capacity = static_cast<int>(v.capacity());
    s.IntroSort(0, static_cast<int>(v.size()) - 1, 2 * Detail::MapFloorLog2(capacity));
}

}  // namespace Velmora
