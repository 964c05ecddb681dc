#include "framework/CDataInfoStrArray.h"

#include "framework/TextCells.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

CDataInfoStrArray::CDataInfoStrArray() : CDataInfoCommon(kTypeStrArray, 0, "") {}

void CDataInfoStrArray::ReleaseStorage() {
    m_arrOwn.RemoveAll();
    m_pArray = nullptr;
    m_nRows = 0;
    m_nCols = 0;
}

int CDataInfoStrArray::Bind(void* p, int rows, int cols) {
    ReleaseStorage();
    m_bGrowable = 0;
    m_nMaxRows = rows;
    m_nMaxCols = cols;
    if (p) {
        m_bOwnsStorage = 0;
        m_pArray = static_cast<CStringArray*>(p);
        m_nRows = rows;
        m_nCols = cols;
        return 1;
    }
    m_bOwnsStorage = 1;
    m_pArray = &m_arrOwn;
    m_bGrowable = 1;
    const int ok = Resize(rows, 1, cols, 1);
    m_bGrowable = 0;
    return ok;
}

int CDataInfoStrArray::Reallocate(int rows, int cols, std::size_t, std::size_t) {
    if (rows != 0 && cols > std::numeric_limits<int>::max() / rows) return 0;
    try {
        CStringArray fresh;
        fresh.SetSize(rows * cols);
        const int keepRows = std::min(rows, m_nRows);
        const int keepCols = std::min(cols, m_nCols);
        for (int j = 0; j < keepCols; ++j)
            for (int i = 0; i < keepRows; ++i) fresh.SetAt(i + j * rows, m_arrOwn.GetAt(Index(i, j)));
        m_arrOwn = std::move(fresh);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_pArray = &m_arrOwn;
    return 1;
}

void CDataInfoStrArray::CopySettings(const CDataInfo& other) {
    if (&other == this) return;
    CDataInfoCommon::CopySettings(other);
    m_arrOwn.RemoveAll();
    m_pArray = nullptr;   // no cells until the next binding
}

int CDataInfoStrArray::IsInRange(int i, int j) const {
    return i >= 0 && i < m_nRows && j >= 0 && j < m_nCols && m_pArray &&
           LinearIndex(i, j) < static_cast<std::size_t>(m_pArray->GetSize());
}

void CDataInfoStrArray::MoveCell(int fromI, int toI, int fromJ, int toJ) {
    if (!IsInRange(fromI, fromJ) || !IsInRange(toI, toJ)) return;
    const std::string text = m_pArray->GetAt(Index(fromI, fromJ));
    m_pArray->SetAt(Index(toI, toJ), text);
}

void CDataInfoStrArray::Write(const std::string& text, int i, int j) {
    if (EnsureCell(i, j)) m_pArray->SetAt(Index(i, j), text);
}

int CDataInfoStrArray::GetCellText(std::string& out, int i, int j) const { return textcells::GetText(Cell(i, j), out); }
int CDataInfoStrArray::GetDouble(double& out, int i, int j) const { return textcells::GetDouble(Cell(i, j), out); }
int CDataInfoStrArray::GetFloat(float&, int, int) const { return 0; }
int CDataInfoStrArray::GetInt(int32_t& out, int i, int j) const { return textcells::GetIntLeadingDouble(Cell(i, j), out); }
int CDataInfoStrArray::GetShort(int16_t&, int, int) const { return 0; }

void CDataInfoStrArray::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    std::string t;
    other->GetCellText(t, otherI, otherJ);
    SetCellText(t, i, j);
}

void CDataInfoStrArray::SetCellText(const std::string& text, int i, int j) { Write(text::Trim(text), i, j); }
void CDataInfoStrArray::SetDouble(double value, int i, int j) { Write(textcells::DoubleText(value), i, j); }
void CDataInfoStrArray::SetFloat(float value, int i, int j) { Write(textcells::FloatText(value), i, j); }
void CDataInfoStrArray::SetInt(int32_t value, int i, int j) { Write(textcells::IntText(value), i, j); }
void CDataInfoStrArray::SetShort(int16_t value, int i, int j) { Write(textcells::ShortText(value), i, j); }

void CDataInfoStrArray::SetMissing(int i, int j) {
    if (IsInRange(i, j)) m_pArray->SetAt(Index(i, j), std::string());
}

int CDataInfoStrArray::HasValue(int i, int j) const {
    const std::string* cell = Cell(i, j);
    return cell && !cell->empty();
}

void CDataInfoStrArray::SwapCells(int i1, int i2, int j1, int j2) {
    if (!IsInRange(i1, j1) || !IsInRange(i2, j2)) return;
    std::string a, b;
    GetCellText(a, i1, j1);
    GetCellText(b, i2, j2);
    SetCellText(b, i1, j1);
    SetCellText(a, i2, j2);
}

int CDataInfoStrArray::CompareWithCell(int, int, const CDataInfo*, int, int) const { return 0; }

int CDataInfoStrArray::CompareCells(int i1, int i2, int j1, int j2) const {
    std::string a, b;
    GetCellText(a, i1, j1);
    GetCellText(b, i2, j2);
    return textcells::Compare(a, b);
}
