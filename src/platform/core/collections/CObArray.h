#pragma once
// An ordered array of CObject pointers. It does not own them: whoever fills it deletes the
// objects. An index outside the array reads as null and is ignored by SetAt and RemoveAt.
#include <cstddef>
#include <vector>

class CArchive;
class CObject;
struct CRuntimeClass;

class CObArray {
public:
    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }

    CObject* GetAt(int i) const { return InRange(i) ? m_data[static_cast<size_t>(i)] : nullptr; }
    CObject* operator[](int i) const { return GetAt(i); }
    bool SetAt(int i, CObject* p);
    void SetAtGrow(int i, CObject* p);

    int Add(CObject* p);                                    // returns the new index
    void InsertAt(int i, CObject* p, int count = 1);        // past the end grows with nulls
    void RemoveAt(int i, int count = 1);                    // clipped to the array
    void RemoveAll() { m_data.clear(); }
    void SetSize(int n);                                    // new entries are null
    int Find(const CObject* p) const;                       // -1 when absent

    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

    // Loading replaces the contents (the old pointers are not deleted) and adds each object
    // as it is read, so after an exception the array holds what was read, for its owner to
    // delete. With elementClass, an entry of any other class raises badClass.
    void Serialize(CArchive& ar, const CRuntimeClass* elementClass = nullptr);


private:
    bool InRange(int i) const { return i >= 0 && static_cast<size_t>(i) < m_data.size(); }
    std::vector<CObject*> m_data;
};
