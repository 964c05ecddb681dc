#pragma once
// The children a counterweight record owns (auxiliary weights of a master weight, master
// weights of a crank, cranks of a configuration): an ordered array of T that deletes them
// with itself, copies deep (a null entry stays null) and streams as the archive's object
// array of T. T is a serializable CObject with a name (m_strName).
#include "platform/core/CArchive.h"
#include "platform/core/CObArray.h"
#include "platform/core/CStringArray.h"

#include <string>

template <class T>
class COwnedArray {
public:
    COwnedArray() = default;
    COwnedArray(const COwnedArray& other) { *this = other; }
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
    bool IsEmpty() const { return m_items.IsEmpty(); }
    T* GetAt(int i) const { return static_cast<T*>(m_items.GetAt(i)); }

    // Takes ownership of item and returns it.
    T* Add(T* item)
    {
        m_items.Add(item);
        return item;
    }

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
            delete p;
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
