/*
 * Edits and streams a list of object pointers, checking indexes before each change and filling
 * gaps with null. Pointers that are overwritten or removed are not deleted, so the owner must deal
 * with them first.
 */
#include "platform/core/collections/CObArray.h"

#include "platform/core/archive/CArchive.h"

#include <algorithm>

bool CObArray::SetAt(int i, CObject* p)
{
    if (!InRange(i))
        return false;
    m_data[static_cast<size_t>(i)] = p;
    return true;
}

// Setting index 5 in an array of 3 grows it to 6, with nulls at 3 and 4; a negative index is
// ignored.
void CObArray::SetAtGrow(int i, CObject* p)
{
    if (i < 0)
        return;
    if (static_cast<size_t>(i) >= m_data.size())
        m_data.resize(static_cast<size_t>(i) + 1, nullptr);
    m_data[static_cast<size_t>(i)] = p;
}

int CObArray::Add(CObject* p)
{
    m_data.push_back(p);
    return GetUpperBound();
}

void CObArray::InsertAt(int i, CObject* p, int count)
{
    if (i < 0 || count <= 0)
        return;
    if (static_cast<size_t>(i) > m_data.size())
        m_data.resize(static_cast<size_t>(i), nullptr);
    m_data.insert(m_data.begin() + i, static_cast<size_t>(count), p);
}

void CObArray::RemoveAt(int i, int count)
{
    if (!InRange(i) || count <= 0)
        return;
    // The sum is made in size_t so a huge count cannot overflow int. With 5 entries, i = 3 and
    // count = 10, last is min(5, 13) = 5, and entries 3 and 4 go.
    const size_t last = std::min(m_data.size(), static_cast<size_t>(i) + static_cast<size_t>(count));
    m_data.erase(m_data.begin() + i, m_data.begin() + static_cast<std::ptrdiff_t>(last));
}

void CObArray::SetSize(int n)
{
    // A negative size counts as 0 and empties the array.
    m_data.resize(static_cast<size_t>(std::max(n, 0)), nullptr);
}

int CObArray::Find(const CObject* p) const
{
    auto it = std::find(m_data.begin(), m_data.end(), p);
    return it == m_data.end() ? -1 : static_cast<int>(it - m_data.begin());
}

void CObArray::Serialize(CArchive& ar, const CRuntimeClass* elementClass)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_data.size()));
        for (const CObject* p : m_data)
            ar.WriteObject(p);
        return;
    }
    m_data.clear();
    const uint32_t count = ar.ReadCount();
    ar.CheckCount(count, sizeof(uint16_t));  // every entry has at least a tag
    // The cap limits only this first allocation; push_back grows past 4096 as objects really
    // arrive.
    m_data.reserve(std::min<uint32_t>(count, 4096));  // a stream of unknown size may still end early
    for (uint32_t i = 0; i < count; ++i)
        m_data.push_back(ar.ReadObject(elementClass));
}
