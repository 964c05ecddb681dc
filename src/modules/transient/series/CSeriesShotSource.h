#pragma once
// The shot source a series manager installs for the acoustic liquid-level and depth pages in
// series mode (1 pressure transient, 2 liquid-level tracking): the page in front, the selected
// shot's acoustic test, and the shot's settings and results asked for when the page is left.
// The program's manager installs its own while it exists; user-interface thread only.
#include "model/test/CTest.h"
#include "modules/acoustic/sheet/CAcuShotSource.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

template <class Manager>
class CSeriesShotSource : public CAcuShotSource {
public:
    explicit CSeriesShotSource(Manager& manager) : m_Manager(manager) {}
    ~CSeriesShotSource() override { Uninstall(this); }
    CSeriesShotSource(const CSeriesShotSource&) = delete;
    CSeriesShotSource& operator=(const CSeriesShotSource&) = delete;

    void SetActivePage(CWnd* page) override { (void)m_Manager.SetActivePage(page); }
    // A shot read back from its file is worked (its trace and depth) before a page shows it:
    // the page draws from the analysis' trace, which is empty until then.
    CTest* GetSelectedShotTest() override
    {
        auto* analysis = m_Manager.GetTestAnalysis();
        const int selected = analysis ? analysis->GetSelectedShotIndex() : -1;
        CTest* test = selected >= 0 ? analysis->GetShotDataSet(selected) : nullptr;
        if (auto* acoustic = test ? dynamic_cast<CQFTestAnalysis*>(test->GetTestAnalysis()) : nullptr) {
            if (!acoustic->IsResultsBuilt())
                acoustic->BuildResults();
            (void)acoustic->PrepareData(0);
            (void)acoustic->Calculate(0);
        }
        return test;
    }
    void RefreshSelectedShot() override { (void)m_Manager.RefreshSelectedShot(); }
    void RecalculateSelectedShot() override { (void)m_Manager.RecalculateSelectedShot(); }
    // The series that prints a page per analysis page follows the acoustic page in front.
    void SetPrintPageSelector(int selector) override
    {
        auto* analysis = m_Manager.GetTestAnalysis();
        if constexpr (requires { analysis->m_nPrintLayout; }) {
            if (analysis)
                analysis->m_nPrintLayout = selector;
        }
    }

private:
    Manager& m_Manager;
};
