#pragma once
// One data-set or shot-trace file as the data-set dialogs list it: where it is, what its name
// says (kind and numbers), and what the scan read from its header (content signature,
// description, time and the build that wrote it).
//
// Two threads share a record: the scan worker fills the header fields once and then sets the
// read flag (a release store); the user-interface thread reads those fields only after it has
// seen the flag set (an acquire load). Path, name, kind and numbers are set before any scan.
#include "platform/core/CObject.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/datetime/CTime.h"

#include <atomic>
#include <cstdint>
#include <string>

class CFileAttrib : public CObject {
    DECLARE_DYNAMIC(CFileAttrib)

public:
    // The placeholder signature of a file not read yet.
    static constexpr char kUnreadSignature[] = "--------";

    CFileAttrib();  // time 1980-01-01 01:01:01 local; the rest is set by the array

    // 1980-01-01 01:01:01 local time: the time of a record that has none.
    static CTime DefaultTime();

    bool IsRead() const { return m_bRead.load(std::memory_order_acquire) != 0; }
    void SetRead(bool read) { m_bRead.store(read ? 1 : 0, std::memory_order_release); }

    std::string m_strPath;
    std::string m_strFileName;
    int32_t m_nNumber = -1;
    int32_t m_nDataSetNumber = -1;
    std::string m_strSignature;
    int32_t m_nKind = -1;
    std::string m_strDescription;
    CTime m_Time;
    int32_t m_bToRead = 0;
    COleDateTime m_BuildStamp;

private:
    std::atomic<int32_t> m_bRead{0};
};
