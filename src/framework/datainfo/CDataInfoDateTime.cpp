/*
 * Turns day-number cells into date text and back, leaving double and int access to the shared
 * number logic. Float and short reads report no value and leave the output argument untouched, so
 * callers must test the result.
 */
#include "framework/datainfo/CDataInfoDateTime.h"

#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/TextUtil.h"

CDataInfoDateTime::CDataInfoDateTime() : CDataInfoNumeric(kTypeDateTime, "", kMissingDate) {}

int CDataInfoDateTime::GetCellText(std::string& out, int i, int j) const {
    const double* v = Value(i, j);
    if (!v) {
        out.clear();
        return 0;
    }
    const COleDateTime date(*v);
    out = m_strFormat.empty() ? date.Format() : date.Format(m_strFormat.c_str());
    return 1;
}

int CDataInfoDateTime::GetFloat(float&, int, int) const { return 0; }

int CDataInfoDateTime::GetShort(int16_t&, int, int) const { return 0; }

void CDataInfoDateTime::SetCellText(const std::string& text, int i, int j) {
    // SetMissing only reaches cells in range, so the cell is ensured first; blank or unparsable
    // text then clears it.
    if (!EnsureCell(i, j)) return;
    const std::string t = text::Trim(text);
    COleDateTime date;
    if (!t.empty() && date.ParseDateTime(t) && date.GetStatus() == COleDateTime::valid)
        Store(date.GetValue(), i, j);
    else
        SetMissing(i, j);
}
