// Loads arbitrary bytes as an archive holding an object array of small records (nested
// arrays, texts, times, counts), then a string array. Any outcome but a clean load or a
// CArchiveException is a finding.
#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CObArray.h"
#include "platform/core/CObject.h"
#include "platform/core/collections/CStringArray.h"

#include <cstddef>
#include <cstdint>

namespace {

void DeleteAll(CObArray& a)
{
    for (CObject* p : a)
        delete p;
    a.RemoveAll();
}

class CFuzzLeaf : public CObject {
    DECLARE_SERIAL(CFuzzLeaf)
public:
    int32_t m_n = 0;
    std::string m_s;
    COleDateTime m_dt;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_n << m_s << m_dt;
        } else {
            ar >> m_n >> m_s >> m_dt;
            (void)m_dt.Format("%b %d %Y -- %X");
        }
    }
};

class CFuzzNode : public CObject {
    DECLARE_SERIAL(CFuzzNode)
public:
    CObArray m_children;
    CStringArray m_names;
    CTime m_time;
    ~CFuzzNode() override { DeleteAll(m_children); }
    void Serialize(CArchive& ar) override
    {
        m_children.Serialize(ar);
        m_names.Serialize(ar);
        if (ar.IsStoring()) {
            ar << m_time;
        } else {
            ar >> m_time;
            uint32_t bytes = 0;
            ar >> bytes;
            ar.CheckCount(bytes, 1);
            std::string raw(bytes, '\0');
            ar.Read(raw.data(), raw.size());
        }
    }
};

} // namespace

IMPLEMENT_SERIAL(CFuzzLeaf, CObject, 1)
IMPLEMENT_SERIAL(CFuzzNode, CObject, 2)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CArchive ar(data, size);
    CObArray top;
    CStringArray names;
    try {
        top.Serialize(ar);
        names.Serialize(ar);
    } catch (const CArchiveException&) {
    }
    DeleteAll(top);
    return 0;
}
