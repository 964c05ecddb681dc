#pragma once
// "SAVE RECORDED TEST DATA?": asked by every acquisition module after a recording. Save
// describes the test, adds it to the session's data set (starting the next numbered data-set
// file of the current base well file when none is open) and writes the file; Cancel changes
// nothing.
//
// The dialog never owns the test. After a save the data set owns it; after Cancel, and after
// a save that failed (the test is then taken out of the data set again), it stays with the
// caller, which reads GetOutcome (or the DoModal result) to know which.
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CEdit.h"

#include <string>

class CTest;

class CSaveAcquiredDataSetDlg : public CDialog {
public:
    enum : int {
        IDD = 136,
        IDC_TEST_PROMPT = 2002,
        IDC_TEST_DESCRIPTION = 2003,
        IDC_TARGET = 2448,
        IDC_TARGET_PROMPT = 2450,
        IDC_TARGET_GROUP = 2451,
        IDC_DATASET_LABEL = 2727,
        IDC_DATASET_DESCRIPTION = 2728,
    };
    static constexpr int kDataSetDescriptionLimit = 80;
    // DoModal's answer when Save was pressed but the test could not be saved.
    static constexpr int kNotSaved = IDABORT;

    enum class Outcome {
        Declined,   // Cancel: nothing touched
        NoTest,     // Save without a test: nothing to save
        Saved,      // the data set owns the test and its file holds it
        NotSaved,   // the failure was shown; the caller keeps the test
    };

    explicit CSaveAcquiredDataSetDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    void SetModuleKey(const std::string& key) { m_strModuleKey = key; }
    void SetTest(CTest* test) { m_pTest = test; }
    // IDOK when the test was saved (or there was none), kNotSaved when saving failed, IDCANCEL
    // when the operator declined.
    INT_PTR DoModal() override;
    [[nodiscard]] Outcome GetOutcome() const { return m_outcome; }

    CEdit& GetTestDescription() { return m_TestDescription; }
    CEdit& GetDataSetDescription() { return m_DataSetDescription; }

    // "<file>, <created>" with an open data set, else the full path of the next free
    // data-set file and "  [<now>]".
    static std::string TargetText();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    static constexpr int kCornerGap = 20;  // px between the dialog's and the main window's right and bottom edges
    void PlaceByMainWindow();
    [[nodiscard]] Outcome Save();

    CEdit m_TestDescription;
    CEdit m_DataSetDescription;
    std::string m_strModuleKey;
    CTest* m_pTest = nullptr;  // not owned
    Outcome m_outcome = Outcome::Declined;
};
