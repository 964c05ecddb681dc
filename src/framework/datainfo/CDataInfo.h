#pragma once
// The cell interface of a typed cell store: a two-dimensional array of cells of one type that
// a data object reads and writes as text and as numbers. Cell (i, j) has i along the first
// index (the rows, the elements of a vector) and j along the second (the columns). Each type
// has a missing mark, the value that says a cell holds nothing; getters hand out the mark of
// the type asked for when a cell holds nothing, and a write of that mark makes a cell missing.
#include "platform/core/CObject.h"

#include <bit>
#include <cstdint>
#include <string>

// The stores carry no run-time class of their own; they are created by their data object.
class CDataInfo : public CObject {
public:
    // Type codes of the stores; a data object picks its store by code.
    enum TypeCode : int {
        kTypeDouble = 1,
        kTypeFloat = 2,
        kTypeInt = 3,
        kTypeShort = 4,
        kTypeStr = 5,
        kTypeStrArray = 6,
        kTypeStrPtrArray = 7,
        kTypeDateTime = 8,
    };

    // Missing marks. The double mark sits four units in the last place above -DBL_MAX on
    // purpose; the int and short marks are one above the most negative value.
    static constexpr double kMissingDouble = std::bit_cast<double>(uint64_t{0xFFEFFFFFFFFFFFFBull});
    static constexpr float kMissingFloat = std::bit_cast<float>(uint32_t{0xFF7FFFFFu});
    static constexpr int32_t kMissingInt = -2147483647;
    static constexpr int16_t kMissingShort = -32767;
    static constexpr double kMissingDate = 0.0;

    virtual ~CDataInfo();
    CDataInfo(const CDataInfo&) = delete;
    CDataInfo& operator=(const CDataInfo&) = delete;

    // Binds the store to outside storage (p) or, with none, to R x C cells of its own that all
    // start missing. After binding the counts never grow. 1 when the cells are in place.
    virtual int Bind(void* p, int rows, int cols) = 0;
    // flag 1: along the first index, 0: along the second.
    virtual int InsertCells(int at, int count, int flag) = 0;
    virtual int DeleteCells(int at, int count, int flag) = 0;

    // Getters return whether the cell holds a value; without one the out value is the
    // missing mark of its type (empty text). A getter a type does not support returns 0 and
    // leaves the out value alone.
    virtual int GetCellText(std::string& out, int i, int j) const = 0;
    virtual int GetDouble(double& out, int i, int j) const = 0;
    virtual int GetFloat(float& out, int i, int j) const = 0;
    virtual int GetInt(int32_t& out, int i, int j) const = 0;
    virtual int GetShort(int16_t& out, int i, int j) const = 0;

    virtual void CopyCellFrom(int i, int j, const CDataInfo* other, int otherI, int otherJ) = 0;

    // Setters write a cell inside the counts and ignore every other cell.
    virtual void SetCellText(const std::string& text, int i, int j) = 0;
    virtual void SetDouble(double value, int i, int j) = 0;
    virtual void SetFloat(float value, int i, int j) = 0;
    virtual void SetInt(int32_t value, int i, int j) = 0;
    virtual void SetShort(int16_t value, int i, int j) = 0;
    virtual void SetMissing(int i, int j) = 0;
    virtual int HasValue(int i, int j) const = 0;

    // which: 0 the first index (R), 1 the second (C).
    virtual int GetCount(int which) const = 0;
    virtual std::string GetFormat() const;
    virtual void SetFormat(const std::string& format);

    virtual void SwapCells(int i1, int i2, int j1, int j2) = 0;
    // -1, 0 or 1 as this cell is less than, equal to or greater than the other.
    virtual int CompareWithCell(int i, int j, const CDataInfo* other, int otherI, int otherJ) const = 0;
    virtual int CompareCells(int i1, int i2, int j1, int j2) const = 0;

    // Takes over the other store's settings (not its cells) and leaves this store unbound.
    virtual void CopySettings(const CDataInfo& other);
    virtual CDataInfo& Assign(const CDataInfo& other);

    int GetTypeCode() const { return m_nTypeCode; }

protected:
    CDataInfo(int typeCode, std::string format);

    int m_nTypeCode;
    std::string m_strFormat;
};
