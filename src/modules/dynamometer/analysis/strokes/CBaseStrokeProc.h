#pragma once
// The base of the stroke processors: cuts an acceleration record into pumping strokes and
// integrates each to polished-rod positions. It keeps its own copy of the samples, a smoothed
// copy (a 15-tap low-pass filter or a moving average whose width is a fraction of a second),
// the strokes found in time order, and the work copies of the candidate stroke. A processor
// lives for one location run of the dynamometer analysis and may be reused: every run starts
// from Reset.
//
// A record too short for the filter (fewer than kMinSamples samples), or one whose samples
// are all equal, gives no strokes.
#include "modules/dynamometer/analysis/strokes/CStrokeInfo.h"

#include <memory>
#include <string>
#include <vector>

class CBaseStrokeProc {
public:
    static constexpr const char* kLowPass = "LowPass";
    static constexpr const char* kMovingAvg = "MovingAvg";
    static constexpr int kLowPassTaps = 15;
    static constexpr int kLowPassWidth = 29;
    static constexpr int kMinSamples = kLowPassWidth;

    CBaseStrokeProc();
    virtual ~CBaseStrokeProc();
    CBaseStrokeProc(const CBaseStrokeProc&) = delete;
    CBaseStrokeProc& operator=(const CBaseStrokeProc&) = delete;

    // The processor a method name stands for: "MethodB", "MethodD", and method C for
    // "MethodC" and any other name.
    static std::unique_ptr<CBaseStrokeProc> Create(const std::string& method);

    // Locates the strokes of count samples taken dt seconds apart; true in every case.
    virtual bool LocateStrokes(const double* samples, int count, double dt);
    // Frees the filtered samples, the sample copy and the strokes (methods also their work
    // copies).
    virtual void Reset();
    // Strokes per minute over the strokes found; 0 without strokes.
    virtual double GetAverageSpm() const;
    // Fills the filtered samples from the sample copy.
    virtual void Filter();
    virtual void FreeFiltered();

    CStrokeInfo* AddStroke(int first, int count);
    void FreeStrokes();
    // The moving-average width in samples (odd, at most the sample count), or 29 for the
    // low-pass filter.
    int GetFilterWidth() const;

    // The moving average of width w over n samples; w is made odd and at most n.
    static void MovingAverage(const double* x, int n, int w, double* y);
    // The symmetric filter of m coefficients with the signal mirrored at both ends; a record
    // shorter than the kernel mirrors only as far as it reaches.
    static void SymmetricFilter(const double* x, int n, const double* c, int m, double* y);

    void SetStrokeAccel(const double* source, int length);
    void SetStrokeVelocity(const double* source, int length);
    void SetStrokePosition(const double* source, int length);
    void FreeSamples();

    CStrokeInfo* GetStroke(int index) const;
    int GetStrokeCount() const { return static_cast<int>(m_Strokes.size()); }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetFilterType() const { return m_strFilterType; }
    void SetFilterType(const std::string& type) { m_strFilterType = type; }
    double GetFraction() const { return m_dFraction; }
    void SetFraction(double fraction) { m_dFraction = fraction; }
    int GetInvert() const { return m_bInvert; }
    void SetInvert(int invert) { m_bInvert = invert; }
    double GetDt() const { return m_dDt; }
    int GetSampleCount() const { return m_nCount; }
    const double* GetSamples() const { return m_Samples.data(); }
    // count + 1 values after a location run; null before.
    const double* GetFiltered() const { return m_Filtered.empty() ? nullptr : m_Filtered.data(); }
    double GetMeanLevel() const { return m_dMeanLevel; }

protected:
    // Stores dt and the samples per second (at least 1).
    void SetInterval(double dt);
    // Copies the samples into the processor; false when the record cannot give strokes.
    bool TakeSamples(const double* samples, int count);
    void FreeWorkCopies();
    // Integrates the candidate stroke [start, start + length) of the unfiltered samples, read
    // where they lie, into the position work copy: velocity is the acceleration minus its
    // mean, integrated; position the velocity integrated. Returns the closure,
    // position[last] - position[0].
    double IntegrateCandidate(int start, int length);
    // The sign (-1, 0, 1) of the closure IntegrateCandidate gives. The closure search asks it
    // of every candidate start: the running sums of the samples give each closure in a few
    // operations with a bound on its rounding and on that of the full integration, and only a
    // closure within the bound of 0 is integrated in full. So the search decides as the full
    // integration of every candidate would, to the last bit, at a fraction of its cost.
    int ClosureSign(int start, int length);
    // The closure search shared by methods B and D: moves the start one sample at a time
    // towards the other sign of the closure, never before the first sample, past the usable
    // count or with the stroke past the last sample. keepZero: a closure of exactly 0 keeps
    // the stroke at its start (true result only when a sign change was found).
    bool AddClosedStroke(int& start, int length, bool keepZero);

    std::string m_strName = "ERROR";
    std::string m_strFilterType = kLowPass;
    double m_dFraction = 0.5;
    double m_dDt = 1.0 / 30.0;
    int m_nSamplesPerSecond = 30;
    std::vector<double> m_Samples;
    int m_nCount = 0;
    std::vector<double> m_Filtered;
    int m_bInvert = 0;
    double m_dMeanLevel = 0.0;
    std::vector<std::unique_ptr<CStrokeInfo>> m_Strokes;
    std::vector<double> m_StrokeAccel;
    std::vector<double> m_StrokeVelocity;
    std::vector<double> m_StrokePosition;
    int m_nUsableCount = 0;  // the closure search keeps starts below this

private:
    // Builds the running sums the first time a search needs them after TakeSamples.
    void PrepareRunningSums();

    // sum of a[g] and of g * a[g] over g < i, for i = 0 .. count; extended precision keeps
    // their rounding far below a closure's, and the bound says how far it can reach.
    std::vector<long double> m_SumA;
    std::vector<long double> m_SumIA;
    double m_dLargestMagnitude = 0.0;  // of the samples
};
