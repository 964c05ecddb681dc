#pragma once
// The wellbore picture as a static control of a dialog. The pages hand it the well's depths
// and sizes, then invalidate it; it paints through its CWellboreData, which printing code
// also draws into a printer context after laying it out in the print rectangle.
#include "app/graphs/CWellboreData.h"
#include "platform/ui/controls/CStatic.h"

#include <memory>

class CBaseWellboreDgm : public CStatic {
public:
    CBaseWellboreDgm();
    ~CBaseWellboreDgm() override;

    // Depths in feet (missing ones draw nothing), sizes in inches. Marks the picture set,
    // takes 100 - oil percent as the water percent and, when the control has a window, lays
    // the picture out in its client rectangle. It does not repaint.
    void SetGeometry(double liquidLevel, double oilColumnBottom, double formationDepth, double tubingDepth,
                     double casingID, double tubingOD, bool gaseousColumn, double oilPercent);
    // Paints into a context the caller has laid the picture out for.
    void Draw(CDC* dc);

    CWellboreData* GetData() const { return m_pData.get(); }

protected:
    bool OnPaint(QPainter& painter) override;

private:
    std::unique_ptr<CWellboreData> m_pData;
};
