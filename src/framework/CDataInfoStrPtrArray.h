#pragma once
// Cells that point to strings (type code 7): the caller's array of R x C pointers, each to a
// std::string the caller keeps alive, or a block of the store's own with one string per cell.
// A cell whose pointer is none holds no value and ignores writes.
#include "framework/CDataInfoCommon.h"

class CDataInfoStrPtrArray : public CDataInfoCommon {
public:
    CDataInfoStrPtrArray();
    ~CDataInfoStrPtrArray() override;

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
    void DestroyCell(void* cell) override;
    void CreateCell(void* cell) override;

private:
    std::string* Cell(int i, int j) const { return IsInRange(i, j) ? *CellAt<std::string*>(i, j) : nullptr; }
    void Write(std::string text, int i, int j);
};
