/*
 * Shows a wellbore in a static control: SetWellData fills one owned data object, and both Draw and
 * OnPaint have that object do the drawing.
 */
#include "modules/plungerlift/sheet/CPLiftWellboreDgm.h"

#include "platform/gdi/CDC.h"

CPLiftWellboreDgm::CPLiftWellboreDgm() : m_pData(std::make_unique<CPLiftWellboreData>()) {}

CPLiftWellboreDgm::~CPLiftWellboreDgm() = default;

void CPLiftWellboreDgm::SetWellData(double gaseousLevel, double /*unused1*/, double perforationDepth,
                                    double tubingBottom, double /*unused2*/, double tubingShown, int gaseousColour,
                                    int gasFreeColour, int /*unused3*/)
{
    m_pData->SetGaseousLiquidLevel(gaseousLevel);
    m_pData->SetTubingBottomDepth(tubingBottom);
    // Reads the stored tubing bottom back, so that must be set first; a stored 5000 gives 5001.
    m_pData->SetGasFreeLiquidLevel(m_pData->GetTubingBottomDepth() + 1.0);
    m_pData->SetPerforationDepth(perforationDepth);
    m_pData->SetTubingShown(tubingShown);
    m_pData->SetGaseousColourFlag(gaseousColour);
    m_pData->SetGasFreeColourFlag(gasFreeColour);
    if (IsWindow()) {
        const CRect r = GetClientRect();
        m_pData->SetDrawRect(r.left, r.top, r.right, r.bottom);
    }
}

void CPLiftWellboreDgm::Draw(CDC& dc)
{
    m_pData->Draw(dc);
}

bool CPLiftWellboreDgm::OnPaint(QPainter& painter)
{
    // The rectangle is taken again at each paint, so a resized control is drawn at its current
    // size. Draw relies on the rectangle last set.
    const CRect r = GetClientRect();
    m_pData->SetDrawRect(r.left, r.top, r.right, r.bottom);
    CDC dc(&painter);
    m_pData->Draw(dc);
    return true;
}
