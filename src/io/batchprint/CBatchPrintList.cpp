/*
 * Appends entries in call order, without looking for duplicates.
 */
#include "io/batchprint/CBatchPrintList.h"

void CBatchPrintList::Add(const std::string& group, const std::string& fileName, uint32_t flags)
{
    m_Entries.push_back({group, fileName, flags, {}});
}
