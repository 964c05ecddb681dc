/*
 * Edits and streams a list of texts, checking indexes before each change and filling gaps with
 * empty texts. Storing and loading use the same order, a count and then the texts, so the two
 * branches of Serialize must change together.
 */
#include "platform/core/collections/CStringArray.h"

#include "platform/core/archive/CArchive.h"

#include <algorithm>

const std::string& CStringArray::GetAt(int i) const
{
    // The function returns a reference, so the fallback must outlive the call; a local string
    // would leave it dangling.
    static const std::string empty;
    return IsValidIndex(i) ? m_data[static_cast<size_t>(i)] : empty;
}

// Unlike GetAt, this tells a stored empty text from a bad index; out is left as it was on failure.
bool CStringArray::TryGetAt(int i, std::string& out) const
{
    if (!IsValidIndex(i))
        return false;
    out = m_data[static_cast<size_t>(i)];
    return true;
}

bool CStringArray::SetAt(int i, const std::string& s)
{
    if (!IsValidIndex(i))
        return false;
    m_data[static_cast<size_t>(i)] = s;
    return true;
}

void CStringArray::SetAtGrow(int i, const std::string& s)
{
    if (i < 0)
        return;
    if (static_cast<size_t>(i) >= m_data.size())
        m_data.resize(static_cast<size_t>(i) + 1);
    m_data[static_cast<size_t>(i)] = s;
}

int CStringArray::Add(const std::string& s)
{
    m_data.push_back(s);
    return GetUpperBound();
}

// Inserting 2 texts at index 5 of an array of 3 first grows it to 5, then puts them at 5 and 6,
// giving 7. An index equal to the size appends.
void CStringArray::InsertAt(int i, const std::string& s, int count)
{
    if (i < 0 || count <= 0)
        return;
    if (static_cast<size_t>(i) > m_data.size())
        m_data.resize(static_cast<size_t>(i));
    m_data.insert(m_data.begin() + i, static_cast<size_t>(count), s);
}

void CStringArray::RemoveAt(int i, int count)
{
    if (!IsValidIndex(i) || count <= 0)
        return;
    // Clips the end to the array: with 4 texts, i = 2 and count = 9, last is min(4, 11) = 4, so
    // texts 2 and 3 go.
    const size_t last = std::min(m_data.size(), static_cast<size_t>(i) + static_cast<size_t>(count));
    m_data.erase(m_data.begin() + i, m_data.begin() + static_cast<std::ptrdiff_t>(last));
}

void CStringArray::SetSize(int n)
{
    m_data.resize(static_cast<size_t>(std::max(n, 0)));
}

void CStringArray::Append(const CStringArray& other)
{
    m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
}

int CStringArray::Find(const std::string& s) const
{
    auto it = std::find(m_data.begin(), m_data.end(), s);
    return it == m_data.end() ? -1 : static_cast<int>(it - m_data.begin());
}

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(m_data.size()));
        for (const std::string& s : m_data)
            ar << s;
        return;
    }
    // Cleared before reading, so if a read raises, the old texts are gone and those read so far
    // remain.
    m_data.clear();
    const uint32_t count = ar.ReadCount();
    ar.CheckCount(count, 1);  // every text has at least its length byte
    m_data.reserve(std::min<uint32_t>(count, 4096));  // a stream of unknown size may still end early
    for (uint32_t i = 0; i < count; ++i)
        m_data.push_back(ar.ReadString());
}
