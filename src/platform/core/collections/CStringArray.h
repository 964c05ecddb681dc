#pragma once
// An ordered array of UTF-8 texts. An index outside the array is never undefined behaviour:
// GetAt gives "", TryGetAt and SetAt tell false, RemoveAt ignores it.
// Serialize writes and reads the archive's string-array form (a count, then each text).
#include <string>
#include <vector>

class CArchive;


class CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }

    const std::string& GetAt(int i) const;
    const std::string& operator[](int i) const { return GetAt(i); }
    bool TryGetAt(int i, std::string& out) const;
    bool IsValidIndex(int i) const { return i >= 0 && static_cast<size_t>(i) < m_data.size(); }
    bool SetAt(int i, const std::string& s);
    void SetAtGrow(int i, const std::string& s);

    int Add(const std::string& s);                              // returns the new index
    void InsertAt(int i, const std::string& s, int count = 1);  // past the end grows with ""
    void RemoveAt(int i, int count = 1);                        // clipped to the array
    void RemoveAll() { m_data.clear(); }
    void SetSize(int n);                                        // new elements are ""
    void Append(const CStringArray& other);
    int Find(const std::string& s) const;                       // exact match; -1 when absent

    const std::vector<std::string>& Items() const { return m_data; }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }
    bool operator==(const CStringArray&) const = default;

    void Serialize(CArchive& ar);  // loading replaces the contents


private:
    std::vector<std::string> m_data;
};
