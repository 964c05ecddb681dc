#include "framework/CDataInfoStrPtrArray.h"

#include "framework/TextCells.h"

CDataInfoStrPtrArray::CDataInfoStrPtrArray() : CDataInfoCommon(kTypeStrPtrArray, sizeof(std::string*), "") {}

// The own strings must go while this class's DestroyCell still runs.
CDataInfoStrPtrArray::~CDataInfoStrPtrArray() { ReleaseStorage(); }

void CDataInfoStrPtrArray::DestroyCell(void* cell) {
    auto** p = static_cast<std::string**>(cell);
    delete *p;
    *p = nullptr;
}

void CDataInfoStrPtrArray::CreateCell(void* cell) {
    auto** p = static_cast<std::string**>(cell);
    if (!*p) *p = new std::string;
}

void CDataInfoStrPtrArray::MoveCell(int fromI, int toI, int fromJ, int toJ) {
    if (!m_bOwnsStorage) {
        CDataInfoCommon::MoveCell(fromI, toI, fromJ, toJ);   // the caller's pointers
        return;
    }
    // Own cells each own their string: copy the text, never the pointer.
    std::string* from = Cell(fromI, fromJ);
    std::string* to = Cell(toI, toJ);
    if (from && to && from != to) *to = *from;
}

void CDataInfoStrPtrArray::Write(std::string text, int i, int j) {
    if (!EnsureCell(i, j)) return;
    if (std::string* cell = Cell(i, j)) *cell = std::move(text);
}

int CDataInfoStrPtrArray::GetCellText(std::string& out, int i, int j) const { return textcells::GetText(Cell(i, j), out); }
int CDataInfoStrPtrArray::GetDouble(double& out, int i, int j) const { return textcells::GetDouble(Cell(i, j), out); }
int CDataInfoStrPtrArray::GetFloat(float&, int, int) const { return 0; }
int CDataInfoStrPtrArray::GetInt(int32_t& out, int i, int j) const { return textcells::GetIntLeadingDouble(Cell(i, j), out); }
int CDataInfoStrPtrArray::GetShort(int16_t&, int, int) const { return 0; }

void CDataInfoStrPtrArray::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    std::string t;
    other->GetCellText(t, otherI, otherJ);
    SetCellText(t, i, j);
}

void CDataInfoStrPtrArray::SetCellText(const std::string& text, int i, int j) { Write(text::Trim(text), i, j); }
void CDataInfoStrPtrArray::SetDouble(double value, int i, int j) { Write(textcells::DoubleText(value), i, j); }
void CDataInfoStrPtrArray::SetFloat(float value, int i, int j) { Write(textcells::FloatText(value), i, j); }
void CDataInfoStrPtrArray::SetInt(int32_t value, int i, int j) { Write(textcells::IntText(value), i, j); }
void CDataInfoStrPtrArray::SetShort(int16_t value, int i, int j) { Write(textcells::ShortText(value), i, j); }

void CDataInfoStrPtrArray::SetMissing(int i, int j) {
    if (std::string* cell = Cell(i, j)) cell->clear();
}

int CDataInfoStrPtrArray::HasValue(int i, int j) const {
    const std::string* cell = Cell(i, j);
    return cell && !cell->empty();
}

void CDataInfoStrPtrArray::SwapCells(int i1, int i2, int j1, int j2) {
    if (!IsInRange(i1, j1) || !IsInRange(i2, j2)) return;
    std::string a, b;
    GetCellText(a, i1, j1);
    GetCellText(b, i2, j2);
    SetCellText(b, i1, j1);
    SetCellText(a, i2, j2);
}

int CDataInfoStrPtrArray::CompareWithCell(int, int, const CDataInfo*, int, int) const { return 0; }

int CDataInfoStrPtrArray::CompareCells(int i1, int i2, int j1, int j2) const {
    std::string a, b;
    GetCellText(a, i1, j1);
    GetCellText(b, i2, j2);
    return textcells::Compare(a, b);
}
