/*
 * Reads one entry by index, returning a copy rather than a reference.
 */
#include "app/sheets/CWFPage.h"

CWFPage::DataBlock CWFPage::GetDataBlock(int i) const
{
    if (i < 0 || i >= GetCount())
        return {};
    return m_blocks[static_cast<std::size_t>(i)];
}
