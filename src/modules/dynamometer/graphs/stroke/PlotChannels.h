#pragma once
// The quantities of the current stroke that the analysis-plots page, its graph, its printed
// page and the text export plot: vertical channels 0 to 23 and horizontal quantities 0 to 4,
// their names, which right-axis channel may share the left axis' scale, and the arrays.
//
// Both fetches copy n values into a destination the caller allocated and cleared for n, n being
// the stroke's sample count, less 1 when either vertical channel is a mechanical torque (10,
// 11). A channel whose source array is missing fails (false) and writes nothing further; an id
// without values leaves zeros. A source shorter than n leaves the rest of the destination as it
// was: nothing is read past the end of an array.
#include "model/MissingValue.h"

#include <span>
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

// What one stroke's quantities are made from, as views of arrays someone else keeps. An empty
// view is an array the stroke does not have.
struct StrokeArrays {
    using Values = std::span<const double>;
    int count = 0;     // the stroke's samples
    double rate = 1.0; // samples a second of the record's load channel (not above 0 counts as 1)
    Values load, pumpLoad, position, pumpPosition, pumpVelocity;
    Values balancedTorque, existingTorque, rodTorque, counterbalanceTorque, torqueFactor, crankAngle;
    // The stroke's power analysis (all empty without power samples).
    Values current, power, powerBalancedTorque, powerExistingTorque;
    // The record's acceleration in engineering units from the stroke's first sample (shorter
    // where the record ends; empty without an "ACCEL" channel).
    Values accel;
    // The analysis' filtered acceleration over the whole record, and where the stroke starts.
    Values filtered;
    int first = 0;
    double buoyantRodWeight = kMissingValue; // klbf
    // The well's motor: synchronous and rated speed (rpm) and rating (hp).
    double synchronousRpm = kMissingValue, ratedRpm = kMissingValue, motorHp = kMissingValue;
};

// The values copied for a stroke of count samples plotting the two vertical channels.
int PlotSampleCount(int count, int firstVertical, int secondVertical);
// The fetches on a stroke's arrays; horizontal is the horizontal id the channels are paired with.
bool GetPlotHorizontalData(double* destination, int horizontal, const StrokeArrays& stroke, int n);
bool GetPlotChannelData(double* destination, int channel, int horizontal, const StrokeArrays& stroke, int n);

// The same for the analysis' current stroke and its plot axes; 0 (false) without a stroke.
int PlotSampleCount(const CDynTestAnalysis* analysis);
bool GetPlotHorizontalData(double* destination, CDynTestAnalysis* analysis);
bool GetPlotChannelData(double* destination, int channel, CDynTestAnalysis* analysis);

} // namespace plotchannels
