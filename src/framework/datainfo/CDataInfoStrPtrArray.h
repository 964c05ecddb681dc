#pragma once
// Cells that point to strings (type code 7): the caller's array of R x C pointers, each to a
// std::string the caller keeps alive, or a block of the store's own with one string per cell.
// A cell whose pointer is none holds no value and ignores writes.
#include "framework/datainfo/CDataInfoTextCells.h"

class CDataInfoStrPtrArray : public CDataInfoTextCells {
public:
    CDataInfoStrPtrArray();
    ~CDataInfoStrPtrArray() override;

    void MoveCell(int fromI, int toI, int fromJ, int toJ) override;

protected:
    void DestroyCell(void* cell) override;
    void CreateCell(void* cell) override;
    const std::string* TextCell(int i, int j) const override { return Cell(i, j); }
    void PutText(std::string text, int i, int j) override;

private:
    std::string* Cell(int i, int j) const { return IsInRange(i, j) ? *CellAt<std::string*>(i, j) : nullptr; }
};
