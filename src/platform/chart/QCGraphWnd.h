#pragma once
// A graph window of the charting kit: one rectangle of a page (in page fractions) with a plot
// area, one or more world scales, axes with labels, titles and grids, plots of static data
// sets, drawn objects and a dial meter. The operations keep a description of the graph;
// Render draws it through any QPainter (screen, image, a printer's page, a metafile), so every
// output shows the same graph. Objects keep their handles: a graph moves, re-texts, shows or
// hides one and redraws without building again.
//
// Text and line attributes are a current state, as on a device context: each axis, label,
// title, grid, plot and object takes the attributes current when it is made. So is the scale:
// ScalePlotArea sets the current scale, and once an axis, plot or object uses it the next
// ScalePlotArea starts a further scale over the same plot area (a second y axis).
//
// Colours are kit colour values (ChartColor). In print mode (output mode 5) every coloured pen
// and every text is black (grey pens stay grey), plot backgrounds are white, and every text
// takes the report font ("Arial", bold, at the print text size).
#include "platform/chart/QCAttributes.h"
#include "platform/chart/QCAxis.h"
#include "platform/chart/QCAxisLabels.h"
#include "platform/chart/QCDialMeter.h"
#include "platform/chart/QCObject.h"
#include "platform/chart/QCPlot.h"
#include "platform/chart/QCScale.h"
#include "platform/ui/windows/CWnd.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDC;
class QCDynData;
class QCPageWnd;
class QCStaticData;
class QPainter;

// The output modes of a graph window.
constexpr int kChartOutputScreen = 1;
constexpr int kChartOutputPrint = 5;

class QCGraphWnd : public CWnd {
public:
    QCGraphWnd();
    ~QCGraphWnd() override;

    // Makes the window inside the page over the fractions of the page's area and calls the
    // drawing hook. FALSE without a page window.
    BOOL Create(QCPageWnd* page, double left, double top, double right, double bottom, int background);
    // The drawing hook: describes the graph. The kit calls it once, when the window is made.
    virtual void DrawGraph() {}

    // Expires when the graph is destroyed (QCGraphPtr holds it).
    std::weak_ptr<const void> GetLifeToken() const { return m_life; }

    void SetTextAttributes(int colour, const std::string& face, int size, int style);
    void SetLineAttributes(int style, int width, int colour);
    // Lines drawn next keep their colour in a print copy (until the next SetLineAttributes).
    void KeepLineColourInPrint() { m_line.keepInPrint = true; }
    const QCTextAttributes& GetTextAttributes() const { return m_text; }
    const QCLineAttributes& GetLineAttributes() const { return m_line; }

    // --- scales and axes
    void SetPlotArea(double left, double top, double right, double bottom, int background);
    // World coordinates of the plot area's left, bottom, right and top (a minimum above the
    // maximum reverses the direction); the scale keeps its types.
    void ScalePlotArea(double xmin, double ymin, double xmax, double ymax);
    void ScalePlotArea(double xmin, double ymin, double xmax, double ymax, QCScaleType xType, QCScaleType yType);
    // Linear or logarithmic directions of the current scale.
    void SetScaleTypes(QCScaleType xType, QCScaleType yType);
    QCScale* GetCurrentScale() const { return m_scale; }
    const std::vector<std::unique_ptr<QCScale>>& GetScales() const { return m_scales; }
    // The point where the axes made next cross (x crosses the y axis, y the x axis).
    void SetAxesIntercepts(double x, double y);
    // An axis of the current scale with a major tick spacing (0 or less lets the kit choose).
    QCAxis* LinearAxis(double tick, int tickOption, int direction);
    // An axis of the current scale after making that direction logarithmic: ticks at the
    // decades and 2 to 9 times them.
    QCAxis* LogAxis(int tickOption, int direction);
    // Labels of the axis' ticks. The direction 2 puts them (and the title) on the right of a
    // y axis or above an x axis.
    QCAxisLabels* AxisLabels(QCAxis* axis, int direction, int reserved1, int decimals, int reserved2,
                             const char* format);
    // Clock-time or elapsed-time labels (world values in seconds); clockBase is the time of
    // day of value 0 for clock labels.
    void SetLabelFormat(QCAxisLabels* labels, QCLabelFormat format, double clockBase = 0.0);
    void SetLogLabels(QCAxisLabels* labels, QCLogLabels mode);
    void SetMinorTicks(QCAxis* axis, int count);
    // The title's side: 0 bottom, 1 left, 2 right (top for an x axis).
    void AxisTitle(QCAxis* axis, int direction, const std::string& text);
    // The chart's caption above the plot area, in the current text attributes.
    void GraphTitle(const std::string& text);
    const std::string& GetGraphTitle() const { return m_title; }
    // Where the graph title went last (a picture or a windowless copy); empty before.
    QRectF GetTitleRect() const { return m_titleDrawn; }
    void Grid(QCAxis* axis, int reserved);
    void SetAxisOption(QCAxis* axis, int option);
    void SetAxisOption(QCAxisLabels* labels, int option);

    // --- series
    // A line in a colour and width.
    QCPlot* PlotLine(QCStaticData* data, int colour, int width);
    // Markers (kinds 1 square, 2 circle, 3 cross, 4 triangle, 5 diamond, 6 plus) of a size in
    // a colour, joined by lines of another colour when connect is set; fill 0 draws them
    // outlined.
    QCPlot* PlotMarkers(QCStaticData* data, int marker, int size, int colour, int lineColour, int connect);
    // A line of a style (0 solid, 1 dash, 2 dot) in a colour, with markers when the kind is
    // below 7, of the given width.
    QCPlot* PlotPolyLine(QCStaticData* data, int style, int colour, int kind, int width);
    // A vertical stick from the value axis' base (0, or the bottom of the scale when 0 is out
    // of it) up or down to every point.
    QCPlot* PlotSticks(QCStaticData* data, int colour, int width);
    void ShowPlot(QCPlot* plot, int show);
    // Forgets every plot of the data set (before the set is deleted).
    void RemovePlots(const QCStaticData* data);

    // --- objects (the axes name the scale; null axes take the current scale)
    QCObject* AddLine(const QCAxis* xAxis, const QCAxis* yAxis, double x1, double y1, double x2, double y2);
    // A rectangle between two corners in the current line attributes, outlined.
    QCObject* AddRectangle(const QCAxis* xAxis, const QCAxis* yAxis, double x1, double y1, double x2, double y2);
    // A shaded band: a rectangle filled with the colour, drawn beneath the plots.
    QCObject* AddBand(const QCAxis* xAxis, const QCAxis* yAxis, double x1, double y1, double x2, double y2,
                      int colour);
    // A text at a world point, in the current text attributes, by its placement code and
    // rotated by tenths of a degree.
    QCObject* AddText(const QCAxis* xAxis, const QCAxis* yAxis, const std::string& text, double x, double y,
                      int placement, int rotation);
    QCObject* AddMarker(const QCAxis* xAxis, const QCAxis* yAxis, double x, double y, int kind, int size,
                        int colour);
    // A text placed by fractions (0..1 from the top left) of the window (frame 0) or of the plot
    // area (frame 1).
    QCObject* AddPageText(const std::string& text, double x, double y, int placement, int frame);
    void MoveObject(QCObject* object, double x1, double y1, double x2, double y2);
    void MoveObject(QCObject* object, double x, double y);
    void SetObjectText(QCObject* object, const std::string& text);
    void ShowObject(QCObject* object, int show);
    void SetObjectColour(QCObject* object, int colour);
    void RemoveObject(const QCObject* object);
    const std::vector<std::unique_ptr<QCObject>>& GetObjects() const { return m_objects; }
    // Redraws after objects were moved or changed.
    void UpdateChart() { Redraw(); }

    // --- the dial meter: a needle on the newest value of the data set over min..max, ticks
    // every step; the hub and radius in fractions, the angles in degrees, minor ticks between
    // major ones and the hub's size.
    QCDialMeter* DialMeter(QCDynData* data, double min, double max, double step, int flag, double cx, double cy,
                           double radius, int startAngle, int endAngle, int minorTicks, double hub);
    const std::vector<std::unique_ptr<QCDialMeter>>& GetDials() const { return m_dials; }

    // World range of an axis (its scale in its direction).
    void GetAxisRange(const QCAxis* axis, double& min, double& max) const;

    // --- output
    void SetOutputMode(int mode) { m_outputMode = mode; }
    int GetOutputMode() const { return m_outputMode; }
    bool IsPrinting() const { return m_outputMode == kChartOutputPrint; }
    // The report font's size in print mode (0 keeps each text's own size).
    void SetPrintTextSize(int points) { m_printTextSize = points; }

    // Repaints; safe from any thread.
    void Redraw();

    // Draws the whole graph window into the rectangle.
    void Render(QPainter& painter, const QRectF& area) const;
    // Draws into a device context's painter (a printer's page, a metafile) over the rectangle
    // in its logical units, at its resolution. FALSE when the context has no painter.
    BOOL RenderTo(CDC* dc, const CRect& rect) const;
    QImage RenderImage(int width, int height) const;
    // Puts a picture of the graph on the clipboard; FALSE without a window.
    BOOL CopyToClipboard() const;

    // --- interaction, in pixels of the window (or of the last picture without one)
    QRectF GetPlotRect() const;
    // Data coordinates of a pixel in the scale (null: the current one); false outside any
    // usable scale.
    bool PixelToWorld(QPointF pixel, const QCScale* scale, double& x, double& y) const;
    QPointF WorldToPixel(const QCScale* scale, double x, double y) const;
    // Where the left button went down and up last, in data coordinates of the scale; false
    // before the first press (release).
    bool GetPressPosition(const QCScale* scale, double& x, double& y) const;
    bool GetReleasePosition(const QCScale* scale, double& x, double& y) const;
    // The topmost shown object within the tolerance of the pixel (a band or rectangle counts
    // inside), or null.
    QCObject* HitTest(QPointF pixel, double tolerance = 4.0) const;
    // The point of the plot nearest the pixel within the tolerance: its index, or -1.
    int HitTestPlot(QPointF pixel, const QCPlot* plot, double tolerance = 4.0) const;
    // A draggable object follows a press on it until the release, and reports every move.
    void SetDraggable(QCObject* object, QCDragMode mode);
    QCObject* GetDragged() const { return m_drag; }
    // Press, move and release of the left button: press position, drag tracking, release
    // position. The window's mouse messages come here; tests may call it directly.
    void TrackMouse(UINT message, QPointF pixel);

    QCPageWnd* GetPage() const { return m_page; }
    // The rectangle of the page (fractions) this graph covers.
    QRectF GetPageFractions() const { return m_fractions; }
    // Plot area fractions and scale as set.
    QRectF GetPlotAreaFractions() const { return m_plotArea; }
    void GetScale(double& xmin, double& ymin, double& xmax, double& ymax) const;
    const std::vector<std::unique_ptr<QCAxis>>& GetAxes() const { return m_axes; }
    const std::vector<std::unique_ptr<QCPlot>>& GetPlots() const { return m_plots; }
    const std::vector<std::unique_ptr<QCAxisLabels>>& GetLabels() const { return m_labels; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool OnPaint(QPainter& painter) override;
    // A dragged object moved (finished at the release).
    virtual void OnObjectDragged(QCObject* /*object*/, bool /*finished*/) {}
    // A mouse message after the kit tracked it; true when handled (it goes no further).
    virtual bool OnGraphMouse(UINT /*message*/, WPARAM /*wParam*/, CPoint /*point*/) { return false; }
    // The x range drawn now on the current scale: a scrolling time axis follows the newest
    // real-time value.
    void VisibleXRange(double& xmin, double& xmax) const;
    QCPlot* AddPlot(std::unique_ptr<QCPlot> plot);
    QCAxisLabels* AddLabels(std::unique_ptr<QCAxisLabels> labels);
    QCAxis* AddAxis(std::unique_ptr<QCAxis> axis);
    QCObject* AddObject(std::unique_ptr<QCObject> object, const QCAxis* xAxis, const QCAxis* yAxis);
    // The current scale, marked as used.
    QCScale* UseScale();

    QCTextAttributes m_text;
    QCLineAttributes m_line;
    std::vector<std::unique_ptr<QCScale>> m_scales;
    QCScale* m_scale = nullptr;
    bool m_scaleUsed = false;
    std::vector<std::unique_ptr<QCAxis>> m_axes;
    std::vector<std::unique_ptr<QCAxisLabels>> m_labels;
    std::vector<std::unique_ptr<QCPlot>> m_plots;
    std::vector<std::unique_ptr<QCObject>> m_objects;
    std::vector<std::unique_ptr<QCDialMeter>> m_dials;
    double m_xIntercept = 0.0, m_yIntercept = 0.0;

private:
    struct Context;
    void Draw(Context& c) const;
    void DrawAxis(Context& c, const QCAxis& axis) const;
    // Moves the plot area's edges in where an axis' labels and title would run out of the
    // window, so nothing beside an axis is cut off.
    void FitAxes(Context& c) const;
    // Where the title's bottom centre goes: above the plot and above the bars and texts over
    // the plot's top edge that it would meet.
    QPointF TitleAnchor(const Context& c) const;
    // Moves the plot's top edge down where the title would not fit above those bars and texts.
    void FitTitle(Context& c) const;
    // Where a text that gives way goes: its point and placement, or the other side of its
    // point, or under what it meets.
    QRectF KeepClear(const Context& c, const QCObject& o, const QString& text, QPointF& at, int& placement) const;
    // Where an axis crosses the other one (a fraction of that axis, kept inside the plot) and
    // whether its labels and title go on the far side (right of a y axis, above an x axis).
    static double CrossFraction(const QCAxis& axis, const QCScale& s);
    static bool FarSide(const QCAxis& axis, double crossFraction);
    // The major ticks (and the minor ones) of an axis over the drawn scale; the step between
    // the major ones.
    static void AxisTicks(const QCAxis& axis, const QCScale& s, bool timeLabels, std::vector<double>& ticks,
                          std::vector<double>& minor, double& step);
    const QCAxisLabels* FirstLabels(const QCAxis& axis) const;
    // The texts of a label set with the values they stand at.
    static std::vector<std::pair<double, std::string>> LabelTexts(const QCAxisLabels& labels, const QCScale& s,
                                                                  bool isX, const std::vector<double>& ticks,
                                                                  double step);
    // How far the labels (and with the title, the title too) reach out from the axis line.
    double AxisReach(const Context& c, const QCAxis& axis, bool withTitle) const;
    void DrawPlot(Context& c, const QCPlot& plot) const;
    void DrawObject(Context& c, const QCObject& object) const;
    void DrawDial(Context& c, const QCDialMeter& dial) const;
    // The scale as drawn now (a scrolling time axis moves its x range).
    QCScale Drawn(const QCScale& scale) const;
    double ScrollShift() const;
    QRectF WindowRect() const;

    std::shared_ptr<const void> m_life;
    QCPageWnd* m_page = nullptr;
    QRectF m_fractions{0, 0, 1, 1};
    int m_background = 15;
    QRectF m_plotArea{0.15, 0.15, 0.8, 0.65};
    int m_plotBackground = 15;
    std::string m_title;
    QCTextAttributes m_titleText;
    mutable QRectF m_titleDrawn;
    int m_outputMode = kChartOutputScreen;
    int m_printTextSize = 0;
    mutable QRectF m_lastArea{0, 0, 640, 480};
    mutable QRectF m_drawnPlot; // the plot area last drawn on screen, as fractions of the window (empty: as set)
    bool m_hasPress = false, m_hasRelease = false;
    QPointF m_press, m_release;
    QCObject* m_drag = nullptr;
    QPointF m_dragFrom[2];
};
