#pragma once
// Where an axis puts its ticks and what its labels read: spans given by the graph or chosen
// (1-2-5 steps for numbers, whole seconds, minutes and hours for time), decades and their
// minor ticks on a logarithmic axis, and numeric or clock-time label texts.
#include <string>
#include <vector>

// How an axis' labels show its world values (the values of a time axis are seconds).
enum class QCLabelFormat {
    Numeric = 0,
    TimeHMS,  // elapsed time as h:mm:ss
    Hours,    // elapsed hours
    Minutes,  // elapsed minutes
    Seconds,  // elapsed seconds
    Points,   // whole point numbers
    Clock,    // the time of day at a start time plus the value
};

// Which values of a logarithmic axis carry a label.
enum class QCLogLabels { Decades = 0, OneTwoFive = 1 };

class QCTicks {
public:
    // A 1, 2 or 5 times a power of ten step giving at most about `divisions` steps over the
    // range (either order).
    static double NiceStep(double a, double b, int divisions = 8);
    // A step of whole seconds, minutes or hours (1, 2, 5, 10, 15, 30 s; 1, 2, 5, 10, 15, 30 min;
    // 1, 2, 3, 6, 12, 24 h) giving at most about `divisions` steps over a span in seconds.
    static double TimeStep(double span, int divisions = 8);
    // Widens the range (either order) to whole multiples of a 1, 2, 2.5 or 5 times a power of
    // ten step giving minSteps to maxSteps steps, with the least room to spare, and returns the
    // step (the number of steps in `steps` when asked). Equal ends first become a tenth either
    // side of their value (-1 to 1 for zero); a range narrower than a thousandth of its largest
    // value is reading noise and widens to that much about its middle. Never an uneven
    // division: where no step fits the bounds, the smallest round step giving at most maxSteps.
    static double RoundRange(double& a, double& b, int minSteps, int maxSteps, int* steps = nullptr);
    // Ticks of a linear axis over the range (either order), low to high: from the lower bound
    // on when fromStart is set (the graph gave the span for its own range), else at the
    // multiples of the step. An unusable step, or one making more than 400 ticks, becomes a
    // tenth of the range.
    static std::vector<double> Linear(double a, double b, double step, bool fromStart);
    // The decades (powers of ten) within the positive range.
    static std::vector<double> Decades(double a, double b);
    // 2 to 9 times each power of ten within the positive range.
    static std::vector<double> LogMinor(double a, double b);
    // The labelled values of a logarithmic axis: the decades, or 1, 2 and 5 times each.
    static std::vector<double> LogLabelled(double a, double b, QCLogLabels mode);

    // Decimals that show the step exactly, but no more than three significant digits of it.
    static int DecimalsFor(double step);
    // The label of a value; decimals -1 lets the step choose. Clock labels count from
    // clockBase (seconds since 1970, local time).
    static std::string Label(double value, QCLabelFormat format, int decimals, double step, double clockBase);
    // The label of a value of a logarithmic axis: as many decimals as the value needs.
    static std::string LogLabel(double value);
};
