#pragma once
// Stand-in analyses for batch printing: each prints its parts into the squares the batch
// printer hands out, as a text naming the test (its description), the section (the part's
// number) and the square, and counts its calculations. A script per test says which parts have nothing to show and
// whether the calculation fails with which text.
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "platform/gdi/CDC.h"

#include <map>
#include <set>
#include <string>

namespace batchfixture {

struct Script {
    std::set<int> emptyParts; // switch numbers (1 = first) with nothing to show
    bool fails = false;
    std::string message;
};

inline std::map<std::string, Script>& Scripts()
{
    static std::map<std::string, Script> scripts;
    return scripts;
}

inline std::map<std::string, int>& Calculations()
{
    static std::map<std::string, int> counts;
    return counts;
}

class StandInAnalysis : public CTestAnalysis {
public:
    explicit StandInAnalysis(CTest* test) : CTestAnalysis(test) {}

    std::string Name() const { return m_pTest ? m_pTest->GetDescription() : std::string(); }
    const Script& MyScript() const { return Scripts()[Name()]; }

    int Calculate(int /*force*/) override
    {
        ++Calculations()[Name()];
        m_strText = MyScript().fails ? MyScript().message : std::string();
        return MyScript().fails ? 0 : 1;
    }
    int PrintPageHeader(CDC* dc, CPrintInfo* info) override
    {
        dc->TextOut(9000, -100, "HEADER " + Name());
        return CTestAnalysis::PrintPageHeader(dc, info);
    }
    int PrintBatchReport(CDC* dc, CPrintInfo* /*info*/) override
    {
        SetBatchDone();
        for (int s = 1; s <= 7; ++s) {
            if (!GetPrintOption(s - 1))
                continue;
            if (MyScript().emptyParts.count(s)) { // nothing to show: no square asked
                SetPrintOption(s - 1, 0);
                continue;
            }
            const int p = NextPrintPosition();
            if (p < 0)
                return 0;
            SetLayout(p);
            DrawPrintFrame(dc);
            const CRect box = GetPrintRect();
            dc->TextOut(box.left + 200, box.top - 400,
                        Name() + " section " + std::to_string(s) + " square " + std::to_string(p));
            SetPrintOption(s - 1, 0);
            break;
        }
        for (int s = 0; s < 7; ++s)
            if (GetPrintOption(s))
                return 0;
        return 1;
    }
};

} // namespace batchfixture
