/*
 * Reads and writes typed number cells, converting between the caller's type and the cell's. Reads
 * go through Value, which yields no pointer for a missing or out-of-range cell, and GetAs, which
 * then hands out the mark of the requested type. Writes go through SetFrom, which translates that
 * mark, and Store, which ensures the cell. Copying, swapping and comparing use the virtual
 * accessors of T's type, so marks are translated there too.
 */
#include "framework/datainfo/CDataInfoNumeric.h"

#include "platform/core/TextUtil.h"

template <class T>
const T* CDataInfoNumeric<T>::Value(int i, int j) const {
    // CellAt does no bounds check, so the range test must come first. The pointer aims into the
    // block and must not be kept across a reallocation.
    if (!IsInRange(i, j)) return nullptr;
    const T* cell = CellAt<T>(i, j);
    return *cell == m_missing ? nullptr : cell;
}

template <class T>
void CDataInfoNumeric<T>::Store(T value, int i, int j) {
    if (EnsureCell(i, j)) *CellAt<T>(i, j) = value;
}

// Writes out even when it returns 0, which lets SwapCells and CompareCells pass uninitialised
// variables.
template <class T>
template <class To>
int CDataInfoNumeric<T>::GetAs(To& out, To missing, int i, int j) const {
    const T* v = Value(i, j);
    out = v ? Convert<To>(*v) : missing;
    return v != nullptr;
}

// The mark is tested before converting, because a converted mark need not equal this store's own.
// Setting the int 70000 in a short store gives 70000 - 65536 = 4464; the double -3.9 in an int
// store gives -3.
template <class T>
template <class From>
void CDataInfoNumeric<T>::SetFrom(From value, From missing, int i, int j) {
    Store(value == missing ? m_missing : Convert<T>(value), i, j);
}

template <class T>
int CDataInfoNumeric<T>::Get(const CDataInfo& store, T& out, int i, int j) {
    if constexpr (std::is_same_v<T, double>) return store.GetDouble(out, i, j);
    else if constexpr (std::is_same_v<T, float>) return store.GetFloat(out, i, j);
    else if constexpr (std::is_same_v<T, int32_t>) return store.GetInt(out, i, j);
    else return store.GetShort(out, i, j);
}

template <class T>
void CDataInfoNumeric<T>::Set(T value, int i, int j) {
    if constexpr (std::is_same_v<T, double>) SetDouble(value, i, j);
    else if constexpr (std::is_same_v<T, float>) SetFloat(value, i, j);
    else if constexpr (std::is_same_v<T, int32_t>) SetInt(value, i, j);
    else SetShort(value, i, j);
}

// The missing mark of the accessor T is read and written through.
template <class T>
static T AccessorMissing() {
    if constexpr (std::is_same_v<T, double>) return CDataInfo::kMissingDouble;
    else if constexpr (std::is_same_v<T, float>) return CDataInfo::kMissingFloat;
    else if constexpr (std::is_same_v<T, int32_t>) return CDataInfo::kMissingInt;
    else return CDataInfo::kMissingShort;
}

template <class T>
int CDataInfoNumeric<T>::GetCellText(std::string& out, int i, int j) const {
    const T* v = Value(i, j);
    // The format takes variable arguments, so whole cells are passed as int and floating ones as
    // double to match it.
    if constexpr (std::is_floating_point_v<T>)
        out = v ? text::Format(m_strFormat.c_str(), static_cast<double>(*v)) : std::string();
    else
        out = v ? text::Format(m_strFormat.c_str(), static_cast<int>(*v)) : std::string();
    return v != nullptr;
}

template <class T>
void CDataInfoNumeric<T>::SetCellText(const std::string& text, int i, int j) {
    if (!EnsureCell(i, j)) return;
    const std::string t = text::Trim(text);
    if (t.empty()) SetMissing(i, j);
    else Store(Convert<T>(text::LeadingDouble(t)), i, j);
}

template <class T>
int CDataInfoNumeric<T>::GetDouble(double& out, int i, int j) const { return GetAs(out, kMissingDouble, i, j); }
template <class T>
int CDataInfoNumeric<T>::GetFloat(float& out, int i, int j) const { return GetAs(out, kMissingFloat, i, j); }
template <class T>
int CDataInfoNumeric<T>::GetInt(int32_t& out, int i, int j) const { return GetAs(out, kMissingInt, i, j); }
template <class T>
int CDataInfoNumeric<T>::GetShort(int16_t& out, int i, int j) const { return GetAs(out, kMissingShort, i, j); }

template <class T>
void CDataInfoNumeric<T>::SetDouble(double value, int i, int j) { SetFrom(value, kMissingDouble, i, j); }
template <class T>
void CDataInfoNumeric<T>::SetFloat(float value, int i, int j) { SetFrom(value, kMissingFloat, i, j); }
template <class T>
void CDataInfoNumeric<T>::SetInt(int32_t value, int i, int j) { SetFrom(value, kMissingInt, i, j); }
template <class T>
void CDataInfoNumeric<T>::SetShort(int16_t value, int i, int j) { SetFrom(value, kMissingShort, i, j); }

template <class T>
void CDataInfoNumeric<T>::CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) {
    if (!other) return;
    // A store may report 0 without touching v, as date stores do for GetFloat; the preset mark
    // then makes this cell missing instead of storing an undefined value.
    T v = AccessorMissing<T>();
    Get(*other, v, otherI, otherJ);
    Set(v, i, j);
}

template <class T>
void CDataInfoNumeric<T>::SetMissing(int i, int j) {
    // Unlike Store, this does not ensure the cell, so clearing outside the counts does nothing.
    if (IsInRange(i, j)) *CellAt<T>(i, j) = m_missing;
}

template <class T>
int CDataInfoNumeric<T>::HasValue(int i, int j) const { return Value(i, j) != nullptr; }

template <class T>
void CDataInfoNumeric<T>::SwapCells(int i1, int i2, int j1, int j2) {
    // Both cells must exist, or the one inside would lose its value.
    if (!IsInRange(i1, j1) || !IsInRange(i2, j2)) return;
    T a, b;
    Get(*this, a, i1, j1);
    Get(*this, b, i2, j2);
    Set(b, i1, j1);
    Set(a, i2, j2);
}

template <class T>
int CDataInfoNumeric<T>::CompareWithCell(int i, int j, const CDataInfo* other, int otherI, int otherJ) const {
    T a, b = AccessorMissing<T>();
    Get(*this, a, i, j);
    if (other) Get(*other, b, otherI, otherJ);
    return CompareValues(a, b);
}

template <class T>
int CDataInfoNumeric<T>::CompareCells(int i1, int i2, int j1, int j2) const {
    // Missing and out-of-range cells take part as the mark: two of them compare equal, and one
    // against a number is ordered by the mark's value.
    T a, b;
    Get(*this, a, i1, j1);
    Get(*this, b, i2, j2);
    return CompareValues(a, b);
}

// The member definitions live here and the header declares these instantiations extern, so a new
// cell type needs a line in both places.
template class CDataInfoNumeric<double>;
template class CDataInfoNumeric<float>;
template class CDataInfoNumeric<int32_t>;
template class CDataInfoNumeric<int16_t>;
