#include "framework/CDataInfoInt.h"

#include "platform/core/TextUtil.h"

CDataInfoInt::CDataInfoInt() : CDataInfoCommon(kTypeInt, sizeof(int32_t), "%d") {}

const int32_t* CDataInfoInt::Value(int i, int j) const {
    if (!IsInRange(i, j)) return nullptr;
    const int32_t* cell = CellAt<int32_t>(i, j);
    return *cell == kMissingInt ? nullptr : cell;
}

void CDataInfoInt::Store(int32_t value, int i, int j) {
    if (EnsureCell(i, j)) *CellAt<int32_t>(i, j) = value;
}

int CDataInfoInt::GetCellText(std::string& out, int i, int j) const {
    const int32_t* v = Value(i, j);
    out = v ? text::Format(m_strFormat.c_str(), static_cast<int>(*v)) : std::string();
    return v != nullptr;
}

int CDataInfoInt::GetDouble(double& out, int i, int j) const {
    const int32_t* v = Value(i, j);
    out = v ? static_cast<double>(*v) : kMissingDouble;
    return v != nullptr;
}

int CDataInfoInt::GetFloat(float& out, int i, int j) const {
    const int32_t* v = Value(i, j);
    out = v ? static_cast<float>(*v) : kMissingFloat;
    return v != nullptr;
}

int CDataInfoInt::GetInt(int32_t& out, int i, int j) const {
    const int32_t* v = Value(i, j);
    out = v ? *v : kMissingInt;
    return v != nullptr;
}

int CDataInfoInt::GetShort(int16_t& out, int i, int j) const {
    const int32_t* v = Value(i, j);
    out = v ? CutTo16(*v) : kMissingShort;
    return v != nullptr;
}

void CDataInfoInt::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    int32_t v = kMissingInt;
    other->GetInt(v, otherI, otherJ);
    SetInt(v, i, j);
}

void CDataInfoInt::SetCellText(const std::string& text, int i, int j) {
    if (!EnsureCell(i, j)) return;
    const std::string t = text::Trim(text);
    if (t.empty()) SetMissing(i, j);
    else Store(TruncToInt(text::LeadingDouble(t)), i, j);
}

void CDataInfoInt::SetDouble(double value, int i, int j) {
    Store(value == kMissingDouble ? kMissingInt : TruncToInt(value), i, j);
}

void CDataInfoInt::SetFloat(float value, int i, int j) {
    Store(value == kMissingFloat ? kMissingInt : TruncToInt(value), i, j);
}

void CDataInfoInt::SetInt(int32_t value, int i, int j) { Store(value, i, j); }

void CDataInfoInt::SetShort(int16_t value, int i, int j) {
    Store(value == kMissingShort ? kMissingInt : static_cast<int32_t>(value), i, j);
}

void CDataInfoInt::SetMissing(int i, int j) {
    if (IsInRange(i, j)) *CellAt<int32_t>(i, j) = kMissingInt;
}

int CDataInfoInt::HasValue(int i, int j) const { return Value(i, j) != nullptr; }

void CDataInfoInt::SwapCells(int i1, int i2, int j1, int j2) {
    if (!IsInRange(i1, j1) || !IsInRange(i2, j2)) return;
    int32_t a, b;
    GetInt(a, i1, j1);
    GetInt(b, i2, j2);
    SetInt(b, i1, j1);
    SetInt(a, i2, j2);
}

int CDataInfoInt::CompareWithCell(int i, int j, const CDataInfo* other, int otherI, int otherJ) const {
    int32_t a, b = kMissingInt;
    GetInt(a, i, j);
    if (other) other->GetInt(b, otherI, otherJ);
    return CompareValues(a, b);
}

int CDataInfoInt::CompareCells(int i1, int i2, int j1, int j2) const {
    int32_t a, b;
    GetInt(a, i1, j1);
    GetInt(b, i2, j2);
    return CompareValues(a, b);
}
