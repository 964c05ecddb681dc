/*
 * Feeds the well's geometry into one CWellboreData held for the control's whole life and paints
 * through it. SetGeometry stores the values and computes the layout; both paint paths reuse the
 * last layout, so the geometry must be set before painting.
 */
#include "app/graphs/CBaseWellboreDgm.h"

#include <QPainter>

CBaseWellboreDgm::CBaseWellboreDgm() : m_pData(std::make_unique<CWellboreData>()) {}

CBaseWellboreDgm::~CBaseWellboreDgm() = default;

void CBaseWellboreDgm::SetGeometry(double liquidLevel, double oilColumnBottom, double formationDepth,
                                   double tubingDepth, double casingID, double tubingOD, bool gaseousColumn,
                                   double oilPercent)
{
    CWellboreData& data = *m_pData;
    data.SetSetFlag(true);
    data.SetLiquidLevel(liquidLevel);
    data.SetOilColumnBottom(oilColumnBottom);
    data.SetFormationDepth(formationDepth);
    data.SetTubingDepth(tubingDepth);
    data.SetCasingID(casingID);
    data.SetTubingOD(tubingOD);
    data.SetGaseousColumn(gaseousColumn);
    data.SetOilBelowTubing(oilPercent);
    // From the stored percentage, so a missing one gives 0 % oil and 100 % water.
    data.SetWaterBelowTubing(100 - data.GetOilPercent());
    // Layout runs after the setters so that it works from the new values. Without a window there
    // is no client rectangle to use, and the layout is left to the caller.
    if (IsWindow()) {
        const CRect r = GetClientRect();
        data.Layout(r.left, r.top, r.right, r.bottom);
    }
}

void CBaseWellboreDgm::Draw(CDC* dc)
{
    m_pData->Draw(dc);
}

bool CBaseWellboreDgm::OnPaint(QPainter& painter)
{
    CDC dc(&painter);
    m_pData->Draw(&dc);
    return true;
}
