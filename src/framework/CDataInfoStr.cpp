#include "framework/CDataInfoStr.h"

#include "framework/TextCells.h"

CDataInfoStr::CDataInfoStr() : CDataInfoCommon(kTypeStr, 0, ""), m_pStr(&m_strOwn) {}

int CDataInfoStr::Bind(void* p, int, int) {
    m_bGrowable = 0;
    m_nRows = m_nCols = 1;
    m_nMaxRows = m_nMaxCols = 1;
    if (p) {
        m_bOwnsStorage = 0;
        m_pStr = static_cast<std::string*>(p);
    } else {
        m_bOwnsStorage = 1;
        m_strOwn.clear();
        m_pStr = &m_strOwn;
    }
    return 1;
}

int CDataInfoStr::GetCount(int) const { return 1; }

void CDataInfoStr::CopySettings(const CDataInfo& other) {
    if (&other == this) return;
    CDataInfoCommon::CopySettings(other);
    m_pStr = nullptr;   // no cell until the next binding
}

int CDataInfoStr::IsInRange(int i, int j) const { return i == 0 && j == 0 && m_pStr != nullptr; }

// A single cell has nowhere to move to.
void CDataInfoStr::MoveCell(int, int, int, int) {}

void CDataInfoStr::Write(std::string text, int i, int j) {
    if (EnsureCell(i, j)) *m_pStr = std::move(text);
}

int CDataInfoStr::GetCellText(std::string& out, int i, int j) const { return textcells::GetText(Cell(i, j), out); }
int CDataInfoStr::GetDouble(double& out, int i, int j) const { return textcells::GetDouble(Cell(i, j), out); }
int CDataInfoStr::GetFloat(float&, int, int) const { return 0; }
int CDataInfoStr::GetInt(int32_t& out, int i, int j) const { return textcells::GetIntLeadingInt(Cell(i, j), out); }
int CDataInfoStr::GetShort(int16_t&, int, int) const { return 0; }

void CDataInfoStr::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    std::string t;
    other->GetCellText(t, otherI, otherJ);
    SetCellText(t, i, j);
}

void CDataInfoStr::SetCellText(const std::string& text, int i, int j) { Write(text::Trim(text), i, j); }
void CDataInfoStr::SetDouble(double value, int i, int j) { Write(textcells::DoubleText(value), i, j); }
void CDataInfoStr::SetFloat(float value, int i, int j) { Write(textcells::FloatText(value), i, j); }
void CDataInfoStr::SetInt(int32_t value, int i, int j) { Write(textcells::IntText(value), i, j); }
void CDataInfoStr::SetShort(int16_t value, int i, int j) { Write(textcells::ShortText(value), i, j); }

void CDataInfoStr::SetMissing(int i, int j) {
    if (IsInRange(i, j)) m_pStr->clear();
}

int CDataInfoStr::HasValue(int i, int j) const {
    const std::string* cell = Cell(i, j);
    return cell && !cell->empty();
}

void CDataInfoStr::SwapCells(int, int, int, int) {}
int CDataInfoStr::CompareWithCell(int, int, const CDataInfo*, int, int) const { return 0; }
int CDataInfoStr::CompareCells(int, int, int, int) const { return 0; }
