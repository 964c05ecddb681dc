#pragma once
// A lift type (a production-method name of the well record) with the analyses the data guide
// offers for it, in the order built.
#include "app/sheets/CWFAnalysis.h"

#include <memory>
#include <string>
#include <vector>

class CWFLiftType {
public:
    explicit CWFLiftType(std::string name) : m_strName(std::move(name)) {}

    const std::string& GetName() const { return m_strName; }
    // Appends the analysis and takes it over; a null one is ignored.
    void AddAnalysis(std::unique_ptr<CWFAnalysis> analysis);
    int GetAnalysisCount() const { return static_cast<int>(m_analyses.size()); }
    // The i-th analysis; none out of range.
    CWFAnalysis* GetAnalysis(int i) const;
    // The first analysis of that name (exact, case counts); none when not offered.
    CWFAnalysis* FindAnalysis(const std::string& name) const;

private:
    std::string m_strName;
    std::vector<std::unique_ptr<CWFAnalysis>> m_analyses;
};
