/*
 * Maps text cells onto the elements of a string array, the caller's or its own, through m_pArray.
 * Bind first releases the old cells, then either adopts the caller's array or has Resize build an
 * own one, which Reallocate fills. After CopySettings there is no array, so cells are out of range
 * until the next Bind.
 */
#include "framework/datainfo/CDataInfoStrArray.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

CDataInfoStrArray::CDataInfoStrArray() : CDataInfoTextCells(kTypeStrArray, 0) {}

void CDataInfoStrArray::ReleaseStorage() {
    m_arrOwn.RemoveAll();
    m_pArray = nullptr;
    m_nRows = 0;
    m_nCols = 0;
}

int CDataInfoStrArray::Bind(void* p, int rows, int cols) {
    ReleaseStorage();
    m_bGrowable = 0;
    m_nMaxRows = rows;
    m_nMaxCols = cols;
    if (p) {
        m_bOwnsStorage = 0;
        m_pArray = static_cast<CStringArray*>(p);
        m_nRows = rows;
        m_nCols = cols;
        return 1;
    }
    m_bOwnsStorage = 1;
    m_pArray = &m_arrOwn;
    // Resize refuses a store that is not growable, so growth is allowed just for this call. The
    // maxima are set beforehand because Resize checks against them.
    m_bGrowable = 1;
    const int ok = Resize(rows, 1, cols, 1);
    m_bGrowable = 0;
    return ok;
}

int CDataInfoStrArray::Reallocate(int rows, int cols, std::size_t, std::size_t) {
    // Keeps rows * cols within int; testing rows first avoids a division by zero.
    if (rows != 0 && cols > std::numeric_limits<int>::max() / rows) return 0;
    try {
        CStringArray fresh;
        fresh.SetSize(rows * cols);
        const int keepRows = std::min(rows, m_nRows);
        const int keepCols = std::min(cols, m_nCols);
        // Positions depend on the row count, so cells are copied one by one: growing 2 x 2 to 3 x
        // 2 takes cell (0, 1) from position 2 to 3. Index still uses the old m_nRows, which the
        // caller updates afterwards.
        for (int j = 0; j < keepCols; ++j)
            for (int i = 0; i < keepRows; ++i) fresh.SetAt(i + j * rows, m_arrOwn.GetAt(Index(i, j)));
        m_arrOwn = std::move(fresh);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_pArray = &m_arrOwn;
    return 1;
}

void CDataInfoStrArray::CopySettings(const CDataInfo& other) {
    if (&other == this) return;
    CDataInfoTextCells::CopySettings(other);
    m_arrOwn.RemoveAll();
    m_pArray = nullptr;   // no cells until the next binding
}

int CDataInfoStrArray::IsInRange(int i, int j) const {
    // The size test covers a caller's array that is too short: with 5 elements bound as 3 x 2,
    // cell (2, 1) is position 5 and out of range.
    return i >= 0 && i < m_nRows && j >= 0 && j < m_nCols && m_pArray &&
           LinearIndex(i, j) < static_cast<std::size_t>(m_pArray->GetSize());
}

void CDataInfoStrArray::MoveCell(int fromI, int toI, int fromJ, int toJ) {
    if (!IsInRange(fromI, fromJ) || !IsInRange(toI, toJ)) return;
    const std::string text = m_pArray->GetAt(Index(fromI, fromJ));
    m_pArray->SetAt(Index(toI, toJ), text);
}

void CDataInfoStrArray::PutText(std::string text, int i, int j) {
    if (IsInRange(i, j)) m_pArray->SetAt(Index(i, j), text);
}
