// An ordered array of pointers that never frees what it points to: the owner (project, album or
// photo) does. Albums, photos and sprites are kept in these.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T>
class CPointerArray {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int Count() const { return GetCount(); }
    bool IsEmpty() const { return m_items.empty(); }
    T* GetAt(int nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }
    T* operator[](int nIndex) const { return GetAt(nIndex); }
    void Add(T* p) { m_items.push_back(p); }
    void InsertAt(int nIndex, T* p) { m_items.insert(m_items.begin() + nIndex, p); }
    void RemoveAtIndex(int nIndex) { m_items.erase(m_items.begin() + nIndex); }
    void RemoveAll() { m_items.clear(); }
    bool IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }

    // The first index holding `p`; -1 for null or absent.
    int IndexOf(const T* p) const
    {
        if (!p)
            return -1;
        const auto found = std::find(m_items.begin(), m_items.end(), p);
        return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
    }
    // Removes the first occurrence; 0 when absent.
    int RemoveAt(const T* p)
    {
        const int nIndex = IndexOf(p);
        if (nIndex < 0)
            return 0;
        RemoveAtIndex(nIndex);
        return 1;
    }

    // Stacking order of sprites: index 0 is the back, the last index the front. Each answers 0 for
    // a pointer that is not in the array.
    int Forward(const T* p) { return MoveBy(p, +1); }
    int Backward(const T* p) { return MoveBy(p, -1); }
    int Front(const T* p) { return MoveTo(p, GetCount() - 1); }
    int Back(const T* p) { return MoveTo(p, 0); }
    int IsFront(const T* p) const { return !m_items.empty() && m_items.back() == p; }
    int IsBack(const T* p) const { return !m_items.empty() && m_items.front() == p; }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    int MoveBy(const T* p, int nStep)
    {
        const int nIndex = IndexOf(p);
        if (nIndex < 0)
            return 0;
        return MoveTo(p, std::clamp(nIndex + nStep, 0, GetCount() - 1));
    }
    int MoveTo(const T* p, int nTarget)
    {
        const int nIndex = IndexOf(p);
        if (nIndex < 0)
            return 0;
        T* item = m_items[static_cast<size_t>(nIndex)];
        m_items.erase(m_items.begin() + nIndex);
        m_items.insert(m_items.begin() + nTarget, item);
        return 1;
    }

    std::vector<T*> m_items;
};
