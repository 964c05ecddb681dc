#pragma once
// An ordered array of T that owns its entries: they are deleted with it or when taken out by
// DeleteAt, and handed back to a caller only by TakeAt. It copies deep (a null entry stays
// null; only for a T that can be copied) and streams as the archive's object array of T. T is
// a serializable CObject; FindByName and GetNames need a name (m_strName). Used for the
// tests of a data set, the sets of a test, the channels of a set and the children of the
// counterweight records.
#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CObArray.h"
#include "platform/core/collections/CStringArray.h"

#include <memory>
#include <string>
#include <utility>

template <class T>
class COwnedArray {
public:
    COwnedArray() = default;
    COwnedArray(const COwnedArray& other) { *this = other; }
    COwnedArray(COwnedArray&& other) noexcept { std::swap(m_items, other.m_items); }
    COwnedArray& operator=(COwnedArray&& other) noexcept
    {
        if (this != &other) {
            DeleteAll();
            std::swap(m_items, other.m_items);
        }
        return *this;
    }
    COwnedArray& operator=(const COwnedArray& other)
    {
        if (this == &other)
            return *this;
        DeleteAll();
        for (CObject* p : other.m_items)
            m_items.Add(p ? new T(*static_cast<const T*>(p)) : nullptr);
        return *this;
    }
    ~COwnedArray() { DeleteAll(); }

    int GetSize() const { return m_items.GetSize(); }
    int GetUpperBound() const { return m_items.GetUpperBound(); }
    bool IsEmpty() const { return m_items.IsEmpty(); }
    // Null outside the array.
    T* GetAt(int i) const { return static_cast<T*>(m_items.GetAt(i)); }
    T* operator[](int i) const { return GetAt(i); }
    int Find(const T* item) const { return m_items.Find(item); }  // -1 when absent

    // Takes ownership of item and returns it.
    T* Add(T* item)
    {
        m_items.Add(item);
        return item;
    }
    T* Add(std::unique_ptr<T> item) { return Add(item.release()); }

    // Takes the entry out and deletes it; nothing outside the array.
    void DeleteAt(int i)
    {
        TakeAt(i).reset();
    }
    // Takes the entry out and hands it to the caller; null outside the array.
    [[nodiscard]] std::unique_ptr<T> TakeAt(int i)
    {
        std::unique_ptr<T> item(GetAt(i));
        m_items.RemoveAt(i);
        return item;
    }

    // The entries as T*, in order.
    class const_iterator {
    public:
        using Base = decltype(std::declval<const CObArray&>().begin());
        explicit const_iterator(Base it) : m_it(it) {}
        T* operator*() const { return static_cast<T*>(*m_it); }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_it != other.m_it; }
        bool operator==(const const_iterator& other) const { return m_it == other.m_it; }

    private:
        Base m_it;
    };
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    // The item at i; when the array is shorter or the entry is null, make() fills the gap
    // (appending as many as needed) and the new item is returned.
    template <class Make>
    T* EnsureAt(int i, Make make)
    {
        while (m_items.GetSize() <= i)
            m_items.Add(make());
        if (!m_items.GetAt(i))
            m_items.SetAt(i, make());
        return GetAt(i);
    }

    T* FindByName(const std::string& name) const  // first with the name, or null
    {
        for (CObject* p : m_items) {
            auto* item = static_cast<T*>(p);
            if (item && item->m_strName == name)
                return item;
        }
        return nullptr;
    }

    // Empties names; false when there are no items, else true with every name (a null entry
    // gives an empty one).
    bool GetNames(CStringArray& names) const
    {
        names.RemoveAll();
        if (m_items.IsEmpty())
            return false;
        for (CObject* p : m_items)
            names.Add(p ? static_cast<T*>(p)->m_strName : std::string());
        return true;
    }

    void DeleteAll()
    {
        for (CObject* p : m_items)
            delete static_cast<T*>(p);
        m_items.RemoveAll();
    }

    // Loading replaces the items, adding each as it is read, so after a damaged file the
    // array still holds what was read and its destructor deletes it.
    void Serialize(CArchive& ar)
    {
        if (!ar.IsStoring())
            DeleteAll();
        m_items.Serialize(ar, T::ThisClass());
    }

private:
    CObArray m_items;
};
