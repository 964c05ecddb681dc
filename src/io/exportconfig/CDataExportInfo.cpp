/*
 * Builds the columns of one export class from its source on first use, and keeps which are chosen
 * and in what order. The methods that need columns call Build, which makes a source if none is
 * attached; Release or a new attachment throws the columns away, and the next use builds them
 * afresh with default flags. Write and Read carry flags and positions across such a rebuild as
 * text. A flag of 0 means chosen, and pending columns get their real position only when the chosen
 * ones are collected.
 */
#include "io/exportconfig/CDataExportInfo.h"

#include "framework/data/CDataObject.h"
#include "io/exportconfig/CDataExportDataDesc.h"
#include "model/analysis/CTestAnalysis.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/dynamometer/analysis/CCBETestAnalysis.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/analysis/CValveTestAnalysis.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"
#include "platform/core/TextUtil.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <algorithm>

namespace {

constexpr const char* kEol = "\r\n";
constexpr const char* kWellDataKey = "CWellData";

std::unique_ptr<CTestAnalysis> NewAnalysis(const std::string& key)
{
    if (key == "DYNA")
        return std::make_unique<CDynTestAnalysis>();
    if (key == "CBE")
        return std::make_unique<CCBETestAnalysis>();
    if (key == "VALVE")
        return std::make_unique<CValveTestAnalysis>();
    if (key == "SINGLESHOT")
        return std::make_unique<CQFTestAnalysis>();
    if (key == "POWER")
        return std::make_unique<CPwrTestAnalysis>();
    return nullptr;
}

} // namespace

CDataExportInfo::CDataExportInfo(std::string classKey, int moduleIndex)
    : m_strKey(std::move(classKey)), m_nModule(moduleIndex)
{
}

CDataExportInfo::~CDataExportInfo()
{
    Release();
}

void CDataExportInfo::Release()
{
    // The columns point into the source's data objects, so they go before it does. Column pointers
    // handed out earlier are invalid from here on.
    m_Columns.clear();
    m_bBuilt = 0;
    if (m_bBoundCatalogue) {
        if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr())
            catalogue->BindWellData(nullptr);
        m_bBoundCatalogue = false;
    }
    // One flag serves both pointers, since Build makes only one of them and deleting a null
    // pointer does nothing.
    if (m_bOwned) {
        delete m_pAnalysis;
        delete m_pWellData;
    }
    m_pAnalysis = nullptr;
    m_pWellData = nullptr;
    m_bOwned = 0;
}

// The caller keeps ownership and must keep the analysis alive while the columns are in use.
// Nothing is built yet; that waits for the first method that needs columns.
void CDataExportInfo::AttachAnalysis(CTestAnalysis* analysis)
{
    Release();
    m_pAnalysis = analysis;
}

void CDataExportInfo::AttachWellData(CWellData* well)
{
    Release();
    m_pWellData = well;
}

void CDataExportInfo::Build()
{
    // An attached source takes precedence over making one. A key that NewAnalysis does not know
    // leaves both pointers null, and the class ends up with no columns.
    if (!m_pAnalysis && !m_pWellData) {
        if (m_strKey == kWellDataKey) {
            m_pWellData = new CWellData();
            m_bOwned = 1;
        } else if (auto made = NewAnalysis(m_strKey)) {
            // Only an analysis made here has its results built; an attached one is used as it
            // stands.
            made->BuildResults();
            m_pAnalysis = made.release();
            m_bOwned = 1;
        }
    }
    if (m_bBuilt)
        return;
    std::vector<CDataObject*> objects;
    if (m_strKey == kWellDataKey && m_pWellData) {
        if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
            // The catalogue is shared, so binding this record changes what it shows elsewhere too.
            // The flag makes Release undo the binding.
            catalogue->BindWellData(m_pWellData);
            m_bBoundCatalogue = true;
            const CObArray& bound = catalogue->GetBoundObjects();
            for (int i = 0; i < bound.GetSize(); ++i)
                if (auto* object = dynamic_cast<CDataObject*>(bound.GetAt(i)))
                    objects.push_back(object);
        }
    } else if (m_pAnalysis) {
        objects = m_pAnalysis->GetDataObjects();
        // Power analyses share one set of results, listed by the first one made only; every
        // power test exports the same five.
        if (objects.empty() && m_strKey == "POWER")
            for (const char* key : {"s_pdoMeaUpStrokePeak", "s_pdoMeaDwnStrokePeak", "s_pdoAdjUpStrokePeak",
                                    "s_pdoAdjDwnStrokePeak", "s_pdoCBChangeForBalance"})
                if (CDataObject* object = CPwrTestAnalysis::FindItem(key))
                    objects.push_back(object);
    }
    // An object with three cells gives three columns, for cells 0, 1 and 2; an object with a count
    // of zero or less gives none. New columns start as available and unplaced.
    for (CDataObject* object : objects) {
        const int cells = std::max(object->GetCount(0), 0);
        for (int j = 0; j < cells; ++j)
            m_Columns.push_back(std::make_unique<CDataExportDataDesc>(object, j, CDataExportDataDesc::kNotPlaced));
    }
    // Set even when no column was found, so an empty result is not tried again until Release
    // clears it.
    m_bBuilt = 1;
}

const std::vector<std::unique_ptr<CDataExportDataDesc>>& CDataExportInfo::GetAllColumns()
{
    Build();
    return m_Columns;
}

// Numbers the pending columns from alreadyPlaced on, then sorts by moving position 0, 1, 2 and so
// on to the end in turn. With A at 1, B pending, C at 0 and two placed, B gets 2; the array then
// goes A B C, B C A, C A B. Positions must run from 0 without gaps or repeats for a fully sorted
// result.
void CDataExportInfo::SortChosen(std::vector<CDataExportDataDesc*>& columns, int alreadyPlaced)
{
    int next = alreadyPlaced;
    for (CDataExportDataDesc* c : columns)
        if (c->GetOrder() == CDataExportDataDesc::kPending)
            c->SetOrder(next++);
    const int n = static_cast<int>(columns.size());
    for (int j = 0; j < n; ++j) {
        // The first entry at position j goes to the end; the ones left in front are those
        // whose position names no place (or a place taken twice).
        const size_t limit = columns.size() - static_cast<size_t>(j);
        for (size_t i = 0; i < limit; ++i)
            if (columns[i]->GetOrder() == j) {
                CDataExportDataDesc* moved = columns[i];
                columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(i));
                columns.push_back(moved);
                break;
            }
    }
}

void CDataExportInfo::GetColumns(std::vector<CDataExportDataDesc*>& out, int flag)
{
    Build();
    // Counts this class's chosen columns that are not pending; with two of them, the first pending
    // one gets position 2.
    int placed = 0;
    for (const auto& c : m_Columns) {
        if (c->IsAvailable() != flag)
            continue;
        out.push_back(c.get());
        if (c->GetOrder() != CDataExportDataDesc::kPending)
            ++placed;
    }
    if (flag == 0)
        SortChosen(out, placed);
}

// The key is trimmed because the batch format has a blank before its equals sign. The pointer
// returned holds until the next Release.
CDataExportDataDesc* CDataExportInfo::FindColumn(const std::string& key)
{
    Build();
    const std::string wanted = text::Trim(key);
    for (const auto& c : m_Columns)
        if (c->GetKey() == wanted)
            return c.get();
    return nullptr;
}

void CDataExportInfo::SetAll(int flag)
{
    Build();
    if (flag != 0) {
        for (const auto& c : m_Columns) {
            c->SetAvailable(flag);
            c->SetOrder(CDataExportDataDesc::kNotPlaced);
        }
        return;
    }
    // Counted before the loop changes any flag. With two columns already chosen, the first
    // available one gets position 2.
    int next = CountChosen();
    for (const auto& c : m_Columns)
        if (c->IsAvailable()) {
            c->SetAvailable(0);
            c->SetOrder(next++);
        }
}

int CDataExportInfo::CountChosen()
{
    Build();
    return static_cast<int>(std::count_if(m_Columns.begin(), m_Columns.end(),
                                          [](const auto& c) { return c->IsAvailable() == 0; }));
}

// Read expects the equals sign directly before a one-digit flag, so the line must be written
// without blanks and the flag must stay within 0 to 9.
void CDataExportInfo::Write(std::string& out)
{
    Build();
    out += "[" + m_strKey + "]" + kEol;
    for (const auto& c : m_Columns)
        out += text::Format("%s=%d,%d", c->GetKey().c_str(), c->IsAvailable(), c->GetOrder()) + kEol;
}

// Columns that the section does not name keep their flag and position, as do all of them when the
// section is absent.
void CDataExportInfo::Read(const std::string& file)
{
    Build();
    const std::string tag = "[" + m_strKey + "]";
    const size_t at = file.find(tag);
    if (at == std::string::npos)
        return;
    // The section ends at the next opening bracket, or at the end of the text when none follows.
    const size_t end = std::min(file.find('[', at + tag.size()), file.size());
    size_t line = file.find(kEol, at + tag.size());
    if (line == std::string::npos || line >= end)
        return;
    line += 2;
    while (line < end) {
        const size_t stop = file.find(kEol, line);
        if (stop == std::string::npos || stop > end)
            break;  // a line without its CR LF is not read
        const std::string text = file.substr(line, stop - line);
        line = stop + 2;
        const size_t comma = text.find(',');
        // The flag is the character before the comma, or the last one when there is no comma. In
        // "m_pdoRodLength2=0,3" the comma is at 17, so the flag is at 16, the equals sign at 15
        // and the key is the first 15 characters.
        const size_t flagAt = comma == std::string::npos ? (text.empty() ? std::string::npos : text.size() - 1)
                                                         : (comma == 0 ? std::string::npos : comma - 1);
        if (flagAt == std::string::npos || flagAt == 0 || text[flagAt - 1] != '=')
            continue;  // no "key=flag": names no column
        const char flagChar = text[flagAt];
        if (flagChar < '0' || flagChar > '9')
            continue;
        const int position = comma == std::string::npos ? CDataExportDataDesc::kNotPlaced
                                                         : text::LeadingInt(text.substr(comma + 1));
        if (CDataExportDataDesc* column = FindColumn(text.substr(0, flagAt - 1))) {
            column->SetAvailable(flagChar - '0');
            column->SetOrder(position);
        }
    }
}
