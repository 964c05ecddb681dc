// Every page of the dynamometer analysis sheet shows its texts whole: each label, button,
// check box, option button and group-box title fits its control at the page's font, on card
// tests at both user levels, at 480 Hz and on one plot, on a card without strokes (raw data
// and errors), on valve checks of either transducer kind and on a counterbalance test. Each
// page is drawn to test-output/dyno_sheet/texts_<case>_<tab>.png.
#include "AnalSheetFixture.h"

#include "support/TextFit.h"

#include <cctype>

namespace {

using analsheet::Fixture;
using analsheet::Record;

class PageTextsTest : public Fixture {};

// A tab caption as a file name: letters and digits, the rest as underscores.
std::string FileName(std::string caption)
{
    for (char& ch : caption) {
        const auto c = static_cast<unsigned char>(ch);
        ch = std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
    }
    return caption;
}

TEST_F(PageTextsTest, EveryPageShowsItsTextsWhole)
{
    struct Case {
        const char* name;
        const char* subType;
        const char* serial;
        double seconds, rate;
        bool power, advanced, oneGraph, unanchored;
        size_t leastPages;
    };
    const Case cases[] = {
        {"card", "DYNA", "HT-1001", 60, 30, true, false, false, false, 8},
        {"card_advanced", "DYNA", "HT-1001", 60, 30, true, true, false, true, 8},
        {"card_480hz", "DYNA", "HT-1001", 60, 480, false, false, false, false, 5},
        {"card_one_graph", "DYNA", "HT-1001", 60, 30, false, true, true, false, 5},
        {"no_strokes", "DYNA", "HT-1001", 0, 30, false, false, false, false, 2},
        {"valve", "VALVE", "HT-1001", 60, 30, false, true, false, false, 1},
        {"valve_prt", "VALVE", "PR-2201", 60, 30, false, false, false, false, 1},
        {"cbe", "CBE", "HT-1001", 60, 30, false, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prefs->SetAdvAnalysis(c.advanced ? 1 : 0);
        m_prefs->SetOneGraph(c.oneGraph ? 1 : 0);
        Record r;
        r.subType = c.subType;
        r.sensorSerial = c.serial;
        r.power = c.power;
        r.seconds = c.seconds;
        r.rate = c.rate;
        Recall(SaveTest(r));
        Well()->GetBeamPump().SetCBEMethod(1);
        OpenSheet();
        if (CDynTestAnalysis* a = m_sheet->GetDynAnalysis(); a && c.unanchored)
            a->SetTubingUnanchored(1);
        const std::vector<std::string> tabs = Tabs();
        ASSERT_GE(tabs.size(), c.leastPages);
        for (int i = 0; i < m_sheet->GetPageCount(); ++i) {
            SCOPED_TRACE(tabs[static_cast<size_t>(i)]);
            m_sheet->SetActivePage(i);
            QApplication::processEvents();
            CWnd* page = m_sheet->GetPageAt(i);
            EXPECT_EQ(uitest::CutOffTexts(page->GetWidget()), std::vector<std::string>{});
            Picture(std::string("texts_") + c.name + "_" + FileName(tabs[static_cast<size_t>(i)]));
        }
        CloseSheet();
    }
}

} // namespace
