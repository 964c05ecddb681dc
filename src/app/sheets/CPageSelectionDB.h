#pragma once
// The data guide's model: for every lift type the analyses it offers, for every analysis the
// ten well-data pages, for every page the fields the analysis needs there. A fixed table,
// built complete by the constructor and only read afterwards; a sheet holds one.
#include "app/sheets/CWFLiftType.h"

#include <memory>
#include <string>
#include <vector>

class CPageSelectionDB {
public:
    CPageSelectionDB();

    int GetLiftTypeCount() const { return static_cast<int>(m_liftTypes.size()); }
    CWFLiftType* GetLiftType(int i) const;

    // The page of that name in the first analysis of that name offered by the lift type of
    // that name; none when any of them is not there. Names compare exactly, case included.
    CWFPage* FindPage(const std::string& liftType, const std::string& analysis, const std::string& page) const;

private:
    std::vector<std::unique_ptr<CWFLiftType>> m_liftTypes;
};
