#pragma once
// A page of the charting kit in a window of its own, a child of the program's window. Its
// graph windows cover it by their page fractions and follow its size.
#include "platform/chart/QCPage.h"
#include "platform/ui/windows/CWnd.h"

#include <QImage>

class QCPageWnd : public CWnd, public QCPage {
public:
    QCPageWnd() = default;
    ~QCPageWnd() override;

    // Makes the window inside the parent (the parent's whole client area when rect is empty,
    // or a top-level window without a parent), sets the page colours and asks for the graphs
    // (CreateGraph). FALSE when the window exists already.
    BOOL Create(CWnd* parent, const CRect& rect, int background, int border);

    // Places the graph windows by their fractions (after a resize).
    void LayoutGraphs();

    QImage RenderImage(int width, int height) const;
    // Puts a picture of the page on the clipboard; FALSE without a window.
    BOOL CopyToClipboard() const;

    // WM_CLOSE destroys the page object (it was made with new, like every kit page window).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool OnPaint(QPainter& painter) override;
};
