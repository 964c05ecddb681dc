#pragma once
// The elements of a string array as cells (type code 6): cell (i, j) is element i + j * R of
// the caller's CStringArray (not a copy) or of the store's own array. A cell beyond the end
// of a caller's array that is too short holds no value and ignores writes.
#include "framework/CDataInfoCommon.h"
#include "platform/core/CStringArray.h"

class CDataInfoStrArray : public CDataInfoCommon {
public:
    CDataInfoStrArray();

    // p: a CStringArray of the caller's holding at least R * C elements, or none for an own
    // array of R * C empty texts.
    int Bind(void* p, int rows, int cols) override;
    void CopySettings(const CDataInfo& other) override;
    int IsInRange(int i, int j) const override;
    void MoveCell(int fromI, int toI, int fromJ, int toJ) override;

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
    int Reallocate(int rows, int cols, std::size_t capRows, std::size_t capCols) override;
    void ReleaseStorage() override;

private:
    int Index(int i, int j) const { return static_cast<int>(LinearIndex(i, j)); }
    const std::string* Cell(int i, int j) const { return IsInRange(i, j) ? &m_pArray->GetAt(Index(i, j)) : nullptr; }
    void Write(const std::string& text, int i, int j);

    CStringArray* m_pArray = nullptr;    // the array in use
    CStringArray m_arrOwn;
};
