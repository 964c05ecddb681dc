#pragma once
// A graph window of the charting kit: one rectangle of a page (in page fractions) with a plot
// area, a world scale, axes with labels, titles and grids, and plots of static data sets. The
// operations keep a description of the graph; Render draws it through any QPainter (screen,
// image, and later a printer's device context), so every output shows the same graph.
//
// Text and line attributes are a current state, as on a device context: each axis, label,
// title, grid and plot takes the attributes current when it is made.
#include "platform/chart/QCAttributes.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCAxisLabels.h"
#include "platform/chart/QCPlot.h"
#include "platform/ui/CWnd.h"

#include <QImage>
#include <QRectF>

#include <memory>
#include <string>
#include <vector>

class QCPageWnd;
class QCStaticData;
class QPainter;

class QCGraphWnd : public CWnd {
public:
    QCGraphWnd();
    ~QCGraphWnd() override;

    // Makes the window inside the page over the fractions of the page's area and calls the
    // drawing hook. FALSE without a page window.
    BOOL Create(QCPageWnd* page, double left, double top, double right, double bottom, int background);
    // The drawing hook: describes the graph. The kit calls it once, when the window is made.
    virtual void DrawGraph() {}

    // Non-zero while the graph exists (a graph that was destroyed is no longer known).
    static int IsGraphValid(const QCGraphWnd* graph);

    void SetTextAttributes(int colour, const std::string& face, int size, int style);
    void SetLineAttributes(int style, int width, int colour);
    const QCTextAttributes& GetTextAttributes() const { return m_text; }
    const QCLineAttributes& GetLineAttributes() const { return m_line; }

    void SetPlotArea(double left, double top, double right, double bottom, int background);
    void ScalePlotArea(double xmin, double ymin, double xmax, double ymax);
    void SetAxesIntercepts(double x, double y);
    QCAxis* LinearAxis(double tick, int tickOption, int direction);
    QCAxisLabels* AxisLabels(QCAxis* axis, int direction, int reserved1, int decimals, int reserved2,
                             const char* format);
    void AxisTitle(QCAxis* axis, int direction, const std::string& text);
    void Grid(QCAxis* axis, int reserved);
    void SetAxisOption(QCAxis* axis, int option);
    void SetAxisOption(QCAxisLabels* labels, int option);

    // The three plots of a static data set, in the current line attributes.
    // A line in a colour and width.
    QCPlot* PlotLine(QCStaticData* data, int colour, int width);
    // Markers (1 square, 2 circle, 3 cross) of a size in a colour, joined by lines of another
    // colour when connect is set; fill is kept for the caller and drawn as a solid marker.
    QCPlot* PlotMarkers(QCStaticData* data, int marker, int size, int colour, int lineColour, int connect);
    // A line of a style (0 solid, 1 dash, 2 dot) in a colour, with markers when the kind is
    // below 7 (1 square, 2 circle, 3 cross), of the given width.
    QCPlot* PlotPolyLine(QCStaticData* data, int style, int colour, int kind, int width);
    // Forgets every plot of the data set (before the set is deleted).
    void RemovePlots(const QCStaticData* data);

    // World range of an axis (the scale of its direction).
    void GetAxisRange(const QCAxis* axis, double& min, double& max) const;

    // Repaints; safe from any thread.
    void Redraw();

    // Draws the whole graph window into the rectangle.
    void Render(QPainter& painter, const QRectF& area) const;
    QImage RenderImage(int width, int height) const;
    // Puts a picture of the graph on the clipboard; FALSE without a window.
    BOOL CopyToClipboard() const;

    QCPageWnd* GetPage() const { return m_page; }
    // The rectangle of the page (fractions) this graph covers.
    QRectF GetPageFractions() const { return m_fractions; }
    // Plot area fractions and scale as set.
    QRectF GetPlotAreaFractions() const { return m_plotArea; }
    void GetScale(double& xmin, double& ymin, double& xmax, double& ymax) const;
    const std::vector<std::unique_ptr<QCAxis>>& GetAxes() const { return m_axes; }
    const std::vector<std::unique_ptr<QCPlot>>& GetPlots() const { return m_plots; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool OnPaint(QPainter& painter) override;
    // The x range drawn now: a scrolling time axis follows the newest real-time value.
    void VisibleXRange(double& xmin, double& xmax) const;
    QCPlot* AddPlot(std::unique_ptr<QCPlot> plot);
    QCAxisLabels* AddLabels(std::unique_ptr<QCAxisLabels> labels);
    QCAxis* AddAxis(std::unique_ptr<QCAxis> axis);

    QCTextAttributes m_text;
    QCLineAttributes m_line;
    std::vector<std::unique_ptr<QCAxis>> m_axes;
    std::vector<std::unique_ptr<QCAxisLabels>> m_labels;
    std::vector<std::unique_ptr<QCPlot>> m_plots;
    double m_xmin = 0.0, m_ymin = 0.0, m_xmax = 1.0, m_ymax = 1.0;
    double m_xIntercept = 0.0, m_yIntercept = 0.0;

private:
    void DrawAxis(QPainter& p, const QCAxis& axis, const QRectF& plot, double xmin, double xmax) const;
    void DrawPlot(QPainter& p, const QCPlot& plot, const QRectF& rect, double xmin, double xmax) const;

    QCPageWnd* m_page = nullptr;
    QRectF m_fractions{0, 0, 1, 1};
    int m_background = 15;
    QRectF m_plotArea{0.15, 0.15, 0.8, 0.65};
    int m_plotBackground = 15;
};
