#pragma once
// The elements of a string array as cells (type code 6): cell (i, j) is element i + j * R of
// the caller's CStringArray (not a copy) or of the store's own array. A cell beyond the end
// of a caller's array that is too short holds no value and ignores writes.
#include "framework/datainfo/CDataInfoTextCells.h"
#include "platform/core/collections/CStringArray.h"

class CDataInfoStrArray : public CDataInfoTextCells {
public:
    CDataInfoStrArray();

    // p: a CStringArray of the caller's holding at least R * C elements, or none for an own
    // array of R * C empty texts.
    int Bind(void* p, int rows, int cols) override;
    void CopySettings(const CDataInfo& other) override;
    int IsInRange(int i, int j) const override;
    void MoveCell(int fromI, int toI, int fromJ, int toJ) override;

protected:
    int Reallocate(int rows, int cols, std::size_t capRows, std::size_t capCols) override;
    void ReleaseStorage() override;
    const std::string* TextCell(int i, int j) const override {
        return IsInRange(i, j) ? &m_pArray->GetAt(Index(i, j)) : nullptr;
    }
    void PutText(std::string text, int i, int j) override;

private:
    int Index(int i, int j) const { return static_cast<int>(LinearIndex(i, j)); }

    CStringArray* m_pArray = nullptr;    // the array in use
    CStringArray m_arrOwn;
};
