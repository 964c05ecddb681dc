#include "framework/CDataInfoDateTime.h"

#include "platform/core/COleDateTime.h"
#include "platform/core/TextUtil.h"

CDataInfoDateTime::CDataInfoDateTime() : CDataInfoCommon(kTypeDateTime, sizeof(double), "") {}

const double* CDataInfoDateTime::Value(int i, int j) const {
    if (!IsInRange(i, j)) return nullptr;
    const double* cell = CellAt<double>(i, j);
    return *cell == kMissingDate ? nullptr : cell;
}

void CDataInfoDateTime::Store(double value, int i, int j) {
    if (EnsureCell(i, j)) *CellAt<double>(i, j) = value;
}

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

int CDataInfoDateTime::GetDouble(double& out, int i, int j) const {
    const double* v = Value(i, j);
    out = v ? *v : kMissingDouble;
    return v != nullptr;
}

int CDataInfoDateTime::GetFloat(float&, int, int) const { return 0; }

int CDataInfoDateTime::GetInt(int32_t& out, int i, int j) const {
    const double* v = Value(i, j);
    out = v ? TruncToInt(*v) : kMissingInt;
    return v != nullptr;
}

int CDataInfoDateTime::GetShort(int16_t&, int, int) const { return 0; }

void CDataInfoDateTime::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    double v = kMissingDouble;
    other->GetDouble(v, otherI, otherJ);
    SetDouble(v, i, j);
}

void CDataInfoDateTime::SetCellText(const std::string& text, int i, int j) {
    if (!EnsureCell(i, j)) return;
    const std::string t = text::Trim(text);
    COleDateTime date;
    if (!t.empty() && date.ParseDateTime(t) && date.GetStatus() == COleDateTime::valid)
        Store(date.GetValue(), i, j);
    else
        SetMissing(i, j);
}

void CDataInfoDateTime::SetDouble(double value, int i, int j) {
    Store(value == kMissingDouble ? kMissingDate : value, i, j);
}

void CDataInfoDateTime::SetFloat(float value, int i, int j) {
    Store(value == kMissingFloat ? kMissingDate : static_cast<double>(value), i, j);
}

void CDataInfoDateTime::SetInt(int32_t value, int i, int j) {
    Store(value == kMissingInt ? kMissingDate : static_cast<double>(value), i, j);
}

void CDataInfoDateTime::SetShort(int16_t value, int i, int j) {
    Store(value == kMissingShort ? kMissingDate : static_cast<double>(value), i, j);
}

void CDataInfoDateTime::SetMissing(int i, int j) {
    if (IsInRange(i, j)) *CellAt<double>(i, j) = kMissingDate;
}

int CDataInfoDateTime::HasValue(int i, int j) const { return Value(i, j) != nullptr; }

void CDataInfoDateTime::SwapCells(int i1, int i2, int j1, int j2) {
    if (!IsInRange(i1, j1) || !IsInRange(i2, j2)) return;
    double a, b;
    GetDouble(a, i1, j1);
    GetDouble(b, i2, j2);
    SetDouble(b, i1, j1);
    SetDouble(a, i2, j2);
}

int CDataInfoDateTime::CompareWithCell(int i, int j, const CDataInfo* other, int otherI, int otherJ) const {
    double a, b = kMissingDouble;
    GetDouble(a, i, j);
    if (other) other->GetDouble(b, otherI, otherJ);
    return CompareValues(a, b);
}

int CDataInfoDateTime::CompareCells(int i1, int i2, int j1, int j2) const {
    double a, b;
    GetDouble(a, i1, j1);
    GetDouble(b, i2, j2);
    return CompareValues(a, b);
}
