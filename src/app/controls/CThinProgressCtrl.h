#pragma once
// A flat progress bar drawn in a static control: the highlight colour fills what is done,
// from the left, or from the bottom when the control is taller than wide; the button-face
// colour fills the rest. Callers use a lower bound of 0: the filled part is position ÷ range
// of the control.
#include "platform/ui/controls/CStatic.h"

#include <QColor>

class CThinProgressCtrl : public CStatic {
public:
    CThinProgressCtrl();

    void SetRange(int lower, int upper);
    // A position outside the bounds (in either order) is ignored; the bar is repainted either
    // way. Both return the previous position.
    int SetPos(int position);
    int OffsetPos(int delta);
    int GetPos() const { return m_pos; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool OnPaint(QPainter& painter) override;

private:
    void TakeSystemColors();

    int m_pos = 0;
    int m_lower = 0;
    int m_upper = 100;
    QColor m_barColor;
    QColor m_backColor;
};
