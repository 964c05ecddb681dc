/*
 * Holds the export classes grouped by module and passes column requests on to them. Two cursors
 * are shared state: the current module decides which classes the column queries and a partial
 * LoadConfig touch, and the current class serves the walk over the infos and the default of
 * GetSubTypeKey. Classes have to be registered before anything can be attached or loaded.
 * Attaching a source discards that class's columns, so the saved configuration is read again
 * straight afterwards.
 */
#include "io/exportconfig/CDataExportMgr.h"

#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "io/exportconfig/CDataExportDataDesc.h"
#include "io/exportconfig/CDataExportInfo.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"

#include <algorithm>

CDataExportMgr::CDataExportMgr() = default;

CDataExportMgr::~CDataExportMgr() = default;

std::string CDataExportMgr::GetConfigPath() const
{
    // A workspace set on the manager wins over the session's; without either, the folder stays
    // empty.
    std::string folder = m_strWorkspace;
    if (folder.empty())
        if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
            folder = session->GetWS_Mgr()->GetWorkSpace();
    return path::Join(folder, kFileName);
}

// A new module becomes the current one, while adding to an existing module leaves the cursor
// alone. The class key is not checked for duplicates, and FindInfo returns the first match.
int CDataExportMgr::AddClass(const std::string& module, const std::string& classKey)
{
    auto at = std::find(m_Modules.begin(), m_Modules.end(), module);
    if (at == m_Modules.end()) {
        m_Modules.push_back(module);
        m_nModule = static_cast<int>(m_Modules.size()) - 1;
        // The push_back may have moved the elements, so the iterator is taken anew.
        at = m_Modules.end() - 1;
    }
    m_Classes.push_back(std::make_unique<CDataExportInfo>(classKey, static_cast<int>(at - m_Modules.begin())));
    return 1;
}

// The cursor is left on the last module newly added, so a walk has to begin with GetFirstModule. A
// second call without RemoveAll would enter each class twice.
void CDataExportMgr::RegisterClasses()
{
    for (const ClassRow& row : kClasses)
        AddClass(row.module, row.key);
}

std::string CDataExportMgr::GetFirstModule()
{
    m_nModule = 0;
    return GetCurrentModule();
}

// The cursor stops one past the last module, where further calls keep returning kEndOfModules and
// the module column queries add nothing.
std::string CDataExportMgr::GetNextModule()
{
    if (m_nModule < GetModuleCount())
        ++m_nModule;
    return GetCurrentModule();
}

std::string CDataExportMgr::GetCurrentModule() const
{
    return m_nModule >= 0 && m_nModule < GetModuleCount() ? m_Modules[static_cast<size_t>(m_nModule)]
                                                          : std::string(kEndOfModules);
}

std::string CDataExportMgr::GetModuleName(int index) const
{
    return index >= 0 && index < GetModuleCount() ? m_Modules[static_cast<size_t>(index)] : std::string();
}

// The name must match exactly, without trimming; an unknown one leaves the current module as it
// was.
void CDataExportMgr::SetCurrentModule(const std::string& name)
{
    const auto at = std::find(m_Modules.begin(), m_Modules.end(), name);
    if (at != m_Modules.end())
        m_nModule = static_cast<int>(at - m_Modules.begin());
}

int CDataExportMgr::HasModule(const std::string& name) const
{
    const std::string trimmed = text::Trim(name);
    return std::find(m_Modules.begin(), m_Modules.end(), trimmed) != m_Modules.end() ? 1 : 0;
}

void CDataExportMgr::GetModuleColumns(std::vector<CDataExportDataDesc*>& out, int flag)
{
    for (const auto& info : m_Classes)
        if (info->GetModuleIndex() == m_nModule)
            info->GetColumns(out, flag);
}

void CDataExportMgr::GetClassColumns(std::vector<CDataExportDataDesc*>& out, int flag, const std::string& classKey)
{
    for (const auto& info : m_Classes)
        if (info->GetModuleIndex() == m_nModule && info->GetKey() == classKey)
            info->GetColumns(out, flag);
}

// Goes by the module's name, so the current module neither matters nor changes.
void CDataExportMgr::SetModuleColumns(const std::string& module, int flag)
{
    if (!HasModule(module))
        return;
    const std::string trimmed = text::Trim(module);
    for (const auto& info : m_Classes)
        if (GetModuleName(info->GetModuleIndex()) == trimmed)
            info->SetAll(flag);
}

// Closes the gap a returned column leaves. The array must be in report order and still contain the
// column, because its position is used as an index: returning B from A0 B1 C2 D3 moves C to 1 and
// D to 2.
void CDataExportMgr::ReturnColumn(const std::vector<CDataExportDataDesc*>& chosen, CDataExportDataDesc* column)
{
    const int position = column->GetOrder();
    column->SetAvailable(1);
    column->SetOrder(CDataExportDataDesc::kNotPlaced);
    // A column that had no place leaves no gap.
    if (position < 0)
        return;
    for (size_t i = static_cast<size_t>(position) + 1; i < chosen.size(); ++i)
        if (chosen[i] != column)
            chosen[i]->SetOrder(chosen[i]->GetOrder() - 1);
}

int CDataExportMgr::AttachAnalysis(const std::string& classKey, CTestAnalysis* analysis)
{
    CDataExportInfo* info = FindInfo(classKey);
    if (!info)
        return 0;
    info->AttachAnalysis(analysis);
    // The new source starts with default flags, so the saved choice is read back. Only classes of
    // the current module are read, so this class's module must be current; unsaved changes to
    // columns the file lists in that module are overwritten.
    LoadConfig(0);
    return 1;
}

int CDataExportMgr::AttachWellData(const std::string& classKey, CWellData* well)
{
    CDataExportInfo* info = FindInfo(classKey);
    if (!info)
        return 0;
    info->AttachWellData(well);
    LoadConfig(0);
    return 1;
}

// The classes stay registered and build again on next use, but choices not saved before this are
// lost.
void CDataExportMgr::ReleaseAll()
{
    for (const auto& info : m_Classes)
        info->Release();
}

std::string CDataExportMgr::GetModuleKey(const std::string& module) const
{
    const std::string name = module.empty() ? GetCurrentModule() : module;
    if (name == "Dynamometer" || name == "Valve" || name == "Counter Balance Effect")
        return "DYNAMOMETER";
    if (name == "Acoustic Single Shot")
        return "ACCOUSTIC";
    return {};
}

std::string CDataExportMgr::GetTestTypeKey(const std::string& classKey)
{
    if (classKey == "DYNA" || classKey == "CStrokeAnalysis" || classKey == "VALVE" || classKey == "CBE")
        return "DYNAMOMETER";
    if (classKey == "SINGLESHOT")
        return "ACCOUSTIC";
    if (classKey == "POWER")
        return "POWER";
    return {};
}

// An empty key stands for the class that GetFirstInfo and GetNextInfo last reached; past the end
// of that walk the result is empty.
std::string CDataExportMgr::GetSubTypeKey(const std::string& classKey) const
{
    std::string key = classKey;
    if (key.empty() && m_nClass >= 0 && m_nClass < static_cast<int>(m_Classes.size()))
        key = m_Classes[static_cast<size_t>(m_nClass)]->GetKey();
    if (key == "DYNA" || key == "CStrokeAnalysis")
        return "DYNA";
    if (key == "SINGLESHOT" || key == "VALVE" || key == "CBE" || key == "POWER")
        return key;
    return {};
}

CDataExportInfo* CDataExportMgr::GetFirstInfo()
{
    m_nClass = 0;
    return m_Classes.empty() ? nullptr : m_Classes.front().get();
}

// Start with GetFirstInfo, which resets the cursor. At the end the cursor rests one past the last
// class, and null is returned from then on.
CDataExportInfo* CDataExportMgr::GetNextInfo()
{
    if (m_nClass < static_cast<int>(m_Classes.size()))
        ++m_nClass;
    return m_nClass < static_cast<int>(m_Classes.size()) ? m_Classes[static_cast<size_t>(m_nClass)].get() : nullptr;
}

CDataExportInfo* CDataExportMgr::FindInfo(const std::string& classKey) const
{
    for (const auto& info : m_Classes)
        if (info->GetKey() == classKey)
            return info.get();
    return nullptr;
}

// Destroying the infos releases their sources and columns, so info and column pointers obtained
// earlier become invalid.
void CDataExportMgr::RemoveAll()
{
    m_Classes.clear();
    m_Modules.clear();
}

// Write builds the columns of each class, so classes without a source may have one made just to be
// saved.
std::string CDataExportMgr::FormatConfig()
{
    std::string text;
    for (const auto& info : m_Classes)
        info->Write(text);
    return text + kEndMarker;
}

bool CDataExportMgr::SaveConfig()
{
    return files::WriteFileAtomic(GetConfigPath(), FormatConfig());
}

// A non-zero argument reads all classes, 0 only those of the current module. If the file cannot be
// read, the columns keep their present state.
void CDataExportMgr::LoadConfig(int all)
{
    std::string text;
    if (!files::ReadFile(GetConfigPath(), text))
        return;
    for (const auto& info : m_Classes)
        if (all || info->GetModuleIndex() == m_nModule)
            info->Read(text);
}
