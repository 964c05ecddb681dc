#pragma once
// The cell logic the number stores share (double, float, int, short and date cells): cells
// of T holding a missing mark of the store's own when they hold no value. Values of another
// type are converted on the way in and out (floating to whole numbers by truncation toward
// zero, cut to the cell's width); the missing mark of the other type becomes this store's
// mark. Text is written by the format and read from the leading number of the text; a store
// with other text conversions overrides GetCellText and SetCellText.
#include "framework/datainfo/CDataInfoCommon.h"

#include <type_traits>

template <class T>
class CDataInfoNumeric : public CDataInfoCommon {
public:
    int GetCellText(std::string& out, int i, int j) const override;
    int GetDouble(double& out, int i, int j) const override;
    int GetFloat(float& out, int i, int j) const override;
    int GetInt(int32_t& out, int i, int j) const override;
    int GetShort(int16_t& out, int i, int j) const override;
    void CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) override;
    void SetCellText(const std::string& text, int i, int j) override;
    void SetDouble(double value, int i, int j) override;
    void SetFloat(float value, int i, int j) override;
    void SetInt(int32_t value, int i, int j) override;
    void SetShort(int16_t value, int i, int j) override;
    void SetMissing(int i, int j) override;
    int HasValue(int i, int j) const override;
    void SwapCells(int i1, int i2, int j1, int j2) override;
    int CompareWithCell(int i, int j, const CDataInfo* other, int otherI, int otherJ) const override;
    int CompareCells(int i1, int i2, int j1, int j2) const override;

protected:
    CDataInfoNumeric(int typeCode, std::string format, T missing)
        : CDataInfoCommon(typeCode, sizeof(T), std::move(format)), m_missing(missing) {}

    // The cell's value, or none when it holds no value.
    const T* Value(int i, int j) const;
    void Store(T value, int i, int j);

    // A value of one number type as another (not for missing marks).
    template <class To, class From>
    static To Convert(From value) {
        if constexpr (std::is_floating_point_v<To>) return static_cast<To>(value);
        else if constexpr (std::is_floating_point_v<From>) return static_cast<To>(TruncToInt(value));
        else return static_cast<To>(value);
    }

private:
    // Reads or writes a cell of any store as T, through the accessor of T's type.
    static int Get(const CDataInfo& store, T& out, int i, int j);
    void Set(T value, int i, int j);
    // The cell's value as To, the missing mark of To when it holds none.
    template <class To>
    int GetAs(To& out, To missing, int i, int j) const;
    // Stores a value of another type, its missing mark becoming this store's.
    template <class From>
    void SetFrom(From value, From missing, int i, int j);

    const T m_missing;
};

extern template class CDataInfoNumeric<double>;
extern template class CDataInfoNumeric<float>;
extern template class CDataInfoNumeric<int32_t>;
extern template class CDataInfoNumeric<int16_t>;
