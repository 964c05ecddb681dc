#pragma once
// The whole of one plunger-lift channel so far (at least one snapshot interval wide), on the
// top of a channel page: seconds against clock labels from the test's start, long records
// reduced, pressures in the current pressure unit, the annotations as grey lines.
#include "app/graphs/CStaticGraph.h"

#include <cstddef>
#include <vector>

class CChannel;
class CPLiftTestAnalysis;
struct QCObject;

class CPLiftContinuousGraph : public CStaticGraph {
public:
    // pressure: the samples are psig and are shown in the display unit.
    CPLiftContinuousGraph(CPLiftTestAnalysis* analysis, bool pressure);
    ~CPLiftContinuousGraph() override;

    // The channel whose samples (floats, read at each build: the buffer moves as it grows)
    // the graph shows.
    void SetChannel(CChannel* channel);
    // The channel starts again from its first sample (a new recording or preview): the samples
    // taken so far go.
    void ForgetSamples();
    void AllocateData(int mode) override;
    void LoadData(int mode) { AllocateData(mode); }
    void BuildGraph(CExQCGraph* graph) override;
    void FreeData(int mode) override;
    CTime GetStartTime() const override;
    // Deletes the marks drawn last and draws every annotation inside the x range.
    void RedrawMarks();
    const std::vector<QCObject*>& GetMarks() const { return m_marks; }
    const std::string& GetUnitText() const { return m_strUnit; }

protected:
    // The first sample shown and how many (the snapshot shows only the last interval).
    virtual void Window(int& first, int& len) const;
    virtual double TickDivisions() const { return 10.0; }

    CPLiftTestAnalysis* m_pAnalysis;
    bool m_bPressure;
    CChannel* m_pChannel = nullptr;
    const float* m_pSamples = nullptr;  // of the build under way
    int m_nSamples = 0;
    std::string m_strUnit = "PSIG";
    std::vector<QCObject*> m_marks;

private:
    // The screen page's points kept between builds: a record only grows, so each build
    // converts only the samples that arrived since the last one (the points beyond the
    // samples, which pad a short record to one interval, are filled again).
    struct Taken {
        std::vector<double> x, y;
        int first = 0;
        int samples = 0;  // real samples converted, from first
        double rate = 0.0;
        std::string unit;
    };
    // The page's points kept from the last build (as the conversion left them); the points
    // from there on are new.
    int FillScreenSeries(PageSets& sets, int first, int len);
    // The points the page's arrays make room for when they must grow to hold `points`: a
    // whole recording at once, so the snapshot whose record outgrows them (which would move
    // them all) does not come while the recording runs.
    static constexpr size_t kMostPointsKept = size_t{1} << 23;
    size_t RoomFor(size_t points) const;
    void KeepScreenSeries();
    // The screen's plotted set: one point in every reduction factor of the page's points, as a
    // reduced copy gives it; the points taken from the first `kept` page points stay from the
    // build before while the factor does, so a build walks only the new part of the record.
    void ReduceScreenSeries(PageSets& sets, int len, int kept);

    Taken m_taken;
    struct Reduced {
        std::vector<double> x, y;
        int factor = 0;
        double low = 0.0, high = 0.0;  // of y
    };
    Reduced m_reduced;  // what the screen's plotted set shows
};
