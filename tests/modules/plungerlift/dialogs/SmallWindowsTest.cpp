// The two small windows of the plunger-lift screens: "Graph Options" (the traces shown and the
// one in front, kept in the analysis) and "Annotation Properties" (the picked object's rows by
// its kind, hidden for no pick, hidden again by its close box). Pictures under
// test-output/plift/ (plunger_*.png).
#include "../PLiftInstallGuard.h"

#include "modules/plungerlift/dialogs/CGraphObjectInfo.h"
#include "modules/plungerlift/dialogs/CGraphObjectProperties.h"
#include "modules/plungerlift/dialogs/CGraphOptionsDlg.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "modules/plungerlift/PLiftModule.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/plungerlift/analysis/CCollarMarker.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/PictureCheck.h"
#include "support/TestOutput.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

void Save(QWidget* widget, const std::string& name)
{
    // The assertion leaves only this function, so a calling test runs on after a missing widget.
    ASSERT_NE(widget, nullptr);
    widget->adjustSize();
    EXPECT_THAT(uitest::SavePicture(widget, testsupport::SharedDir("plift") + "/" + name), testing::IsEmpty()) << name;
}

class SmallWindows : public testing::Test {
protected:
    plifttest::PLiftInstallGuard installed;  // the module's dialogs, opened through its hook
    void SetUp() override { CreateSampleHeap(); }
    void TearDown() override
    {
        // The test must go before the heap. Its channels are added after SetUp has made the heap,
        // and the fixture's members are destroyed only after TearDown, which would be too late.
        // The pointer a must not be used after this.
        test.reset();
        DestroySampleHeap();
    }
    // A record of the channels given (10 tubing, 12 casing, 15 acoustic).
    CPLiftTestAnalysis& Record(std::initializer_list<int> channels)
    {
        CAcqSet* set = test->AddNewAcqSet("PLIFT");
        // 600 samples at 30 per second make a flat record of 20 s; these tests look at which
        // channels exist, not at their values.
        std::vector<float> v(600, 1.0f);
        for (int number : channels)
            set->AddChannel(number, "C", 30.0, 1.0, 1.0, 1.0)
                ->CreateEngineeringData(0, CXData::kFloat, CXData::kGrowingMode)
                ->SetFloats(v.data(), 0, 600);
        a = dynamic_cast<CPLiftTestAnalysis*>(test->GetTestAnalysis());
        // Runs after the channels are added, so that the analysis can find them.
        a->ProcessChannelData(1);
        return *a;
    }
    // Opens the options dialog; the handler sets it up before OK or Cancel.
    INT_PTR Options(const std::function<void(CDialog&)>& handler, bool casingAllowed = true)
    {
        // The handler has to be queued before DoModal, which does not return until the dialog is
        // ended. A handler must therefore finish with a click on OK or Cancel.
        script.QueueDialog(handler);
        CGraphOptionsDlg dlg;
        dlg.m_pAnalysis = a;
        dlg.SetCasingAllowed(casingAllowed);
        return dlg.DoModal();
    }
    std::unique_ptr<CTest> test = std::make_unique<CTest>("PLUNGER_LIFT", "PLIFT");
    // Null until Record has run, so a test calls Record before Options.
    CPLiftTestAnalysis* a = nullptr;
    UiScript script;
};

void Click(CDialog& d, int id)
{
    // Sends the command message a real button press would send. SendMessage returns after it has
    // been handled, so the click has taken effect by the next line.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

} // namespace

TEST_F(SmallWindows, WithoutACasingTransducerCasingIsOffAndClearedOnOk)
{
    CPLiftTestAnalysis& an = Record({10, 15});
    // Channel 12 is left out of this record. The flag is set by hand so that the 0 after OK proves
    // the dialog cleared it, rather than that it was never on.
    an.m_bShowCasing = 1;
    EXPECT_EQ(Options([](CDialog& d) {
                  EXPECT_FALSE(d.GetDlgItem(CGraphOptionsDlg::IDC_CASING)->IsWindowEnabled());
                  EXPECT_EQ(d.IsDlgButtonChecked(CGraphOptionsDlg::IDC_CASING), BST_UNCHECKED);
                  EXPECT_TRUE(d.GetDlgItem(CGraphOptionsDlg::IDC_TUBING)->IsWindowEnabled());
                  EXPECT_EQ(d.IsDlgButtonChecked(CGraphOptionsDlg::IDC_PRESSURE_FRONT), BST_CHECKED);
                  Save(d.GetWidget(), "plunger_graph_options.png");
                  Click(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(an.m_bShowCasing, 0);
    EXPECT_EQ(an.m_bShowTubing, 1);
    EXPECT_EQ(an.m_bShowAcoustic, 1);
}

TEST_F(SmallWindows, AcousticInFrontOnOkAndCancelKeepsEveryFlag)
{
    CPLiftTestAnalysis& an = Record({10, 12, 15});
    // Changes the dialog's controls and ends nothing, so the same choices can be tried with Cancel
    // and then with OK. The flags in the analysis may change only with OK.
    auto chooseAcoustic = [](CDialog& d) {
        d.CheckRadioButton(CGraphOptionsDlg::IDC_PRESSURE_FRONT, CGraphOptionsDlg::IDC_ACOUSTIC_FRONT,
                           CGraphOptionsDlg::IDC_ACOUSTIC_FRONT);
        d.CheckDlgButton(CGraphOptionsDlg::IDC_TUBING, BST_UNCHECKED);
    };
    EXPECT_EQ(Options([&](CDialog& d) {
                  chooseAcoustic(d);
                  Click(d, IDCANCEL);
              }),
              IDCANCEL);
    // 0 is the pressures in front, 1 the acoustic trace.
    EXPECT_EQ(an.m_nForeground, 0);
    EXPECT_EQ(an.m_bShowTubing, 1);
    Options([&](CDialog& d) {
        chooseAcoustic(d);
        Click(d, IDOK);
    });
    EXPECT_EQ(an.m_nForeground, 1);
    EXPECT_EQ(an.m_bShowTubing, 0);
    // The plunger-fall graphs have no casing: the box shows its state and stays.
    an.m_bShowCasing = 1;
    // Passing false disables the casing box for a reason other than a missing transducer. The
    // record has channel 12, so the box keeps its tick and OK must leave the flag at 1, unlike the
    // record without casing, where it is cleared.
    Options(
        [](CDialog& d) {
            EXPECT_FALSE(d.GetDlgItem(CGraphOptionsDlg::IDC_CASING)->IsWindowEnabled());
            EXPECT_EQ(d.IsDlgButtonChecked(CGraphOptionsDlg::IDC_CASING), BST_CHECKED);
            EXPECT_EQ(d.IsDlgButtonChecked(CGraphOptionsDlg::IDC_ACOUSTIC_FRONT), BST_CHECKED);
            Click(d, IDOK);
        },
        false);
    EXPECT_EQ(an.m_bShowCasing, 1);
}

TEST_F(SmallWindows, TheModuleOpensTheOptionsThroughItsHook)
{
    CPLiftTestAnalysis& an = Record({10, 12, 15});
    plungerlift::InstallDialogs();
    script.QueueDialog([](CDialog& d) {
        // Shows that the hook opened this very dialog; the handler would otherwise run on
        // whichever dialog came up.
        EXPECT_EQ(d.Template().id, CGraphOptionsDlg::IDD);
        d.CheckRadioButton(CGraphOptionsDlg::IDC_PRESSURE_FRONT, CGraphOptionsDlg::IDC_ACOUSTIC_FRONT,
                           CGraphOptionsDlg::IDC_ACOUSTIC_FRONT);
        Click(d, IDOK);
    });
    // The call goes through the installed hook and hands back the dialog's own result, so a caller
    // can tell OK from Cancel.
    EXPECT_EQ(pliftdialogs::GraphOptions(nullptr, an), IDOK);
    EXPECT_EQ(an.m_nForeground, 1);
    pliftdialogs::Get().graphOptions = nullptr;
}

TEST_F(SmallWindows, AnnotationPropertiesShowTheRowsOfThePickedKind)
{
    CPLiftTestAnalysis& an = Record({10, 12, 15});
    an.SetTimeUnit(CPLiftTestAnalysis::kSeconds);
    CGraphObjectProperties window;
    CGraphObjectInfo info;
    int shown = 1;
    ASSERT_TRUE(window.CreateHidden(nullptr));
    // The window is given the addresses of the analysis, the info and the flag once. The test then
    // changes info in place and calls ShowObject to bring the window up to date.
    window.SetAnalysis(&an);
    window.SetObjectInfo(&info);
    window.SetShownFlag(&shown);
    EXPECT_EQ(window.GetWindowText(), "Annotation Properties");
    // Nothing picked: hidden.
    window.ShowObject();
    EXPECT_FALSE(window.IsWindowVisible());

    CCollarMarker collar("C4", "", 300, 30.0);
    collar.SetIndex(300);
    collar.m_dVelocity = -612.5;
    collar.m_dDepth = 126.8;
    CAnnotation note("N1", "a note", 450, 30.0);
    struct Case {
        int kind;
        const CAnnotation* object;
        const char* name;
        bool description, details;
    };
    an.m_MarkerB.SetIndex(150);
    // The kind decides which rows show, not the object's type. The last case passes the same
    // collar as the one before it, yet expects the name "Cursor" and neither velocity nor depth.
    // Only the cycle marker has a description row, and only the collar has the two detail rows.
    for (const Case c : {Case{CGraphObjectInfo::kCycleMarker, &an.m_MarkerB, "[B]", true, false},
                         Case{CGraphObjectInfo::kAnnotation, &note, "N1", false, false},
                         Case{CGraphObjectInfo::kCollar, &collar, "C4", false, true},
                         Case{CGraphObjectInfo::kCursor, &collar, "Cursor", false, false}}) {
        SCOPED_TRACE(c.kind);
        // Starts from a fresh info, so nothing of the previous kind can carry over into this one.
        info = CGraphObjectInfo{};
        info.m_bValid = 1;
        info.m_nKind = c.kind;
        info.m_pObject = c.object;
        window.ShowObject();
        EXPECT_TRUE(window.IsWindowVisible());
        EXPECT_EQ(window.GetDlgItemText(CGraphObjectProperties::IDC_NAME), c.name);
        // The position is compared with the analysis' own text for the object's index, so it
        // follows the time unit set above and is not tied to one format.
        EXPECT_EQ(window.GetDlgItemText(CGraphObjectProperties::IDC_POSITION), an.FormatTime(c.object->GetIndex(), true));
        EXPECT_EQ(window.GetDlgItem(CGraphObjectProperties::IDC_DESCRIPTION)->IsWindowVisible(), c.description);
        EXPECT_EQ(window.GetDlgItem(CGraphObjectProperties::IDC_VELOCITY)->IsWindowVisible(), c.details);
        EXPECT_EQ(window.GetDlgItem(CGraphObjectProperties::IDC_DEPTH)->IsWindowVisible(), c.details);
        if (c.kind == CGraphObjectInfo::kCollar) {
            // The two numbers appear with six decimals and keep their sign, so -612.5 reads
            // -612.500000.
            EXPECT_EQ(window.GetDlgItemText(CGraphObjectProperties::IDC_VELOCITY), "-612.500000");
            EXPECT_EQ(window.GetDlgItemText(CGraphObjectProperties::IDC_DEPTH), "126.800000");
            Save(window.GetWidget(), "plunger_annotation_properties.png");
        }
        if (c.kind == CGraphObjectInfo::kCycleMarker)
            EXPECT_EQ(window.GetDlgItemText(CGraphObjectProperties::IDC_DESCRIPTION), an.m_MarkerB.GetDescription());
    }
    // The close box hides the window and clears the owner's flag; the window stays.
    window.SendMessage(WM_CLOSE);
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_TRUE(window.IsWindow());
    EXPECT_EQ(shown, 0);
    // The info still points to the last object here. With the valid flag at 0, ShowObject must not
    // bring back the window that was just closed.
    info.m_bValid = 0;
    window.ShowObject();
    EXPECT_FALSE(window.IsWindowVisible());
}
