#pragma once
// The quantities of the current stroke that the analysis-plots page, its graph, its printed
// page and the text export plot: vertical channels 0 to 23 and horizontal quantities 0 to 4,
// their names, which right-axis channel may share the left axis' scale, and the arrays.
//
// Both fetches copy n values into a destination the caller allocated and cleared for n, n being
// the stroke's sample count, less 1 when either vertical channel is a mechanical torque (10,
// 11). A channel whose source array is missing fails (false) and writes nothing further; an id
// without values leaves zeros.
#include <string>
#include <vector>

class CDynTestAnalysis;

namespace plotchannels {

inline constexpr int kChannelCount = 24;
inline constexpr int kHorizontalCount = 5;

std::string GetPlotChannelName(int id);
std::string GetPlotHorizontalAxisName(int id);
// Whether the right-axis channel may be drawn on the scale of the analysis' left-axis channel.
bool PlotChannelSharesLeftAxis(int channel, const CDynTestAnalysis* analysis);
bool PlotChannelSharesLeftAxis(int channel, int leftChannel);

// The values copied for the analysis' current stroke and its plot axes; 0 without a stroke.
int PlotSampleCount(const CDynTestAnalysis* analysis);
bool GetPlotHorizontalData(double* destination, CDynTestAnalysis* analysis);
bool GetPlotChannelData(double* destination, int channel, CDynTestAnalysis* analysis);

} // namespace plotchannels
