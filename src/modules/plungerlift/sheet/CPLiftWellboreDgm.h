#pragma once
// The wellbore drawing as a static control: it owns its geometry and paints it into its
// client area.
#include "modules/plungerlift/analysis/CPLiftWellboreData.h"
#include "platform/ui/controls/CStatic.h"

#include <memory>

class CPLiftWellboreDgm : public CStatic {
public:
    CPLiftWellboreDgm();
    ~CPLiftWellboreDgm() override;

    // The gaseous level, the perforations, the tubing bottom (the gas-free level one foot below
    // it), whether the tubing shows and the two colour flags; the three other values are
    // taken and not used. With a window the drawing fills its client area.
    void SetWellData(double gaseousLevel, double unused1, double perforationDepth, double tubingBottom,
                     double unused2, double tubingShown, int gaseousColour, int gasFreeColour, int unused3);
    void Draw(CDC& dc);
    CPLiftWellboreData& GetData() { return *m_pData; }

protected:
    bool OnPaint(QPainter& painter) override;

private:
    std::unique_ptr<CPLiftWellboreData> m_pData;
};
