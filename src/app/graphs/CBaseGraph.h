#pragma once
// The base of every graph of the program. It owns the graph's page on the charting kit (and a
// second, hidden page for printing), its ranges, plot-area fractions and text attributes, the
// data sets it plotted (listed, never owned), the mutex live updates take, and the popup menu
// with Copy Graphical and Copy Data. Derived graphs describe themselves in BuildGraph, which
// the kit runs when the graph window is made.
#include "platform/core/datetime/CTime.h"
#include "platform/gdi/CEnhMetaFile.h"
#include "platform/ui/windows/CMenu.h"
#include "platform/ui/windows/WinDefs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDC;
class CEnhMetaFile;
class CExQCGraph;
class CExQCPage;
class CGraphScheduler;
class CMutex;
class CWnd;
class QCStaticData;
struct QCObject;

// Menu of the graph's right button and its commands.
constexpr UINT IDR_GRAPH_POPUP = 437;
constexpr UINT ID_GRAPH_COPY_GRAPHICAL = 32859;
constexpr UINT ID_GRAPH_COPY_DATA = 32860;

// The scheduler key of the data-arrival event.
constexpr int kGraphDataArrivalKey = 4;

// Page modes.
constexpr int kGraphPageVisible = 1;
constexpr int kGraphPagePrint = 5;

struct GraphTextAttributes {
    int32_t colour = 0;
    std::string face;
    int32_t size = 0;
    int32_t style = 0;
    std::string face2;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    int32_t printSize = 0;
};

class CBaseGraph {
public:
    CBaseGraph();
    explicit CBaseGraph(CWnd* parent);
    virtual ~CBaseGraph();
    CBaseGraph(const CBaseGraph&) = delete;
    CBaseGraph& operator=(const CBaseGraph&) = delete;

    void Init();

    // Called when a page of the graph is destroyed, with the page's mode.
    virtual void FreeData(int mode);
    virtual void SetPlotArea(CExQCGraph* graph);
    virtual void BuildGraph(CExQCGraph* graph);
    virtual int UpdateData();
    virtual int Rescale();
    virtual int OnGraphLButtonDown();
    virtual int OnGraphLButtonUp();
    virtual int OnGraphLButtonDblClk();
    // Shows the graph popup menu at the point (chart page client coordinates); returns 1.
    virtual int OnGraphRButtonDown(UINT flags, int x, int y);
    virtual int OnGraphRButtonUp();
    // A draggable object of the chart moved (finished at the button's release); its new world
    // position is in the object.
    virtual int OnGraphDrag(QCObject* object, int finished);
    // Runs the work once the event being handled is over: what a click makes a page build again
    // never deletes the chart inside its own mouse handler. Dropped when the graph's parent
    // window is gone by then; run at once when the graph has no window.
    void AfterThisEvent(std::function<void()> work) const;

    void SetPlotAreaFractions(double left, double top, double right, double bottom, int background);
    void SetGrids(int yGrid, int xGrid);
    void SetSampleRate(double rate) { m_dSampleRate = rate; }
    void SetPointCount(int n) { m_nPointCount = n; }
    void SetLineColor(int colour) { m_nLineColor = colour; }
    void SetRange(double xmin, double xmax, double ymin, double ymax);
    void SetSeconds(double seconds) { m_dSeconds = seconds; }
    void SetTickOption(int option) { m_nTickOption = option; }
    void SetYLabelDecimals(int decimals) { m_nYLabelDecimals = decimals; }
    void SetYLabelFlag(int flag) { m_nYLabelFlag = flag; }
    void SetTitles(const std::string& xTitle, const std::string& yTitle);

    // Makes the visible page inside the parent; the kit then builds the graph.
    BOOL Create(CWnd* parent);
    void Detach();
    BOOL OpenPrintPage();
    void ClosePrintPage();
    // The open print page as a metafile (its frame the page's size in twips at 96 pixels an
    // inch); empty without a print page.
    CEnhMetaFile CopyPrintPage() const;
    // Draws the open print page's graph straight into the context over the rectangle (logical
    // units); FALSE without a print page or a painter.
    BOOL PrintPage(CDC* dc, const CRect& rect) const;
    int CopyPageToClipboard();
    void ApplyTextAttributes(CExQCGraph* graph);

    int StartAutoUpdate();
    int StopAutoUpdate();
    static int UpdateCallback(void* graph);
    // Runs UpdateData when the update mutex can be had within 10 ms; else skips this update.
    // Returns 1 when the update ran.
    int UpdateLocked();
    CMutex* GetUpdateMutex() const { return m_pUpdateMutex.get(); }

    // Deletes the data set (and its arrays with freeArrays), forgets it and clears the pointer.
    void DeleteDataSet(QCStaticData*& dataSet, bool freeArrays);
    void AddDataSet(QCStaticData* dataSet);
    // The data set at the position, advancing it; null past the end (start at 0).
    QCStaticData* GetNextDataSet(size_t& position) const;
    void RemoveDataSet(QCStaticData* dataSet);
    size_t GetDataSetCount() const { return m_dataSets.size(); }

    static void AutoScale(double& min, double& max, double& step, double lowPad, double highPad,
                          double lowZeroLimit, double highZeroLimit);
    // The range widened outward to whole multiples of a 1, 2 or 5 times a power of ten step
    // giving minDivisions to maxDivisions steps, the candidate adding the least room winning;
    // equal ends become -1 to 1 at 0, else 0.9 and 1.1 times the value. Returns the step count.
    static int NiceRange(double& min, double& max, double& step, int minDivisions, int maxDivisions);
    static void GetDenseRange(const QCStaticData* data, double fraction, int bins, double& low, double& high);
    static void GetCombinedRange(const QCStaticData* a, const QCStaticData* b, double& low, double& high);
    // The smallest multiple of step not below value, and its index; the largest not above.
    static double CeilMultiple(double value, double step, int64_t& index);
    static double FloorMultiple(double value, double step, int64_t& index);

    // The scheduler the live graphs register with (set by the application at start-up).
    static void SetScheduler(CGraphScheduler* scheduler);

    CExQCPage* GetChartPage() const { return m_pChartPage; }
    // The chart of the graph's chart page, null without one: the kit's graph window, through
    // which a click is converted to data coordinates.
    CExQCGraph* GetChart() const;
    CExQCPage* GetPrintPage() const { return m_pPrintPage; }
    CWnd* GetParentWnd() const { return m_pParent; }
    const GraphTextAttributes& GetTextAttributes() const { return m_text; }
    int IsBuilt() const { return m_bBuilt; }

protected:
    friend class CExQCPage;

    CWnd* m_pParent = nullptr;
    CExQCPage* m_pChartPage = nullptr;
    CExQCPage* m_pPrintPage = nullptr;
    int32_t m_nPrintPageHandle = 0;
    std::unique_ptr<CMutex> m_pUpdateMutex;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    struct QCAxis* m_pXAxis = nullptr;
    struct QCAxis* m_pYAxis = nullptr;
    double m_dXMin = 0.0, m_dXMax = 60.0, m_dYMin = -1.0, m_dYMax = 1.0;
    double m_dSeconds = 60.0;
    double m_dSampleRate = 1.0;
    int m_nPointCount = 0;
    int m_nTickOption = 1;
    int m_nYLabelDecimals = -1;
    GraphTextAttributes m_text;
    int m_nOption = 1;
    int m_nYLabelFlag = 1;
    int m_nYGrid = 1;
    int m_nXGrid = 1;
    std::string m_strXTitle, m_strYTitle, m_strCaption;
    int m_bBuilt = 0;
    double m_dPlotLeft = 0.15, m_dPlotTop = 0.15, m_dPlotRight = 0.95, m_dPlotBottom = 0.8;
    int m_nPlotBackground = 15;
    int m_nLineColor = 0;
    CMenu m_menu;
    std::vector<QCStaticData*> m_dataSets; // in the order they were added

private:
    std::unique_ptr<CWnd> m_pPrintHost; // the hidden window the print page lives in
};
