/*
 * Drives the sensor serial number, sensor delete and capture time dialogs and the gauge drawing
 * without an operator. For a dialog, a handler is queued in a UiScript first; DoModal then hands
 * the open dialog to that handler, which fills controls and sends the same WM_COMMAND messages a
 * click would. The tests afterwards compare the dialog's result, the message boxes the script
 * recorded and the entries left in the CSensor_Mgr. The gauge needs no script: its geometry is
 * checked as numbers and its painting as pixels of an image.
 */
#include "setup/prtzero/CCaptureParamsDlg.h"
#include "setup/sheet/CNewSensorDlg.h"
#include "setup/sheet/CSensorDeleteDlg.h"
#include "setup/prtzero/CSpeedOMeterGraph.h"

#include "framework/units/CUnitsManager.h"
#include "framework/data/DataFramework.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CSensor.h"
#include "platform/core/collections/CStringArray.h"
#include "platform/ui/lists/CListBox.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

class SensorDialogsTest : public ::testing::Test {
protected:
    // The data framework comes up before the sensor manager, and TearDown goes the other way
    // round. The process id in the folder name keeps test processes that run at the same time out
    // of each other's sensor files.
    void SetUp() override
    {
        InitDataFramework();
        m_sensors = CSensor_Mgr::CreateSensor_Mgr();
        m_dir = testsupport::FreshDir("sensor-dialogs-" + std::to_string(::getpid()));
        ASSERT_TRUE(m_sensors->SetPath(m_dir));
    }
    void TearDown() override
    {
        CSensor_Mgr::DeleteSensor_Mgr();
        ShutdownDataFramework();
    }
    static void Save(QWidget* widget, const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "sensors";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(widget->grab().toImage().save(QString::fromStdString((dir / (name + ".png")).string())));
    }
    std::vector<std::string> Names(const std::string& kind) const
    {
        CStringArray names;
        m_sensors->GetSensorNames(kind, names);
        std::vector<std::string> out;
        for (int i = 0; i < names.GetSize(); ++i)
            out.push_back(names[i]);
        return out;
    }

    CSensor_Mgr* m_sensors = nullptr;
    std::string m_dir;
};

TEST_F(SensorDialogsTest, NewEntryChecksTheSerialNumberByKind)
{
    // Stands for the entry already on file: the last row types it in lower case and must still be
    // refused as a duplicate.
    m_sensors->CreateSensor("HT0100", "DYNA");
    const std::string characters = CNewSensorDlg::kCharactersInvalid;
    const std::string numbers = CNewSensorDlg::kNumbersInvalid;
    struct Case {
        const char* typed;
        const char* kind;
        int result;
        const char* serial; // after OK
        std::string box;    // the refusal shown, "" when none
    };
    // Input is trimmed and put in upper case, so " ht0021 " becomes HT0021. The accepted prefix
    // depends on the kind: PT3152 is refused for DYNA and accepted for QF. What follows the prefix
    // must be a number, with a space allowed before it as in PRT 3994, so PRT alone and PRT12A
    // both fail.
    const Case cases[] = {
        {" ht0021 ", "DYNA", IDOK, "HT0021", ""},
        {"PRT 3994", "DYNA", IDOK, "PRT 3994", ""},
        {"hlt4956", "DYNA", IDOK, "HLT4956", ""},
        {"PT3152", "DYNA", IDCANCEL, "", characters},
        {"PT3152", "QF", IDOK, "PT3152", ""},
        {"PRT", "DYNA", IDCANCEL, "", numbers},
        {"PRT12A", "DYNA", IDCANCEL, "", numbers},
        {"PT", "QF", IDCANCEL, "", numbers},
        {"   ", "QF", IDCANCEL, "",
         "NOTE:\nMust provide complete Sensor Serial Number to Create New Sensor.\n e.g. PRT250, HT123."},
        {"ht0100", "DYNA", IDCANCEL, "",
         "NOTE:\n'HT0100' already exists in the sensors data base.\nPlease, use another name."},
    };
    for (const Case& c : cases) {
        UiScript script;
        std::string example;
        script.QueueDialog([&](CDialog& dlg) {
            example = dlg.GetDlgItemText(CNewSensorDlg::IDC_EXAMPLE);
            EXPECT_EQ(uitest::CutOffTexts(dlg.GetWidget()), std::vector<std::string>{});
            dlg.SetDlgItemText(CNewSensorDlg::IDC_SERIAL, c.typed);
            if (c.typed == std::string(" ht0021 "))
                Save(dlg.GetWidget(), "CNewSensorDlg");
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        CNewSensorDlg dlg;
        dlg.SetSensorKind(c.kind);
        // The handler presses OK and nothing else, so a refused serial number shows up here as
        // IDCANCEL: the dialog did not close with IDOK.
        EXPECT_EQ(dlg.DoModal(), c.result) << c.typed << " " << c.kind;
        // Refused rows carry an empty serial as filler; what the dialog holds after a refusal is
        // left unchecked.
        if (c.result == IDOK) {
            EXPECT_EQ(dlg.GetSerialNumber(), c.serial);
        }
        EXPECT_EQ(script.BoxTexts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box})
            << c.typed;
        EXPECT_EQ(example, c.kind == std::string("DYNA") ? "Example: HT 9880, PRT 3994, HLT4956"
                                                         : "Example: PT 9880, PT 3994, PT 4956");
    }
}

TEST_F(SensorDialogsTest, DeleteKeepsTheChosenEntryAndNeedsASelection)
{
    for (const char* name : {"HT1", "HT2", "HT3"})
        m_sensors->CreateSensor(name, "DYNA");
    m_sensors->CreateSensor("PT1", "QF");
    // HT2 becomes the selected DYNA sensor and so the one entry the delete must pass over; PT1 is
    // of another kind and must neither be listed nor touched.
    m_sensors->SelectSensor("DYNA", "HT2");
    UiScript script;
    script.QueueDialog([&](CDialog& dlg) {
        auto& del = static_cast<CSensorDeleteDlg&>(dlg);
        auto* list = dynamic_cast<CListBox*>(dlg.GetDlgItem(CSensorDeleteDlg::IDC_LIST));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_FALSE(dlg.GetDlgItem(CSensorDeleteDlg::IDC_DELETE)->IsWindowEnabled());
        // Setting the selection in code stands in for clicks, so the LBN_SELCHANGE that would
        // follow them is sent by hand.
        for (int i = 0; i < 3; ++i)
            list->SetSel(i, TRUE);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CSensorDeleteDlg::IDC_LIST, LBN_SELCHANGE), 0);
        EXPECT_TRUE(dlg.GetDlgItem(CSensorDeleteDlg::IDC_DELETE)->IsWindowEnabled());
        Save(dlg.GetWidget(), "CSensorDeleteDlg");
        del.SendMessage(WM_COMMAND, MAKEWPARAM(CSensorDeleteDlg::IDC_DELETE, BN_CLICKED), 0);
        EXPECT_EQ(list->GetCount(), 1);
        EXPECT_EQ(list->GetSelCount(), 0);
        EXPECT_FALSE(dlg.GetDlgItem(CSensorDeleteDlg::IDC_DELETE)->IsWindowEnabled());
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    CSensorDeleteDlg dlg;
    dlg.SetSensorKind("DYNA");
    dlg.DoModal();
    EXPECT_EQ(Names("DYNA"), std::vector<std::string>{"HT2"});
    EXPECT_EQ(Names("QF"), std::vector<std::string>{"PT1"});
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this tests the opening of
    // the message and leaves the rest of its wording open.
    EXPECT_EQ(script.BoxTexts()[0].rfind("NOTE: The sensor 'HT2' is currently selected or in use.", 0), 0u);
}

TEST_F(SensorDialogsTest, PlungerLiftModeStopsAtTheFirstNo)
{
    for (const char* name : {"PT1", "PT2", "PT3"})
        m_sensors->CreateSensor(name, "QF");
    // PT1 is in use as the casing sensor and PT3 as the QF one, while PT2 is free. Deleting all
    // three should therefore ask twice, for PT1 and then for PT3.
    m_sensors->SelectSensor("PLIFTCAS", "PT1");
    m_sensors->SelectSensor("QF", "PT3");
    // Opens a new dialog over the current entries with its own script. The answers are queued for
    // the questions the delete raises, and the texts come back as a copy, since the script ends
    // with the call.
    auto run = [&](std::vector<int> answers) {
        UiScript script;
        for (int a : answers)
            script.QueueAnswer(a);
        script.QueueDialog([](CDialog& dlg) {
            auto* list = dynamic_cast<CListBox*>(dlg.GetDlgItem(CSensorDeleteDlg::IDC_LIST));
            for (int i = 0; i < list->GetCount(); ++i)
                list->SetSel(i, TRUE);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CSensorDeleteDlg::IDC_DELETE, BN_CLICKED), 0);
        });
        CSensorDeleteDlg dlg;
        dlg.SetSensorKind("QF");
        dlg.SetPlungerLiftMode(1);
        dlg.DoModal();
        return script.BoxTexts();
    };
    // The No for PT1 ends the whole run: PT3 is never asked about, and even the unused PT2
    // survives.
    const std::vector<std::string> asked = run({IDNO});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "NOTE: The sensor 'PT1' is currently selected in the Casing Sensor.\r\n\r\nDo you still wish "
                        "to delete?");
    EXPECT_EQ(Names("QF"), (std::vector<std::string>{"PT1", "PT2", "PT3"}));

    const std::vector<std::string> both = run({IDYES, IDYES});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[1].find("in the Acoustice Sensor."), std::string::npos);
    EXPECT_TRUE(Names("QF").empty());
}

TEST_F(SensorDialogsTest, CaptureTimeIsSecondsAndMoreThanZero)
{
    // With minutes as the time unit, the stored 30 s is shown as 0.5 and a typed 1 comes back as
    // 60 s, so a missing conversion in either direction would be noticed.
    CUnitsManager::GetUnitsManager()->SetCategoryUnit("SEC", "MIN");
    struct Case {
        const char* typed; // nullptr: left as shown
        double seconds;
        bool refused;
    };
    // Text that is no number, zero and a negative value are refused with a box, and the member
    // keeps the 30 s it had before the dialog.
    const Case cases[] = {{nullptr, 30.0, false}, {"1", 60.0, false}, {"abc", 30.0, true},
                          {"0", 30.0, true},      {"-5", 30.0, true}};
    for (const Case& c : cases) {
        UiScript script;
        std::string shown;
        script.QueueDialog([&](CDialog& dlg) {
            shown = dlg.GetDlgItemText(CCaptureParamsDlg::IDC_TIME);
            if (!c.typed)
                Save(dlg.GetWidget(), "CCaptureParamsDlg");
            if (c.typed)
                dlg.SetDlgItemText(CCaptureParamsDlg::IDC_TIME, c.typed);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        CCaptureParamsDlg dlg;
        dlg.m_dCaptureTime = 30.0;
        EXPECT_EQ(dlg.DoModal(), c.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(shown, "0.5") << "30 s in minutes";
        // The catalogue gives the minute to eight figures.
        EXPECT_NEAR(dlg.m_dCaptureTime, c.seconds, 1e-5) << (c.typed ? c.typed : "unchanged");
        EXPECT_EQ(!script.Boxes().empty(), c.refused) << (c.typed ? c.typed : "unchanged");
    }
}

TEST_F(SensorDialogsTest, GaugeClampsTheNeedleAndOpensTheSplitTarget)
{
    CSpeedOMeterGraph gauge;
    const CSpeedOMeterGraph::Layout layout = gauge.LayoutFor(500, 200);
    EXPECT_EQ(layout.left, 50);
    EXPECT_EQ(layout.right, 450);
    // The point's tip at 0.5 is the "0" tick, under the target bar.
    const QPolygonF needle = gauge.Needle(layout, 0.5);
    ASSERT_EQ(needle.size(), 3);
    EXPECT_DOUBLE_EQ(needle[2].x(), layout.X(0.5));
    EXPECT_DOUBLE_EQ(needle[2].y(), layout.Y(0.75));
    const std::vector<QRectF> bar = gauge.Target(layout);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_LE(bar[0].left(), needle[2].x());
    EXPECT_GE(bar[0].right(), needle[2].x());
    // Off the ends the needle stays at them.
    EXPECT_EQ(gauge.Needle(layout, -0.4), gauge.Needle(layout, 0.0));
    EXPECT_EQ(gauge.Needle(layout, 1.7), gauge.Needle(layout, 1.0));
    gauge.m_nTargetStyle = 0;
    const std::vector<QRectF> split = gauge.Target(layout);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_DOUBLE_EQ(split[0].right(), layout.X(0.4));
    EXPECT_DOUBLE_EQ(split[1].left(), layout.X(0.6));
    const QFont font = CSpeedOMeterGraph::TooTightFont();
    EXPECT_EQ(font.family(), "Times New Roman");
    EXPECT_EQ(font.pixelSize(), 75);

    // Moves the needle well away from 0.5, otherwise it could cover the open middle whose
    // background colour is checked below.
    gauge.m_dNeedlePos = 0.9;
    // A new QImage holds undefined pixels, so the grey found later has to come from Paint itself.
    QImage image(500, 200, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        gauge.Paint(painter, 500, 200);
    }
    // The needle is black where it points, the open middle of the split target is not.
    EXPECT_EQ(image.pixelColor(static_cast<int>(layout.X(0.9)), static_cast<int>(layout.Y(0.3))), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(static_cast<int>(layout.X(0.5)), static_cast<int>(layout.Y(0.05))),
              QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(static_cast<int>(layout.X(0.35)), static_cast<int>(layout.Y(0.05))), QColor(Qt::black));
    // This second painting goes over the same image and is only saved as a picture for the eye; no
    // pixel of it is checked.
    gauge.m_bTooTight = 1;
    {
        QPainter painter(&image);
        gauge.Paint(painter, 500, 200);
    }
    const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "sensors";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / "CSpeedOMeterGraph.png").string())));
}

} // namespace
