#pragma once
// Reading what an acoustic graph described: its texts, lines and bands on the chart, a
// window to build a graph in, a hand-made trace for the analysis, and a picture of the chart
// in the test output.
#include "app/graphs/CBaseGraph.h"
#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/chart/QCObject.h"
#include "platform/ui/windows/CWnd.h"
#include "support/TestOutput.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace acoustictest {

struct GraphWindow {
    CWnd wnd;
    explicit GraphWindow(int width = 900, int height = 360)
    {
        auto* w = new QWidget;
        w->resize(width, height);
        wnd.Own(w);
    }
};

inline std::vector<const QCObject*> ObjectsOf(const QCGraphWnd* chart, QCObject::Kind kind, bool visibleOnly = false)
{
    std::vector<const QCObject*> out;
    if (chart)
        for (const auto& o : chart->GetObjects())
            if (o->kind == kind && (!visibleOnly || o->visible))
                out.push_back(o.get());
    return out;
}

inline const QCObject* FindText(const QCGraphWnd* chart, const std::string& text)
{
    for (const QCObject* o : ObjectsOf(chart, QCObject::Kind::Text))
        if (o->text == text)
            return o;
    for (const QCObject* o : ObjectsOf(chart, QCObject::Kind::PageText))
        if (o->text == text)
            return o;
    return nullptr;
}

// The texts of placement 14 on the top of the scale: the time labels.
inline std::vector<const QCObject*> TimeLabels(const QCGraphWnd* chart, double top)
{
    std::vector<const QCObject*> out;
    for (const QCObject* o : ObjectsOf(chart, QCObject::Kind::Text))
        if (o->placement == 14 && o->rotation == 0 && o->y1 == top)
            out.push_back(o);
    return out;
}

inline void SavePicture(const QCGraphWnd* chart, const std::string& name, int width = 900, int height = 360)
{
    ASSERT_NE(chart, nullptr);
    const QImage image = chart->RenderImage(width, height);
    ASSERT_TRUE(image.save(QString::fromStdString(testsupport::OutputDir() + "/" + name)));
}

// A trace of n samples at the rate with the shot at shot and the kick at kick: a gentle wave
// of the amplitude, or flat with amplitude 0.
inline void FillTrace(CQFTestAnalysis& a, int n, double rate, int shot, int kick, double amplitude = 0.002)
{
    a.m_Trace.rate = rate;
    a.m_Trace.n = n;
    a.m_Trace.x.assign(static_cast<size_t>(n), 0.0);
    a.m_Trace.unfiltered.assign(static_cast<size_t>(n), 0.0);
    a.m_Trace.time.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        a.m_Trace.time[static_cast<size_t>(i)] = i;
        a.m_Trace.x[static_cast<size_t>(i)] = amplitude * std::sin(i * 0.05);
    }
    a.m_Kick.shotStart = shot;
    a.m_Kick.kick = kick;
}

} // namespace acoustictest
