#pragma once
// The two-dimensional storage shared by every cell store: R x C cells, cell (i, j) at linear
// position i + j * R (column after column), held in a block the store allocated or in the
// caller's memory. A store grows only while it is allocating its own cells during a binding,
// so cells outside the bound counts are never reached: reads report no value, writes are
// ignored.
#include "framework/datainfo/CDataInfo.h"

#include <cstddef>

class CDataInfoCommon : public CDataInfo {
public:
    ~CDataInfoCommon() override;

    int Bind(void* p, int rows, int cols) override;
    int InsertCells(int at, int count, int flag) override;
    int DeleteCells(int at, int count, int flag) override;
    int GetCount(int which) const override;
    void CopySettings(const CDataInfo& other) override;

    // Sets the counts to R x C (capacities rounded up to the blocks, a zero block being 1);
    // refused (0, nothing changed) for negative counts, counts beyond a set maximum, outside
    // storage, or a store that is not growable. Cells that are new start missing.
    virtual int Resize(int rows, int rowBlock, int cols, int colBlock);
    // Moves `count` cells from position `from` to position `to` along one index (flag 1 the
    // first, 0 the second) for every position of the other index; with fill set, the cells
    // the move vacated become missing. 0 when the farthest cell cannot be ensured.
    virtual int MoveCells(int from, int to, int count, int fill, int flag);
    virtual void MoveCell(int fromI, int toI, int fromJ, int toJ);
    virtual int IsInRange(int i, int j) const;
    virtual int EnsureCell(int i, int j);
    virtual void SetGrowable(int flag);
    virtual int IsGrowable() const;
    virtual void SetOwnsStorage(int flag);
    virtual int OwnsStorage() const;
    // which: 1 the second index, 0 the first.
    virtual int GetMaximum(int which) const;
    // Makes this store an own copy of the other's settings and cells (converted to this
    // store's type); the other store is left as it is.
    virtual CDataInfoCommon& CopyFrom(const CDataInfoCommon& other);

    int GetElementSize() const { return m_nElementSize; }

    // Number conversions the stores share. Truncation toward zero gives INT32_MIN for a value
    // no int can hold, which is what the processor's conversion gives.
    static int32_t TruncToInt(double value);
    static int16_t CutTo16(int32_t value) { return static_cast<int16_t>(value); }

protected:
    CDataInfoCommon(int typeCode, int elementSize, std::string format);

    // The cell block in use: the own block or the caller's memory.
    void* Block() const { return m_ppBlock ? *m_ppBlock : nullptr; }
    std::size_t LinearIndex(int i, int j) const {
        return static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(m_nRows);
    }
    template <class T>
    T* CellAt(int i, int j) const { return static_cast<T*>(Block()) + LinearIndex(i, j); }

    // Replaces the own cells by a block of capRows x capCols cells holding the old cells that
    // lie inside both the old and the new counts at their new positions; 0 when allocation
    // fails (the old cells then stay). Counts are updated by the caller.
    virtual int Reallocate(int rows, int cols, std::size_t capRows, std::size_t capCols);
    // Frees the own cells and forgets the counts; outside storage is only forgotten.
    virtual void ReleaseStorage();
    // Called for every cell of a block before it is freed (text cells own their objects).
    virtual void DestroyCell(void* cell);
    // Called for every cell of a fresh block after the old cells have been moved in.
    virtual void CreateCell(void* cell);

    template <class T>
    static int CompareValues(T a, T b) { return a < b ? -1 : (a > b ? 1 : 0); }

    void* m_pOwnBlock = nullptr;
    void** m_ppBlock = nullptr;
    int m_nElementSize;
    int m_bGrowable = 0;
    int m_bOwnsStorage = 0;
    int m_nCols = 0;
    int m_nMaxCols = 0;
    int m_nRows = 0;
    int m_nMaxRows = 0;

private:
    void* m_pOuterBlock = nullptr;      // the caller's cells when bound to outside storage
    std::size_t m_nOwnCells = 0;         // cells allocated in the own block
};
