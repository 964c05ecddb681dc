#pragma once
// The base of the general-acquisition analysis graphs: a recorded channel's samples inside the
// page's window against seconds from the first sample, the channel's value-axis title, and the
// time and value axes scaled to a data set.
#include "app/graphs/CBaseGraph.h"

#include <memory>
#include <string>
#include <vector>

class CChannel;
class CGdaRecordWindow;
struct QCAxis;
class QCStaticData;

class CGdaWindowGraph : public CBaseGraph {
protected:
    struct TimeAxes {
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        QCAxis* x = nullptr;
        QCAxis* y = nullptr;
    };

    // The window's samples of the signal, or of the engineering values when asked for and the
    // channel has them, into x (seconds) and y; none past the samples the buffer holds, and
    // none without a buffer, a sample or a positive rate.
    static std::unique_ptr<QCStaticData> WindowData(const CChannel& channel, bool engineering,
                                                    const CGdaRecordWindow& window, std::vector<double>& x,
                                                    std::vector<double>& y);
    // "Channel [n]: name (units)", or "label (units)" for a channel without a name.
    static std::string ChannelTitle(const CChannel& channel, const std::string& units);
    // A flat range opened by half a unit each way.
    static void OpenFlatRange(double& min, double& max);
    // Scales the plot area to the data, sets the graph's range, and draws both axes with
    // their labels and titles.
    TimeAxes DrawTimeAxes(CExQCGraph* graph, const QCStaticData& data, const std::string& xTitle,
                          const std::string& yTitle);
};
