// The data objects of the group "CPLiftTestAnalysis": every value the plunger-lift screens show
// or edit, bound to the member that holds it.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"

namespace {

// These codes tell Bind what type lies behind the untyped member pointer. The compiler cannot
// check the match, so a code must agree with the type of the member it is passed with: double, int
// or std::string.
constexpr int kDouble = 1;
constexpr int kInt = 3;
constexpr int kText = 5;


} // namespace

// Gives null while the group has not been created, and also for a child of the group that is not a
// data object, so callers have to test the result.
CDataObject* CPLiftTestAnalysis::FindDataObject(const std::string& name) const
{
    return m_pGroup ? dynamic_cast<CDataObject*>(m_pGroup->FindChild(name)) : nullptr;
}

// Makes only the empty group. BindDataObjects fills it and returns without binding anything if the
// group is null, so this has to run first.
void CPLiftTestAnalysis::CreateDataObjects()
{
    CDataManager::CreateRoot();
    m_pGroup = CDataManager::CreateGroup(nullptr, "CPLiftTestAnalysis", "CPLiftTestAnalysis");
}

void CPLiftTestAnalysis::BindDataObjects()
{
    if (!m_pGroup)
        return;
    // The fields are optional. A null unit skips SetUnit, and the category with it; a null format
    // skips SetFormatInfo. {"FT_MIN", "VELOCITY"} therefore sets a unit and leaves the format
    // alone.
    struct Spec {
        const char* unit = nullptr;
        const char* category = nullptr;
        const char* format = nullptr;
    };
    // Creates one object in the group, binds it to the member's address, applies the optional unit
    // and format, and registers it last, once it is fully set up. The member comes in as void*, so
    // go through i, d or t below, which pair each pointer type with its code.
    auto make = [this](const char* name, const char* caption, int type, void* member, const Spec& spec = {}) {
        CDataObject* object = CDataManager::CreateDataObject(m_pGroup, name, caption);
        // The cast is needed because a lambda without a stated return type must return the same
        // type everywhere; a bare nullptr would not match the CDataObject* at the end.
        if (!object)
            return static_cast<CDataObject*>(nullptr);
        object->Bind(type, member, 1, 1);
        if (spec.unit)
            object->SetUnit(spec.unit, spec.category);
        if (spec.format)
            object->SetFormatInfo(new CFormatInfo(spec.format));
        AddDataObject(object);
        return object;
    };
    // The three wrappers take typed pointers, so binding a double through i, for example, does not
    // compile.
    auto i = [&](const char* name, const char* caption, int* member, const Spec& spec = {}) {
        return make(name, caption, kInt, member, spec);
    };
    auto d = [&](const char* name, const char* caption, double* member, const Spec& spec = {}) {
        return make(name, caption, kDouble, member, spec);
    };
    auto t = [&](const char* name, const char* caption, std::string* member, const Spec& spec = {}) {
        return make(name, caption, kText, member, spec);
    };
    const Spec psig{"PSIG", "PRESSURE_G_A"};
    const Spec feet{"FT", "PLIFT_LONG_LENGTH"};
    const Spec mcfd{"MCF_D", "MCF_D"};

    // The first string is the name by which FindDataObject looks the object up; the second is the
    // caption.
    i("m_pdoSecondaryMarkerSelection", "Current Secondary Marker Selection", &m_nSecondaryMarkerSel);
    i("m_pdoForeGroundSelection", "Foreground Selection", &m_nForeground);
    t("m_pdoPrimaryMarkerOne", "Primary Marker One", &m_strMarkerPattern);
    i("m_pdoPrimaryMarkerSelection", "Primary Marker Selection", &m_nPrimaryMarkerSel);
    // The flag has to be an int, since the address of a bool would not convert to the int pointer
    // that i takes.
    i("m_doShowAnnotations", "Show Annotations", &m_bShowAnnotations);
    d("m_pdoGasGravity", "Gas Gravity", &m_dGasGravity, {"SGAIR", "SGAIR", "%.4f"});
    d("m_pdoGaseousBarrel", "Gaseous Barrel Volume", &m_dGaseousBarrel, {"BBL", "BBL", "%.2f"});
    d("m_pdoOilProdPotential", "Oil Production Potential", &m_dOilProdPotential, {"BBL_D", "BBL_D", "%.2f"});
    d("m_pdoWaterProdPotential", "Water Production Potential", &m_dWaterProdPotential, {"BBL_D", "BBL_D", "%.2f"});
    d("m_pdoGasProdPotential", "Gas Production Potential", &m_dGasProdPotential, {"MCF_D", "MCF_D", "%.2f"});
    d("m_pdoProdEfficiency", "Production Efficiency", &m_dProdEfficiency, {"PERCENT", "PERCENT", "%.2f"});
    t("m_pdoIPRMethod", "IPR Method", &m_strIPRMethod);
    // The step is in seconds: elsewhere it is multiplied by the sample rate to get samples, and
    // CalcBarrelsPerCycle divides by that product, which a step of 0 would make 0. The object is
    // tested first because make returns null when creation fails.
    if (CDataObject* step = i("m_pdoStepIncrement", "Step Increment", &m_nStepIncrement))
        step->SetRange(1.0, 600.0, 4);
    d("m_pdoTubingPressure", "Tubing Pressure", &m_dTubingPressure, psig);
    d("m_pdoCasingPressure", "Casing Pressure", &m_dCasingPressure, psig);
    d("m_pdoPlungerDepth", "Plunger Depth", &m_dPlungerDepth, feet);
    d("m_pdoPlungerVelocity", "Plunger Velocity", &m_dPlungerVelocity, {"FT_MIN", "VELOCITY"});
    d("m_pdoDpDt", "DpDt", &m_dDpDt, {"NOUNITS", "NOUNITS", "%.3f"});
    d("m_pdoPercentLiquid", "Percent Liquid", &m_dPercentLiquid, {"PERCENT", "PERCENT", "%.2f"});
    d("m_pdoGasLiquidLevel", "Gaseous Liquid Level", &m_dGasLiquidLevel, feet);
    d("m_pdoGasFreeLiqLevel", "Gas Free Liquid Level", &m_dGasFreeLiqLevel, feet);
    t("m_pdoTimeAnalysis", "Time Analysis", &m_strTimeAnalysis);
    t("m_pdoElapsedTime", "Elapsed Time", &m_strElapsedTime);
    d("m_pdoPBHP", "Producing Bottom Hole Pressure", &m_dPBHP, psig);
    d("m_pdoTubingIntake", "Tubing Intake Pressure", &m_dTubingIntake, psig);
    t("m_pdoOperationCycle", "Operation Cycle", &m_strOperationCycle);
    d("m_pdoPBHP_SBHP", "PBHP / SBHP", &m_dPBHP_SBHP, {"NOUNITS", "NOUNITS", "%.3f"});
    d("m_pdoGasFreeHeight", "Gas Free Height Liquid", &m_dGasFreeHeight, {"FT", "PLIFT_LONG_LENGTH", "%.0f"});
    d("m_pdoSTBPerCycle", "STB Per Cycle", &m_dSTBPerCycle, {"NOUNITS", "NOUNITS", "%.2f"});
    d("m_pdoRateSTBPerDay", "STB Per Day", &m_dRateSTBPerDay, {"NOUNITS", "NOUNITS", "%.2f"});
    t("m_pdoComment", "Comment", &m_strComment);
    // The four flow rates are held as text, yet still carry a unit.
    t("m_pdoCasingFlowRate", "Casing Flow Rate", &m_strCasingFlowRate, mcfd);
    t("m_pdoTubingFlowRate", "Tubing Flow Rate", &m_strTubingFlowRate, mcfd);
    t("m_pdoFormationFlowRate", "Formation Flow Rate", &m_strFormationFlowRate, mcfd);
    t("m_pdoFlowLineFlowRate", "Flow Line Flow Rate", &m_strFlowLineFlowRate, mcfd);
    d("m_pdoTubingIntakeDepth", "Tubing Intake Depth", &m_dTubingIntakeDepth, feet);
    d("m_pdoFormationDepth", "Formation Depth", &m_dFormationDepth, feet);
    d("m_pdoGasAvgJtsPerMin", "Gas Avg Joints Per Min", &m_dGasAvgJtsPerMin, {nullptr, nullptr, "%.3f"});
    d("m_pdoFasAvgPlungerVel", "Gas Avg Plunger Velocity", &m_dGasAvgPlungerVel, {nullptr, nullptr, "%.2f"});
    d("m_pdoLiqAvgJtsPerMin", "Liq Avg Joints Per Min", &m_dLiqAvgJtsPerMin, {nullptr, nullptr, "%.3f"});
    d("m_pdoLiqAvgPlungerVel", "Liq Avg PlungerVel", &m_dLiqAvgPlungerVel, {nullptr, nullptr, "%.2f"});
    // Selects what CalcAcousticVelocity runs: 0 the gas-properties methods, 2 the echoes; 1 stands
    // for the stored acoustic test.
    i("m_pdoSGMethod", "Specific Gravity Method", &m_nSGMethod);
    t("m_pdoFileRef", "File Referance", &m_strFileRef);
    // Second object on m_dGasGravity, which m_pdoGasGravity also shows; a change to the member
    // concerns both.
    d("m_pdoSG", "Specific Gravity", &m_dGasGravity, {nullptr, nullptr, "%.4f"});
    // This and the next two show the velocity from each source: CalcAVFromGasMethod,
    // RetrieveAcousticVelocity and the mean of CalcAVFromEchoes. The first member is bound again
    // below as m_pdoMethAVAcousticVel, there with a unit.
    d("m_pdoAVGasProperties", "AV Gas Properites", &m_dMethAVAcousticVel);
    d("m_pdoAVPrevAcuSet", "AV Pre Acu Set", &m_dPrevAcuAcousticVel);
    d("m_pdoAVPLiftEchos", "AV PLift Echos", &m_dEchoAcousticVel);
    d("m_pdoInputAVAcousticVel", "Input Acoustic Velocity", &m_dInputAVAcousticVel, {"FT_S", "FT_S"});
    d("m_pdoMethAVAcousticVel", "Acoustic Velocity", &m_dMethAVAcousticVel, {"FT_S", "FT_S"});
    // The entered gravity is read by the "GasGravity" method alone; the object after it shows the
    // gravity that the chosen gas method arrived at.
    d("m_pdoInputAVGasGravity", "Method Acoustic Velocity Input Gas Gravity", &m_dInputAVGasGravity);
    d("m_pdoMethAVGasGravity", "Method Acoustic Velocity Gas Gravity", &m_dMethAVGasGravity);
}
