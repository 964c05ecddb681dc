/*
 * Owns a lift type's analyses and hands out plain pointers to them, found by index or by first
 * matching name, which stay valid while the lift type lives.
 */
#include "app/sheets/CWFLiftType.h"

void CWFLiftType::AddAnalysis(std::unique_ptr<CWFAnalysis> analysis)
{
    if (analysis)
        m_analyses.push_back(std::move(analysis));
}

CWFAnalysis* CWFLiftType::GetAnalysis(int i) const
{
    if (i < 0 || i >= GetAnalysisCount())
        return nullptr;
    return m_analyses[static_cast<std::size_t>(i)].get();
}

CWFAnalysis* CWFLiftType::FindAnalysis(const std::string& name) const
{
    for (const auto& analysis : m_analyses)
        if (analysis->GetName() == name)
            return analysis.get();
    return nullptr;
}
