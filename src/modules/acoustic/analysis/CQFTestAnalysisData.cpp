// The data objects of the group "CQFTestAnalysis": every value the acoustic pages show or
// edit and the printed report prints, bound to the member that holds it.
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "model/test/CTest.h"

namespace {

// These codes tell Bind how to read the untyped pointer it is given, so a code has to agree with
// the real type of the member: kDouble with double, kInt with int, kText with std::string,
// kTextList with the status list of the tubing table.
constexpr int kDouble = 1;
constexpr int kInt = 3;
constexpr int kText = 5;
constexpr int kTextList = 6;

// A null unit or format leaves that call out in make. The flag ranged is separate from the limits
// because 0.0 is a legal limit: pct0Range runs from 0.0 to 100.0.
struct Spec {
    const char* unit = nullptr;
    const char* category = nullptr;
    const char* format = nullptr;
    double minimum = 0.0;
    double maximum = 0.0;
    bool ranged = false;
};

} // namespace

// Can be called repeatedly or before anything was built, since deleting a null group does nothing.
// The pointer is set to null at once because FindDataObject tests it to learn whether the group
// exists.
void CQFTestAnalysis::InvalidateResults()
{
    delete m_pGroup;  // its data objects go with it
    m_pGroup = nullptr;
    m_DataObjects.clear();
    CTestAnalysis::InvalidateResults();
}

// The old group has to go first: CreateAndBindDataObjects overwrites m_pGroup without looking at
// it, so a second build would otherwise lose the earlier group.
void CQFTestAnalysis::BuildResults()
{
    InvalidateResults();
    CreateAndBindDataObjects();
    CTestAnalysis::BuildResults();
}

// Gives null in three cases: no group is built, the group has no child of that name, or the child
// is not a CDataObject. Callers must test the result.
CDataObject* CQFTestAnalysis::FindDataObject(const std::string& name) const
{
    return m_pGroup ? dynamic_cast<CDataObject*>(m_pGroup->FindChild(name)) : nullptr;
}

// Binds addresses of members of this analysis, so the bound storage must stay where it is for as
// long as the group lives. A vector or list that is bound here must not be reallocated later
// without a new BuildResults.
void CQFTestAnalysis::CreateAndBindDataObjects()
{
    CDataManager::CreateRoot();
    m_pGroup = CDataManager::CreateGroup(nullptr, "CQFTestAnalysis", "CQFTestAnalysis");
    if (!m_pGroup)
        return;
    // A second analysis of the name gets a group of its own outside the tree (the one in the
    // tree belongs to the analysis shown); either way this analysis owns and deletes it.

    auto make = [&](const char* name, const char* caption, int type, void* member, int rows, bool listed,
                    const Spec& spec = {}) {
        // When creation fails nothing is bound or listed and null comes back. The calls below
        // ignore that result, so the build goes on with the remaining objects.
        CDataObject* object = CDataManager::CreateDataObject(m_pGroup, name, caption);
        if (!object)
            return static_cast<CDataObject*>(nullptr);
        object->Bind(type, member, rows, 1);
        if (spec.unit)
            object->SetUnit(spec.unit, spec.category);
        if (spec.format)
            object->SetFormatInfo(new CFormatInfo(spec.format));
        // The flag decides, not the limits, so a Spec without a range leaves the object with no
        // SetRange call.
        if (spec.ranged)
            object->SetRange(spec.minimum, spec.maximum, 4);
        // An object that is not listed is still created in the group and can be reached by name
        // through FindDataObject; it is just not passed to AddDataObject.
        if (listed)
            AddDataObject(object);
        return object;
    };
    // The typed pointer lets the compiler check that a double goes with kDouble. Calling make
    // directly loses that check, because its member parameter is void*. The helpers for int and
    // text work the same way.
    auto d = [&](const char* name, const char* caption, double* member, bool listed, const Spec& spec = {}) {
        return make(name, caption, kDouble, member, 1, listed, spec);
    };
    auto i = [&](const char* name, const char* caption, int* member, bool listed, const Spec& spec = {}) {
        return make(name, caption, kInt, member, 1, listed, spec);
    };
    auto t = [&](const char* name, const char* caption, std::string* member, bool listed) {
        return make(name, caption, kText, member, 1, listed);
    };
    const Spec sec{"SEC", "SEC"};
    const Spec ft{"FT", "WELL_DEPTH"};
    const Spec ftS{"FT_S", "FT_S"};
    // Same unit as ft but another category, so column heights and well depths are tied to separate
    // unit categories.
    const Spec colFt{"FT", "LIQ_COL_HEIGHT"};
    const Spec pct0{"PERCENT", "PERCENT", "%.0f"};
    const Spec pct0Range{"PERCENT", "PERCENT", "%.0f", 0.0, 100.0, true};
    const Spec psia1{"PSIA", "PRESSURE_G_A", "%.1f"};
    const Spec bbl1{"BBL_D", "BBL_D", "%.1f"};
    const Spec none2{"NOUNITS", "NOUNITS", "%.2f"};
    const Spec none1{"NOUNITS", "NOUNITS", "%.1f"};
    const Spec deliqRate{"MCF_D", "DELIQ_GAS_RATE"};

    // group level
    m_strTestDateTime = m_pTest ? m_pTest->FormatTime("%m/%d/%y %H:%M:%S") : std::string();
    // The formatted time is kept in a member because the binding needs storage that outlives this
    // call. Without a test the text is empty.
    t("m_pdoAccousticTestDateTime", "Fluid Level Survery Date/Time", &m_strTestDateTime, true);
    // The gas composition brings data objects of its own, so they are added to the list directly
    // and do not pass through make.
    for (int c = 0; c < CGasComposition::kComponentCount; ++c)
        AddDataObject(m_GasComposition.GetDataObject(static_cast<CGasComposition::Component>(c)));

    // kick
    d("m_pdoIndicator", "", &m_Kick.timeToLiquid, false, sec);
    d("m_pdoMuteWindowTolerance", "", &m_Kick.windowHalfWidth, false, sec);

    // depth determination
    Depth& dp = m_Depth;
    d("m_pdoMainJointsToLiqLev", "Main Joints to Liquid Level", &dp.joints, true);
    // Bound to the same member as m_pdoIndicator, so a change through either object changes the
    // time used by every depth method.
    d("m_pdoMainTimeToLiqLev", "Main Time To Liquid Level", &m_Kick.timeToLiquid, true, sec);
    d("m_pdoMainDepthToLiqLev", "Main Depth to Liquid Level", &dp.md, true, ft);
    d("m_pdoMainDepthToLiqLevTVD", "Main Depth to Liq Level TVD", &dp.tvd, true, ft);
    d("m_pdoDepthMarker", "Depth Maker", &dp.cursorDepth, true, ft);
    i("m_pdoAnalMethod", "Analysis Method", &dp.method, true);
    i("m_pdoFilterType", "Filter Type", &dp.filterType, false);
    d("m_pdoMethDivAcousticVel", "Manual Acoustic Velocity", &dp.periodVelocity, true, ftS);
    d("m_pdoMethDivJointPerSec", "Manual JTS/sec", &dp.periodJointsPerSecond, true);
    i("m_pdoSpreaderCoarseFine", "", &dp.coarseFine, false);
    d("m_pdoMethDepthMarkerAcousticVel", "Acoustic Velocity", nullptr, false);
    d("m_pdoIndicatorTime", "Indicator Time", &dp.markerTime, true);
    d("m_pdoJointToDownHoleMarker", "Joint To Downhole Marker", &dp.jointsToMarker, true);
    d("m_pdoDepthToDownHoleMarker", "Depth To Downhole Marker", &dp.depthToMarker, true);
    d("m_pdoInputAVAcousticVel", "Input Acoustic Velocity", &dp.inputVelocity, false, ftS);
    d("m_pdoMethAVAcousticVel", "Acoustic Velocity", &dp.velocityUsed, false, ftS);
    i("m_pdoShowDepthReference", "Show Depth Reference Line", &dp.showReference, false);
    d("m_pdoMethAVPressure", "Method Acoustic Velocity Pressure", &dp.inputPressure, true);
    d("m_pdoInputAVGasGravity", "Method Acoustic Velocity Input Gas Gravity", &dp.inputGravity, false);
    d("m_pdoMethAVGasGravity", "Method Acoustic Velocity Gas Gravity", &dp.gravityUsed, true);
    t("m_pdoMethAVCalcMethod", "Acoustic Velocity Calc Method", &dp.velocityInput, true);

    // casing pressure
    BuildUp& b = m_BuildUp;
    d("m_pdoDeltaP", "Change in Pressure", &b.deltaP, true, Spec{"PSI", "PSI", "%.2f"});
    d("m_pdoDeltaT", "Change in Time", &b.deltaT, true, Spec{"MIN", "MIN", "%.2f"});
    i("m_pdoUseLastCsgPresPoint", "", &b.useLastPoint, false);
    i("m_pdoUseCalculatedPresData", "", &b.useMeasured, false);
    // The lower limit is a gauge pressure: -14.7 psig is about zero absolute pressure at standard
    // atmosphere, so a casing under vacuum can still be entered.
    d("m_pdoCsgPressure", "Casing Pressure", &b.surfacePressure, true,
      Spec{"PSIG", "PRESSURE_G_A", "%.1f", -14.7, 14000.0, true});

    // results
    Pressures& p = m_Pressures;
    Inflow& f = m_Inflow;
    t("WELLSTATE", "Well State", &m_strWellState, true);
    d("m_pdoOilProdPotential", "Oil Production Potential", &f.oilPotential, true, bbl1);
    d("m_pdoWaterProdPotential", "Water Production Potential", &f.waterPotential, true, bbl1);
    d("m_pdoGasProdPotential", "Gas Production Potential", &f.gasPotential, true,
      Spec{"MCF_D", "DELIQ_GAS_RATE", "%.1f"});
    t("m_pdoIPRMethod", "IPR Method", &f.iprMethod, true);
    d("m_pdoPBHP_SBHP", "PBHP/SBHP", &f.ratio, true, none2);
    d("m_pdoProdRateEfficiency", "Production Efficiency", &f.efficiency, true, none1);
    d("m_pdoAcousticVelocity", "Acoustic Velocity", &dp.velocity, true, ftS);
    t("m_pdoComment", "Comment", &m_strComment, false);
    d("m_pdoHeightGaseousLiqCol", "Total Gaseous Liquid Column HT (TVD)", &p.gaseousHeight, true, colFt);
    d("m_pdoHeightGasFreeLiqCol", "Equivalent Gas Free Liquid HT (TVD)", &p.gasFreeHeight, true,
      Spec{"FT", "LIQ_COL_HEIGHT", "%.0f"});
    d("m_pdoInterfacePres", "Gas/Liquid Interface Pressure", &p.interfacePressure, true, psia1);
    d("m_pdoGasFlow", "Gas Flow", &p.gasFlow, true, Spec{"MCF_D", "MCF_D", "%.0f"});
    d("m_pdoPercentLiquid", "% Liquid", &p.percentLiquid, true, pct0);
    d("m_pdoPumpIntakePres", "Pump Intake Pressure", &p.pip, true, psia1);
    d("m_pdoPBHP", "PBHP", &p.pbhp, true, psia1);
    // Captions repeat from here on, for example "Oil" for both the entered and the calculated
    // fraction. The name is what tells such objects apart, so look them up by name and not by
    // caption.
    d("m_pdoFractionOilStreamBelowPump", "Oil", &p.enteredOil, false, pct0);
    d("m_pdoFractionWaterStreamBelowPump", "Water", &p.enteredWater, false, pct0Range);
    d("m_pdoLiqFractionBelowPump", "", &p.enteredLiquid, false, pct0Range);
    d("m_pdoCalcFractionOilStreamBelowPump", "Oil", &p.calcOilFraction, false, pct0);
    d("m_pdoCalcFractionWaterStreamBelowPump", "Water", &p.calcWaterFraction, false, pct0);
    d("m_pdoCalcLiqFractionBelowPump", "", &p.calcLiquidFraction, false, pct0);
    d("m_pdoOilColumnMD", "MD", &p.oilColumnMD, false, colFt);
    d("m_pdoOilColumnTVD", "TVD", &p.oilColumnTVD, false, colFt);
    d("m_pdoWaterColumnMD", "MD", &p.waterColumnMD, false, colFt);
    d("m_pdoWaterColumnTVD", "TVD", &p.waterColumnTVD, false, colFt);
    d("m_pdoSGGas", "Gas Gravity", &p.gasGravity, true, Spec{"SGAIR", "SGAIR", "%.2f"});
    i("m_pdoApplyProdCase", "Apply Producing Case", &p.applyProducingCase, false);
    d("m_pdoProdPctLiquidCorFactor", "Liquid Correction Factor", &p.liquidCorrection, true, pct0);
    d("m_pdoProdDepthLiqLevel", "Depth to Liquid", &p.producingDepth, false, Spec{"FT", "LIQ_COL_HEIGHT", "%.0f"});

    // collar count
    Collars& c = m_Collars;
    d("m_pdoJointsToLiquid", "Joints to liquid level", &c.joints, true);
    i("m_pdoJointsCounted", "Joints counted", &c.count, true);
    d("m_pdoDepthToLiquid", "Depth to liquid level", &c.depth, true, Spec{"FT", "FT"});
    d("m_pdoAcousticVel", "Acoustic Velocity", &c.velocity, false, ftS);
    d("m_pdoJointsPerSec", "Joints Per Second", &c.jointsPerSecond, true);
    // The flag sits in the depth data and not with the collar results, because CountCollars reads
    // it to decide whether its count may replace the depth.
    i("m_pdoApplyCollarCount", "Apply Collar Count", &dp.applyCollarCount, false);
    // Two rows over one block of storage: the lower and upper edge of the collar filter band. A
    // collar frequency of 20 Hz gives 18 and 22.
    make("m_pdoFilterWidth", "Filter Width", kDouble, c.band.data(), 2, true);
    d("m_pdoTimeToFirstCollar", "Time to 1st Collar", &c.firstTime, true);
    d("m_pdoTimeToLastCollar", "Time to Last Collar", &c.lastTime, true);

    // de-liquification
    t("m_pdoCritVelMethod", "m_pdoCritVelMethod", &f.critMethod, false);
    d("m_pdoDeLiqTbgID", "m_pdoDeLiqTbgID", &f.tubingID, false, Spec{"IN", "IN"});
    d("m_pdoRateWater", "m_pdoRateWater", &f.rateWater, false, deliqRate);
    d("m_pdoRateCond", "m_pdoRateCond", &f.rateCond, false, deliqRate);
    d("m_pdoLiqLoading", "m_pdoLiqLoading", &f.liquidLoading, false, Spec{"PSI", "PSI"});
    // The tubing tables are parallel: row r of the diameter, rate and status tables belongs to one
    // tubing size, so their order must be kept in step.
    make("m_pdoTbgID_Tbl", "m_pdoTbgID_Tbl", kDouble, f.tableID.data(), kTubingSizes, false,
         Spec{"IN", "DELIQ_DIAMETER"});
    make("m_pdoRate_Tbl", "m_pdoRate_Tbl", kDouble, f.tableRate.data(), kTubingSizes, false, deliqRate);
    // The status object is bound with 8 rows, so the list must have that many before the binding.
    // A longer list is left as it is.
    if (f.tableStatus.GetSize() < 8)
        f.tableStatus.SetSize(8);
    make("m_pdoStatus_Tbl", "m_pdoStatus_Tbl", kTextList, &f.tableStatus, 8, false);
}
