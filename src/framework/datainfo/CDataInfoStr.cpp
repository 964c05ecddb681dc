/*
 * Keeps one string behind the text cell interface, reached through m_pStr. Cell (0, 0) exists from
 * construction on; CopySettings drops the pointer, and reads and writes then find no cell until
 * Bind sets it again.
 */
#include "framework/datainfo/CDataInfoStr.h"

#include "platform/core/TextUtil.h"

CDataInfoStr::CDataInfoStr() : CDataInfoTextCells(kTypeStr, 0), m_pStr(&m_strOwn) {}

int CDataInfoStr::Bind(void* p, int, int) {
    m_bGrowable = 0;
    m_nRows = m_nCols = 1;
    m_nMaxRows = m_nMaxCols = 1;
    if (p) {
        m_bOwnsStorage = 0;
        m_pStr = static_cast<std::string*>(p);
    } else {
        m_bOwnsStorage = 1;
        // Only the own string is emptied; a caller's string keeps its text as the cell's first
        // value.
        m_strOwn.clear();
        m_pStr = &m_strOwn;
    }
    return 1;
}

int CDataInfoStr::GetCount(int) const { return 1; }

void CDataInfoStr::CopySettings(const CDataInfo& other) {
    if (&other == this) return;
    CDataInfoTextCells::CopySettings(other);
    m_pStr = nullptr;   // no cell until the next binding
}

int CDataInfoStr::IsInRange(int i, int j) const { return i == 0 && j == 0 && m_pStr != nullptr; }

// A single cell has nowhere to move to.
void CDataInfoStr::MoveCell(int, int, int, int) {}

void CDataInfoStr::PutText(std::string text, int i, int j) {
    if (IsInRange(i, j)) *m_pStr = std::move(text);
}

// Parses whole-number text directly, so "1e3" gives 1 here, where the shared text version goes
// through a double and gives 1000.
int CDataInfoStr::GetInt(int32_t& out, int i, int j) const {
    const std::string* cell = TextCell(i, j);
    const bool has = cell && !cell->empty();
    out = has ? text::LeadingInt(*cell) : kMissingInt;
    return has;
}

void CDataInfoStr::SwapCells(int, int, int, int) {}
int CDataInfoStr::CompareCells(int, int, int, int) const { return 0; }
