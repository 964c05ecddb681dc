#pragma once
// One string as a single cell (type code 5): the caller's std::string or a string of the
// store's own. Only cell (0, 0) exists; its counts are 1 x 1 whatever a binding asks for.
#include "framework/CDataInfoCommon.h"

class CDataInfoStr : public CDataInfoCommon {
public:
    CDataInfoStr();

    // p: a std::string of the caller's, or none for the store's own (emptied) string.
    int Bind(void* p, int rows, int cols) override;
    int GetCount(int which) const override;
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

private:
    const std::string* Cell(int i, int j) const { return IsInRange(i, j) ? m_pStr : nullptr; }
    void Write(std::string text, int i, int j);

    std::string* m_pStr;      // the string in use
    std::string m_strOwn;
};
