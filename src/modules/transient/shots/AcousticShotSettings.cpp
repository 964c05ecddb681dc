/*
 * Carries one set of acoustic settings between a live analysis, the template kept in memory and
 * the archive. LoadFrom and StoreInto mirror each other field by field, so a new setting must be
 * added to both or it is lost on the way to the next shot. Serialize keeps a separate, fixed order
 * and leaves out the trace scale step, E, the threshold, the start mode and H, which after loading
 * still hold what the object had before.
 */
#include "modules/transient/shots/AcousticShotSettings.h"

#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/core/archive/CArchive.h"

void AcousticShotSettings::LoadFrom(const CQFTestAnalysis& a, bool withScale, bool withH)
{
    settingA = a.m_Kick.stepIndex;
    // Without the flag the template keeps its own scale step; it is not reset.
    if (withScale)
        traceScaleStep = a.m_Trace.zoomSteps;
    muteTolerance = a.m_Kick.windowHalfWidth;
    // B, C and D go through the shared function, so a full load and a later hand-back take the
    // same three fields.
    TakeKickChoice(a);
    settingE = a.m_Kick.keepWindow;
    threshold = a.m_Kick.threshold;
    startMode = a.m_Kick.detectMethod;
    if (withH)
        settingH = a.m_Kick.windowPlaced;
    collarWindowStart = a.m_Depth.windowStart;
    depthMethod = a.m_Depth.method;
    markerPosition = a.m_Depth.marker;
    filterType = a.m_Depth.filterType;
    applyCollarCount = a.m_Depth.applyCollarCount;
    settingK = a.m_Depth.collarPeriod;
    settingL = a.m_Depth.collarReference;
    settingM = a.m_Depth.reestimate;
    settingN = a.m_Depth.firstAutomatic;
    methodGasGravity = a.m_Depth.inputGravity;
    methodCalc = a.m_Depth.velocityInput;
    methodCompanion = a.m_Depth.gravitySubMethod;
    methodPressure = a.m_Depth.inputPressure;
    methodVelocity = a.m_Depth.inputVelocity;
}

void AcousticShotSettings::TakeKickChoice(const CQFTestAnalysis& a)
{
    settingB = a.m_Kick.lowPass;
    settingC = a.m_Kick.kick;
    settingD = a.m_Kick.shotStart;
}

void AcousticShotSettings::StoreInto(CQFTestAnalysis& a, bool withScale, bool withH) const
{
    a.m_Kick.stepIndex = settingA;
    if (withScale)
        a.m_Trace.zoomSteps = traceScaleStep;
    a.m_Kick.windowHalfWidth = muteTolerance;
    a.m_Kick.lowPass = settingB;
    a.m_Kick.kick = settingC;
    a.m_Kick.shotStart = settingD;
    a.m_Kick.keepWindow = settingE;
    a.m_Kick.threshold = threshold;
    a.m_Kick.detectMethod = startMode;
    if (withH)
        a.m_Kick.windowPlaced = settingH;
    a.m_Depth.windowStart = collarWindowStart;
    a.m_Depth.method = depthMethod;
    a.m_Depth.marker = markerPosition;
    a.m_Depth.filterType = filterType;
    a.m_Depth.applyCollarCount = applyCollarCount;
    a.m_Depth.collarPeriod = settingK;
    a.m_Depth.collarReference = settingL;
    a.m_Depth.reestimate = settingM;
    a.m_Depth.firstAutomatic = settingN;
    a.m_Depth.inputGravity = methodGasGravity;
    a.m_Depth.velocityInput = methodCalc;
    a.m_Depth.gravitySubMethod = methodCompanion;
    a.m_Depth.inputPressure = methodPressure;
    a.m_Depth.inputVelocity = methodVelocity;
}

void AcousticShotSettings::Serialize(CArchive& ar, int32_t& reservedFirst, int32_t& afterA)
{
    // Integers pass through int32_t, which fixes their stored width whatever the size of int.
    // Loading needs the temporary because the archive fills an int32_t, not the field itself.
    auto i = [&ar](int& field) {
        if (ar.IsStoring()) {
            ar << int32_t(field);
        } else {
            int32_t v = 0;
            ar >> v;
            field = v;
        }
    };
    auto d = [&ar](double& field) {
        if (ar.IsStoring())
            ar << field;
        else
            ar >> field;
    };
    auto t = [&ar](std::string& field) {
        if (ar.IsStoring())
            ar << field;
        else
            ar >> field;
    };
    if (ar.IsStoring())
        ar << reservedFirst;
    else
        ar >> reservedFirst;
    i(settingA);
    // This value belongs to the caller but sits in the middle of the block. It is passed by
    // reference so that loading can hand it back.
    if (ar.IsStoring())
        ar << afterA;
    else
        ar >> afterA;
    // From here on the order of the calls is the stored format. Nothing in the block names its
    // fields, so swapping or inserting one shifts everything read after it.
    d(muteTolerance);
    i(settingB);
    i(settingC);
    i(settingD);
    i(collarWindowStart);
    i(depthMethod);
    i(markerPosition);
    i(filterType);
    i(applyCollarCount);
    d(settingK);
    d(settingL);
    i(settingM);
    i(settingN);
    d(methodGasGravity);
    t(methodCalc);
    t(methodCompanion);
    d(methodPressure);
    d(methodVelocity);
}
