#pragma once
// One string as a single cell (type code 5): the caller's std::string or a string of the
// store's own. Only cell (0, 0) exists; its counts are 1 x 1 whatever a binding asks for.
#include "framework/datainfo/CDataInfoTextCells.h"

class CDataInfoStr : public CDataInfoTextCells {
public:
    CDataInfoStr();

    // p: a std::string of the caller's, or none for the store's own (emptied) string.
    int Bind(void* p, int rows, int cols) override;
    int GetCount(int which) const override;
    void CopySettings(const CDataInfo& other) override;
    int IsInRange(int i, int j) const override;
    void MoveCell(int fromI, int toI, int fromJ, int toJ) override;

    // The one string reads as a whole number like atoi; a single cell swaps and compares with
    // nothing.
    int GetInt(int32_t& out, int i, int j) const override;
    void SwapCells(int i1, int i2, int j1, int j2) override;
    int CompareCells(int i1, int i2, int j1, int j2) const override;

protected:
    const std::string* TextCell(int i, int j) const override { return IsInRange(i, j) ? m_pStr : nullptr; }
    void PutText(std::string text, int i, int j) override;

private:

    std::string* m_pStr;      // the string in use
    std::string m_strOwn;
};
