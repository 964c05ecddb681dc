#include "platform/chart/QCRTGraphWnd.h"

#include "platform/chart/QCDynData.h"

QCAxis* QCRTGraphWnd::TimeAxis(double tick, int minor)
{
    QCAxis* axis = LinearAxis(tick, 1, 0);
    axis->scrolling = true;
    axis->minorTicks = minor;
    return axis;
}

QCAxisLabels* QCRTGraphWnd::TimeLabels(QCAxis* axis)
{
    return AxisLabels(axis, 0, 0, 0, 0, nullptr);
}

QCPlot* QCRTGraphWnd::RTLinePlot(QCDynData* data, double xStep, double parameter, int kind)
{
    QCPlot* plot = RTLinePlot(data, xStep, kind);
    if (plot)
        plot->parameter = parameter;
    return plot;
}

QCPlot* QCRTGraphWnd::RTLinePlot(QCDynData* data, double xStep, int)
{
    if (!data)
        return nullptr;
    auto plot = std::make_unique<QCPlot>();
    plot->kind = QCPlot::Kind::RealTime;
    plot->dyn = data;
    plot->xStep = xStep > 0.0 ? xStep : 1.0;
    plot->line = m_line;
    plot->origin = data->GetTotal();
    return AddPlot(std::move(plot));
}

void QCRTGraphWnd::LinkLabelsToPlot(QCAxisLabels* labels, QCPlot* plot)
{
    if (labels)
        labels->linked = plot;
}

void QCRTGraphWnd::ResetPlot(QCPlot* plot)
{
    if (plot && plot->dyn)
        plot->origin = plot->dyn->GetTotal();
    Redraw();
}

void QCRTGraphWnd::ResetLabels(QCAxisLabels* labels, double value)
{
    if (labels)
        labels->offset = value;
    Redraw();
}

void QCRTGraphWnd::Append(QCDynData* data, const double* values, int32_t count)
{
    if (!data)
        return;
    data->Append(values, count);
    Redraw();
}

void QCRTGraphWnd::ClearData(QCDynData* data)
{
    if (data)
        data->Clear();
    Redraw();
}

bool QCRTGraphWnd::GetDataRange(const QCDynData* data, bool whole, double& min, double& max) const
{
    min = max = 0.0;
    return data && data->GetRange(whole, min, max);
}

void QCRTGraphWnd::RescaleYAxis(QCAxis* axis, double min, double max, double step)
{
    if (!(max > min))
        return;
    QCScale* scale = axis && axis->scale ? axis->scale : m_scale;
    scale->ymin = min;
    scale->ymax = max;
    if (axis)
        axis->tick = step;
}

void QCRTGraphWnd::MoveXAxis(QCAxis* axis, double position)
{
    if (axis)
        axis->position = position;
}

void QCRTGraphWnd::RedrawAxis(QCAxis*)
{
    Redraw();
}
