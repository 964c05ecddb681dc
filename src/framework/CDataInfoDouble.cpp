#include "framework/CDataInfoDouble.h"

#include "platform/core/TextUtil.h"

CDataInfoDouble::CDataInfoDouble() : CDataInfoCommon(kTypeDouble, sizeof(double), "%lg") {}

const double* CDataInfoDouble::Value(int i, int j) const {
    if (!IsInRange(i, j)) return nullptr;
    const double* cell = CellAt<double>(i, j);
    return *cell == kMissingDouble ? nullptr : cell;
}

void CDataInfoDouble::Store(double value, int i, int j) {
    if (EnsureCell(i, j)) *CellAt<double>(i, j) = value;
}

int CDataInfoDouble::GetCellText(std::string& out, int i, int j) const {
    const double* v = Value(i, j);
    out = v ? text::Format(m_strFormat.c_str(), *v) : std::string();
    return v != nullptr;
}

int CDataInfoDouble::GetDouble(double& out, int i, int j) const {
    const double* v = Value(i, j);
    out = v ? *v : kMissingDouble;
    return v != nullptr;
}

int CDataInfoDouble::GetFloat(float& out, int i, int j) const {
    const double* v = Value(i, j);
    out = v ? static_cast<float>(*v) : kMissingFloat;
    return v != nullptr;
}

int CDataInfoDouble::GetInt(int32_t& out, int i, int j) const {
    const double* v = Value(i, j);
    out = v ? TruncToInt(*v) : kMissingInt;
    return v != nullptr;
}

int CDataInfoDouble::GetShort(int16_t& out, int i, int j) const {
    const double* v = Value(i, j);
    out = v ? CutTo16(TruncToInt(*v)) : kMissingShort;
    return v != nullptr;
}

void CDataInfoDouble::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    double v = kMissingDouble;
    other->GetDouble(v, otherI, otherJ);
    SetDouble(v, i, j);
}

void CDataInfoDouble::SetCellText(const std::string& text, int i, int j) {
    if (!EnsureCell(i, j)) return;
    const std::string t = text::Trim(text);
    if (t.empty()) SetMissing(i, j);
    else Store(text::LeadingDouble(t), i, j);
}

void CDataInfoDouble::SetDouble(double value, int i, int j) { Store(value, i, j); }

void CDataInfoDouble::SetFloat(float value, int i, int j) {
    Store(value == kMissingFloat ? kMissingDouble : static_cast<double>(value), i, j);
}

void CDataInfoDouble::SetInt(int32_t value, int i, int j) {
    Store(value == kMissingInt ? kMissingDouble : static_cast<double>(value), i, j);
}

void CDataInfoDouble::SetShort(int16_t value, int i, int j) {
    Store(value == kMissingShort ? kMissingDouble : static_cast<double>(value), i, j);
}

void CDataInfoDouble::SetMissing(int i, int j) {
    if (IsInRange(i, j)) *CellAt<double>(i, j) = kMissingDouble;
}

int CDataInfoDouble::HasValue(int i, int j) const { return Value(i, j) != nullptr; }

void CDataInfoDouble::SwapCells(int i1, int i2, int j1, int j2) {
    // Both cells must exist, or the one inside would lose its value.
    if (!IsInRange(i1, j1) || !IsInRange(i2, j2)) return;
    double a, b;
    GetDouble(a, i1, j1);
    GetDouble(b, i2, j2);
    SetDouble(b, i1, j1);
    SetDouble(a, i2, j2);
}

int CDataInfoDouble::CompareWithCell(int i, int j, const CDataInfo* other, int otherI, int otherJ) const {
    double a, b = kMissingDouble;
    GetDouble(a, i, j);
    if (other) other->GetDouble(b, otherI, otherJ);
    return CompareValues(a, b);
}

int CDataInfoDouble::CompareCells(int i1, int i2, int j1, int j2) const {
    double a, b;
    GetDouble(a, i1, j1);
    GetDouble(b, i2, j2);
    return CompareValues(a, b);
}
