/*
 * Builds a fixed tree of lift types, analyses and pages once, in the constructor, and then answers
 * lookups in it. The tables pair an analysis name with the CWFAnalysis method that fills it. The
 * database owns the lift types, so the pointers it returns are valid only while it lives.
 */
#include "app/sheets/CPageSelectionDB.h"

#include <initializer_list>

namespace {

using Fill = void (CWFAnalysis::*)();
struct AnalysisMaker {
    const char* name;
    Fill fill;
};

constexpr AnalysisMaker kCommon[] = {
    {"LiqLevel", &CWFAnalysis::AddLiqLevelData},
    {"BHP", &CWFAnalysis::AddBhpData},
    {"IPR", &CWFAnalysis::AddIprData},
    {"BuildUp", &CWFAnalysis::AddBuildUpData},
};
constexpr AnalysisMaker kRodPumpOnly[] = {
    {"PumpCard", &CWFAnalysis::AddPumpCardData},
    {"TorqueDyna", &CWFAnalysis::AddTorqueDynaData},
    {"TorqueKW", &CWFAnalysis::AddTorqueKwData},
    {"LiftCost", &CWFAnalysis::AddLiftCostData},
};

}  // namespace

CPageSelectionDB::CPageSelectionDB()
{
    for (const char* name : {"Electrical Submersible Pump", "Other", "Plunger Lift", "Rod Pump", "Flowing Well (Oil)",
                             "Flowing Well (Gas)", "Gas Lift", "Progressive Cavity Pump"}) {
        auto liftType = std::make_unique<CWFLiftType>(name);
        auto add = [&](const AnalysisMaker& maker) {
            // The fill runs through the member pointer before the analysis is moved into its lift
            // type.
            auto analysis = std::make_unique<CWFAnalysis>(name, maker.name);
            (analysis.get()->*maker.fill)();
            liftType->AddAnalysis(std::move(analysis));
        };
        for (const AnalysisMaker& maker : kCommon)
            add(maker);
        // Rod Pump ends with eight analyses, the other seven lift types with four.
        if (liftType->GetName() == "Rod Pump")
            for (const AnalysisMaker& maker : kRodPumpOnly)
                add(maker);
        m_liftTypes.push_back(std::move(liftType));
    }
}

CWFLiftType* CPageSelectionDB::GetLiftType(int i) const
{
    if (i < 0 || i >= GetLiftTypeCount())
        return nullptr;
    return m_liftTypes[static_cast<std::size_t>(i)].get();
}

CWFPage* CPageSelectionDB::FindPage(const std::string& liftType, const std::string& analysis,
                                    const std::string& page) const
{
    // Names must match exactly, including case; an unknown lift type or analysis gives nullptr.
    for (const auto& type : m_liftTypes) {
        if (type->GetName() != liftType)
            continue;
        if (CWFAnalysis* found = type->FindAnalysis(analysis))
            return found->FindPage(page);
    }
    return nullptr;
}
