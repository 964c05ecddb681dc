#include "framework/CDataInfoShort.h"

#include "platform/core/TextUtil.h"

CDataInfoShort::CDataInfoShort() : CDataInfoCommon(kTypeShort, sizeof(int16_t), "%d") {}

const int16_t* CDataInfoShort::Value(int i, int j) const {
    if (!IsInRange(i, j)) return nullptr;
    const int16_t* cell = CellAt<int16_t>(i, j);
    return *cell == kMissingShort ? nullptr : cell;
}

void CDataInfoShort::Store(int16_t value, int i, int j) {
    if (EnsureCell(i, j)) *CellAt<int16_t>(i, j) = value;
}

int CDataInfoShort::GetCellText(std::string& out, int i, int j) const {
    const int16_t* v = Value(i, j);
    out = v ? text::Format(m_strFormat.c_str(), static_cast<int>(*v)) : std::string();
    return v != nullptr;
}

int CDataInfoShort::GetDouble(double& out, int i, int j) const {
    const int16_t* v = Value(i, j);
    out = v ? static_cast<double>(*v) : kMissingDouble;
    return v != nullptr;
}

int CDataInfoShort::GetFloat(float& out, int i, int j) const {
    const int16_t* v = Value(i, j);
    out = v ? static_cast<float>(*v) : kMissingFloat;
    return v != nullptr;
}

int CDataInfoShort::GetInt(int32_t& out, int i, int j) const {
    const int16_t* v = Value(i, j);
    out = v ? static_cast<int32_t>(*v) : kMissingInt;
    return v != nullptr;
}

int CDataInfoShort::GetShort(int16_t& out, int i, int j) const {
    const int16_t* v = Value(i, j);
    out = v ? *v : kMissingShort;
    return v != nullptr;
}

void CDataInfoShort::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    int16_t v = kMissingShort;
    other->GetShort(v, otherI, otherJ);
    SetInt(v, i, j);
}

void CDataInfoShort::SetCellText(const std::string& text, int i, int j) {
    if (!EnsureCell(i, j)) return;
    const std::string t = text::Trim(text);
    if (t.empty()) SetMissing(i, j);
    else Store(CutTo16(TruncToInt(text::LeadingDouble(t))), i, j);
}

void CDataInfoShort::SetDouble(double value, int i, int j) {
    Store(value == kMissingDouble ? kMissingShort : CutTo16(TruncToInt(value)), i, j);
}

void CDataInfoShort::SetFloat(float value, int i, int j) {
    Store(value == kMissingFloat ? kMissingShort : CutTo16(TruncToInt(value)), i, j);
}

void CDataInfoShort::SetInt(int32_t value, int i, int j) {
    Store(value == kMissingInt ? kMissingShort : CutTo16(value), i, j);
}

void CDataInfoShort::SetShort(int16_t value, int i, int j) { Store(value, i, j); }

void CDataInfoShort::SetMissing(int i, int j) {
    if (IsInRange(i, j)) *CellAt<int16_t>(i, j) = kMissingShort;
}

int CDataInfoShort::HasValue(int i, int j) const { return Value(i, j) != nullptr; }

void CDataInfoShort::SwapCells(int i1, int i2, int j1, int j2) {
    if (!IsInRange(i1, j1) || !IsInRange(i2, j2)) return;
    int16_t a, b;
    GetShort(a, i1, j1);
    GetShort(b, i2, j2);
    SetInt(b, i1, j1);
    SetInt(a, i2, j2);
}

int CDataInfoShort::CompareWithCell(int i, int j, const CDataInfo* other, int otherI, int otherJ) const {
    int16_t a, b = kMissingShort;
    GetShort(a, i, j);
    if (other) other->GetShort(b, otherI, otherJ);
    return CompareValues(a, b);
}

int CDataInfoShort::CompareCells(int i1, int i2, int j1, int j2) const {
    int16_t a, b;
    GetShort(a, i1, j1);
    GetShort(b, i2, j2);
    return CompareValues(a, b);
}
