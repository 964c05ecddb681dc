#include "library/CBaseTubularDB.h"

#include "framework/datainfo/CDataInfo.h"

#include <cmath>

CBaseTubularDB::~CBaseTubularDB() { DeleteRows(); }

void CBaseTubularDB::Append(const Row* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        m_allRows.push_back(std::make_unique<CPipeProperties>(rows[i].od, rows[i].weight, rows[i].id));
}

void CBaseTubularDB::BuildUniqueRows()
{
    m_uniqueRows.clear();
    for (const auto& row : m_allRows) {
        bool repeated = false;
        for (const auto& u : m_uniqueRows)
            if (u->m_dOD == row->m_dOD && u->m_dWeight == row->m_dWeight && u->m_dID == row->m_dID) {
                repeated = true;
                break;
            }
        if (!repeated)
            m_uniqueRows.push_back(std::make_unique<CPipeProperties>(row->m_dOD, row->m_dWeight, row->m_dID));
    }
}

void CBaseTubularDB::DeleteRows()
{
    m_allRows.clear();
    m_uniqueRows.clear();
}

int CBaseTubularDB::FindRow(double od, double weight) const
{
    if (od == CDataInfo::kMissingDouble)
        return -1;
    for (size_t i = 0; i < m_uniqueRows.size(); ++i)
        if (std::fabs(m_uniqueRows[i]->m_dOD - od) <= 0.001 + 1e-12 && m_uniqueRows[i]->m_dWeight == weight)
            return static_cast<int>(i);
    return -1;
}

int CBaseTubularDB::GetODs(double* values) const
{
    int n = 0;
    for (size_t i = 0; i < m_uniqueRows.size(); ++i)
        if (i == 0 || m_uniqueRows[i]->m_dOD != m_uniqueRows[i - 1]->m_dOD)
            values[n++] = m_uniqueRows[i]->m_dOD;
    return n;
}

int CBaseTubularDB::GetWeights(double od, double* values) const
{
    int n = 0;
    for (const auto& row : m_uniqueRows)
        if (row->m_dOD == od)
            values[n++] = row->m_dWeight;
    return n;
}

bool CBaseTubularDB::FindID(double od, double weight, double& id) const
{
    for (const auto& row : m_uniqueRows)
        if (row->m_dOD == od && row->m_dWeight == weight) {
            id = row->m_dID;
            return true;
        }
    id = CDataInfo::kMissingDouble;
    return false;
}
