#pragma once
// The wellhead hookup picture of the plunger-lift Select Test pages: the wellhead, the gas gun
// on the tubing or the casing side (or none), and a plate for each recorded pressure with the
// serial number of its transducer. All of it is drawn over a 504 × 368 picture scaled to the
// control; the four drawings are our own (wellhead 504 × 368, large gun 187 × 127, gun
// 183 × 77, plate 100 × 21).
#include "platform/ui/windows/WinDefs.h"
#include "platform/ui/controls/CStatic.h"

#include <optional>
#include <string>

class CPLiftTestAnalysis;
class CSensor;
class QPainter;

class CWellHeadHookupDgm : public CStatic {
public:
    static constexpr int kPictureWidth = 504;
    static constexpr int kPictureHeight = 368;
    static constexpr const char* kWindowText = "WellHeadDiagram";

    // Where each part goes in a client area of the given size.
    struct Layout {
        CRect client;
        std::optional<CRect> gun;
        bool largeGun = false;
        std::optional<CRect> tubingPlate;
        std::optional<CRect> casingPlate;
        std::string tubingLabel, casingLabel;
    };

    // None of the three is owned; the sensors may be null.
    CWellHeadHookupDgm(CPLiftTestAnalysis* analysis, CSensor* tubingSensor, CSensor* casingSensor);

    Layout ComputeLayout(int width, int height) const;
    // Draws the picture into a painter over a width × height area (the control's paint).
    void Paint(QPainter& painter, int width, int height) const;
    // One label text: Times New Roman, 95 % of the plate's height, light grey on the picture,
    // 17 pixels in from the plate's left.
    static void DrawLabel(QPainter& painter, const std::string& text, const CRect& plate);

protected:
    bool OnPaint(QPainter& painter) override;

private:
    CPLiftTestAnalysis* m_pAnalysis;
    CSensor* m_pTubingSensor;
    CSensor* m_pCasingSensor;
};
