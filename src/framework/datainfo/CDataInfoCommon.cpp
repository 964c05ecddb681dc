/*
 * Keeps the cells of a typed store in one flat block of equal-sized elements, either allocated
 * here or supplied by the caller. Bind picks between the two and fixes the counts. Size changes go
 * through Resize, which checks limits and ownership, and then Reallocate, which carries the cells
 * over; InsertCells and DeleteCells pair that with MoveCells. Cell types take part through
 * CreateCell, DestroyCell and SetMissing.
 */
#include "framework/datainfo/CDataInfoCommon.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The count rounded up to its block, but never above a set maximum.
std::size_t Capacity(int count, int block, int maximum) {
    const std::size_t b = block > 0 ? static_cast<std::size_t>(block) : 1;
    // A count of 5 in blocks of 4 gives (5 + 3) / 4 * 4 = 8, and a maximum of 6 cuts that to 6. A
    // maximum of 0 means no limit.
    std::size_t cap = (static_cast<std::size_t>(count) + b - 1) / b * b;
    if (maximum > 0 && cap > static_cast<std::size_t>(maximum)) cap = static_cast<std::size_t>(maximum);
    return cap;
}

} // namespace

CDataInfoCommon::CDataInfoCommon(int typeCode, int elementSize, std::string format)
    : CDataInfo(typeCode, std::move(format)), m_ppBlock(&m_pOwnBlock), m_nElementSize(elementSize) {}

// Derived parts are already gone here, so the DestroyCell reached is the empty one below. A type
// whose cells own something has to call ReleaseStorage in its own destructor.
CDataInfoCommon::~CDataInfoCommon() { ReleaseStorage(); }

int32_t CDataInfoCommon::TruncToInt(double value) {
    // Casting a double outside the int range is undefined, so it is caught first. The negated test
    // also catches NaN, which fails both comparisons. -2147483648.5 is let through, since it
    // truncates to a valid int.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void CDataInfoCommon::DestroyCell(void*) {}

void CDataInfoCommon::CreateCell(void*) {}

void CDataInfoCommon::ReleaseStorage() {
    if (m_bOwnsStorage && m_pOwnBlock) {
        auto* bytes = static_cast<unsigned char*>(m_pOwnBlock);
        // Goes over the allocated cells, which can be more than rows times columns when the
        // capacity was rounded up. Outside storage is only forgotten, not freed.
        for (std::size_t k = 0; k < m_nOwnCells; ++k) DestroyCell(bytes + k * m_nElementSize);
        std::free(m_pOwnBlock);
    }
    m_pOwnBlock = nullptr;
    m_nOwnCells = 0;
    m_pOuterBlock = nullptr;
    // A store bound again starts from no cells, so every cell it allocates starts missing.
    m_nRows = 0;
    m_nCols = 0;
}

int CDataInfoCommon::Bind(void* p, int rows, int cols) {
    ReleaseStorage();
    m_bGrowable = 0;
    m_ppBlock = &m_pOwnBlock;
    m_nMaxRows = rows;
    m_nMaxCols = cols;
    if (p) {
        m_bOwnsStorage = 0;
        m_pOuterBlock = p;
        m_ppBlock = &m_pOuterBlock;
        m_nRows = rows;
        m_nCols = cols;
        return 1;
    }
    m_bOwnsStorage = 1;
    // Resize refuses a store that is not growable, so the flag is on just for this first
    // allocation.
    m_bGrowable = 1;
    const int ok = Resize(rows, 1, cols, 1);
    m_bGrowable = 0;
    return ok;
}

int CDataInfoCommon::Reallocate(int rows, int cols, std::size_t capRows, std::size_t capCols) {
    const std::size_t size = static_cast<std::size_t>(m_nElementSize);
    if (size == 0) return 0;
    // Checks by division that rows times columns times element size fits size_t; testing capRows
    // first avoids dividing by zero.
    if (capRows && capCols > std::numeric_limits<std::size_t>::max() / size / capRows) return 0;
    const std::size_t cells = capRows * capCols;
    unsigned char* fresh = nullptr;
    if (cells) {
        fresh = static_cast<unsigned char*>(std::calloc(cells, size));
        if (!fresh) return 0;
    }
    auto* old = static_cast<unsigned char*>(m_pOwnBlock);
    if (old) {
        const int keepRows = std::min(rows, m_nRows);
        const int keepCols = std::min(cols, m_nCols);
        for (int j = 0; j < keepCols; ++j) {
            for (int i = 0; i < keepRows; ++i) {
                unsigned char* from = old + LinearIndex(i, j) * size;
                // Cells lie column after column with the new row count as the step: with 3 rows,
                // cell (1, 2) goes to 1 + 2 * 3 = 7. The bytes are moved without a copy of what
                // they may point to.
                std::memcpy(fresh + (static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * rows) * size,
                            from, size);
                std::memset(from, 0, size);    // moved: the old block no longer holds it
            }
        }
        // The moved cells are all zero bytes by now, so DestroyCell must accept a zeroed cell and
        // do nothing for it.
        for (std::size_t k = 0; k < m_nOwnCells; ++k) DestroyCell(old + k * size);
        std::free(old);
    }
    // Runs over carried cells as well as new ones, so an override must leave a cell that is
    // already filled alone.
    for (std::size_t k = 0; k < cells; ++k) CreateCell(fresh + k * size);
    m_pOwnBlock = fresh;
    m_nOwnCells = cells;
    return 1;
}

int CDataInfoCommon::Resize(int rows, int rowBlock, int cols, int colBlock) {
    if (cols < 0 || rows < 0) return 0;
    if (m_nMaxCols != 0 && cols > m_nMaxCols) return 0;
    if (m_nMaxRows != 0 && rows > m_nMaxRows) return 0;
    // Outside storage is the caller's: it is never reallocated.
    if (!m_bGrowable || !m_bOwnsStorage) return 0;
    // The counts change only after this succeeds: Reallocate needs the old ones to find the
    // overlap, and on failure the old block and counts are still valid.
    if (!Reallocate(rows, cols, Capacity(rows, rowBlock, m_nMaxRows), Capacity(cols, colBlock, m_nMaxCols)))
        return 0;
    const int oldRows = m_nRows;
    const int oldCols = m_nCols;
    m_nRows = rows;
    m_nCols = cols;
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i)
            if (i >= oldRows || j >= oldCols) SetMissing(i, j);
    return 1;
}

int CDataInfoCommon::InsertCells(int at, int count, int flag) {
    if (count == 0) return 1;
    const int n = flag ? m_nRows : m_nCols;
    if (count < 0 || at < 0 || at > n) return 0;
    if (!m_bGrowable || !m_bOwnsStorage) return 0;   // a bound store keeps its counts
    if (count > std::numeric_limits<int>::max() - n) return 0;
    if (!Resize(flag ? n + count : m_nRows, 1, flag ? m_nCols : n + count, 1)) return 0;
    // With 5 cells, inserting 2 at 2 grows to 7, moves cells 2 to 4 to 4 to 6, and marks 2 and 3
    // missing.
    return MoveCells(at, at + count, n - at, 1, flag);
}

int CDataInfoCommon::DeleteCells(int at, int count, int flag) {
    const int n = flag ? m_nRows : m_nCols;
    if (at < 0 || at >= n) return 0;
    if (count == 0) return 1;
    if (count < 0) return 0;
    // All or nothing: a store that cannot shrink keeps every cell where it is.
    if (!m_bGrowable || !m_bOwnsStorage) return 0;
    // A count past the end is cut: of 5 cells, deleting 9 at 3 removes 2. The tail moves down
    // before Resize, which would otherwise cut off cells still needed.
    const int removed = std::min(count, n - at);
    if (!MoveCells(at + removed, at, n - at - removed, 0, flag)) return 0;
    return Resize(flag ? n - removed : m_nRows, 1, flag ? m_nCols : n - removed, 1);
}

int CDataInfoCommon::MoveCells(int from, int to, int count, int fill, int flag) {
    if (count <= 0) return 1;
    if (from < 0 || to < 0) return 0;
    // Worked out in 64 bits, because the sum could overflow an int before it is compared.
    const int64_t farthest = static_cast<int64_t>(std::max(from, to)) + count - 1;
    if (farthest > std::numeric_limits<int>::max()) return 0;
    const int otherCount = flag ? m_nCols : m_nRows;
    const int lastOther = otherCount > 0 ? otherCount - 1 : 0;
    const int far = static_cast<int>(farthest);
    if (!(flag ? EnsureCell(far, lastOther) : EnsureCell(lastOther, far))) return 0;
    // Read again after EnsureCell, which may have grown an index from 0 to 1.
    const int others = flag ? m_nCols : m_nRows;
    for (int o = 0; o < others; ++o) {
        auto move = [&](int k) {
            if (flag) MoveCell(from + k, to + k, o, o);
            else MoveCell(o, o, from + k, to + k);
        };
        // The ranges may overlap. Moving up starts from the last cell and moving down from the
        // first, so no source is overwritten before it has been moved.
        if (to > from) {
            for (int k = count - 1; k >= 0; --k) move(k);
        } else {
            for (int k = 0; k < count; ++k) move(k);
        }
        if (fill) {
            for (int p = from; p < from + count; ++p) {
                // Cells that are also targets already hold moved values, so only the vacated ones
                // are marked missing.
                if (p >= to && p < to + count) continue;
                if (flag) SetMissing(p, o);
                else SetMissing(o, p);
            }
        }
    }
    return 1;
}

void CDataInfoCommon::MoveCell(int fromI, int toI, int fromJ, int toJ) {
    if (!IsInRange(fromI, fromJ) || !IsInRange(toI, toJ)) return;
    auto* bytes = static_cast<unsigned char*>(Block());
    const std::size_t size = static_cast<std::size_t>(m_nElementSize);
    std::memmove(bytes + LinearIndex(toI, toJ) * size, bytes + LinearIndex(fromI, fromJ) * size, size);
}

int CDataInfoCommon::IsInRange(int i, int j) const {
    return i >= 0 && i < m_nRows && j >= 0 && j < m_nCols && Block() != nullptr;
}

int CDataInfoCommon::EnsureCell(int i, int j) {
    if (IsInRange(i, j)) return 1;
    if (i < 0 || j < 0) return 0;
    // Growing along one index keeps the other's count, so no cell is lost.
    return Resize(std::max(i + 1, m_nRows), 1, std::max(j + 1, m_nCols), 1);
}

void CDataInfoCommon::SetGrowable(int flag) { m_bGrowable = flag; }
int CDataInfoCommon::IsGrowable() const { return m_bGrowable; }
void CDataInfoCommon::SetOwnsStorage(int flag) { m_bOwnsStorage = flag; }
int CDataInfoCommon::OwnsStorage() const { return m_bOwnsStorage; }

int CDataInfoCommon::GetMaximum(int which) const { return which == 1 ? m_nMaxCols : m_nMaxRows; }

int CDataInfoCommon::GetCount(int which) const { return which == 1 ? m_nCols : m_nRows; }

void CDataInfoCommon::CopySettings(const CDataInfo& other) {
    // Releasing must come before m_bOwnsStorage is overwritten, or an own block could be left
    // unfreed.
    if (&other == this) return;
    // The own cells go first: the copied settings describe no cells of this store.
    ReleaseStorage();
    CDataInfo::CopySettings(other);
    if (auto* common = dynamic_cast<const CDataInfoCommon*>(&other)) {
        m_bGrowable = common->m_bGrowable;
        m_bOwnsStorage = common->m_bOwnsStorage;
        m_nCols = common->m_nCols;
        m_nMaxCols = common->m_nMaxCols;
        m_nRows = common->m_nRows;
        m_nMaxRows = common->m_nMaxRows;
    }
    m_pOwnBlock = nullptr;
    m_ppBlock = nullptr;
}

CDataInfoCommon& CDataInfoCommon::CopyFrom(const CDataInfoCommon& other) {
    if (&other == this) return *this;
    Assign(other);
    // Assign has copied the other's counts and ownership but no cells. Bind resets the counts and
    // allocates own cells, so the later writes do not reach a variable bound earlier.
    Bind(nullptr, other.GetCount(0), other.GetCount(1));
    const int rows = other.GetCount(0);
    const int cols = other.GetCount(1);
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i) CopyCellFrom(i, j, &other, i, j);
    return *this;
}
