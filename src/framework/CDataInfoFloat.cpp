#include "framework/CDataInfoFloat.h"

#include "platform/core/TextUtil.h"

CDataInfoFloat::CDataInfoFloat() : CDataInfoCommon(kTypeFloat, sizeof(float), "%g") {}

const float* CDataInfoFloat::Value(int i, int j) const {
    if (!IsInRange(i, j)) return nullptr;
    const float* cell = CellAt<float>(i, j);
    return *cell == kMissingFloat ? nullptr : cell;
}

void CDataInfoFloat::Store(float value, int i, int j) {
    if (EnsureCell(i, j)) *CellAt<float>(i, j) = value;
}

int CDataInfoFloat::GetCellText(std::string& out, int i, int j) const {
    const float* v = Value(i, j);
    out = v ? text::Format(m_strFormat.c_str(), static_cast<double>(*v)) : std::string();
    return v != nullptr;
}

int CDataInfoFloat::GetDouble(double& out, int i, int j) const {
    const float* v = Value(i, j);
    out = v ? static_cast<double>(*v) : kMissingDouble;
    return v != nullptr;
}

int CDataInfoFloat::GetFloat(float& out, int i, int j) const {
    const float* v = Value(i, j);
    out = v ? *v : kMissingFloat;
    return v != nullptr;
}

int CDataInfoFloat::GetInt(int32_t& out, int i, int j) const {
    const float* v = Value(i, j);
    out = v ? TruncToInt(*v) : kMissingInt;
    return v != nullptr;
}

int CDataInfoFloat::GetShort(int16_t& out, int i, int j) const {
    const float* v = Value(i, j);
    out = v ? CutTo16(TruncToInt(*v)) : kMissingShort;
    return v != nullptr;
}

void CDataInfoFloat::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    float v = kMissingFloat;
    other->GetFloat(v, otherI, otherJ);
    SetDouble(v, i, j);
}

void CDataInfoFloat::SetCellText(const std::string& text, int i, int j) {
    if (!EnsureCell(i, j)) return;
    const std::string t = text::Trim(text);
    if (t.empty()) SetMissing(i, j);
    else Store(static_cast<float>(text::LeadingDouble(t)), i, j);
}

void CDataInfoFloat::SetDouble(double value, int i, int j) {
    Store(value == kMissingDouble ? kMissingFloat : static_cast<float>(value), i, j);
}

void CDataInfoFloat::SetFloat(float value, int i, int j) { Store(value, i, j); }

void CDataInfoFloat::SetInt(int32_t value, int i, int j) {
    Store(value == kMissingInt ? kMissingFloat : static_cast<float>(value), i, j);
}

void CDataInfoFloat::SetShort(int16_t value, int i, int j) {
    Store(value == kMissingShort ? kMissingFloat : static_cast<float>(value), i, j);
}

void CDataInfoFloat::SetMissing(int i, int j) {
    if (IsInRange(i, j)) *CellAt<float>(i, j) = kMissingFloat;
}

int CDataInfoFloat::HasValue(int i, int j) const { return Value(i, j) != nullptr; }

void CDataInfoFloat::SwapCells(int i1, int i2, int j1, int j2) {
    if (!IsInRange(i1, j1) || !IsInRange(i2, j2)) return;
    float a, b;
    GetFloat(a, i1, j1);
    GetFloat(b, i2, j2);
    SetDouble(b, i1, j1);
    SetDouble(a, i2, j2);
}

int CDataInfoFloat::CompareWithCell(int i, int j, const CDataInfo* other, int otherI, int otherJ) const {
    float a, b = kMissingFloat;
    GetFloat(a, i, j);
    if (other) other->GetFloat(b, otherI, otherJ);
    return CompareValues(a, b);
}

int CDataInfoFloat::CompareCells(int i1, int i2, int j1, int j2) const {
    float a, b;
    GetFloat(a, i1, j1);
    GetFloat(b, i2, j2);
    return CompareValues(a, b);
}
