// A value typed on each kind of page an operator types into, the field then left with the
// mouse or a key that changes the page (no Enter, no Tab): it is in the record right away,
// and in the file the record is saved to, so a restart shows it again.
#include "ProgramPages.h"
#include "TransducerSteps.h"

#include "app/dialogs/CDatabaseDlg.h"
#include "app/dialogs/CHelpLevel_Dlg.h"
#include "app/session/CGDACfg.h"
#include "app/session/CSession_Mgr.h"
#include "framework/data/CDataObject.h"
#include "instrument/CSensor_Mgr.h"
#include "library/CLibMgr.h"
#include "library/CUnit.h"
#include "model/test/CSensor.h"
#include "platform/core/TextUtil.h"
#include "selection/filemgmt/CWellFileMgmtPage.h"
#include "selection/wellfile/CBaseWellFileDlg.h"
#include "selection/wellfile/CNewWellFileDlg.h"
#include "setup/sheet/CAcuSensorPage.h"
#include "setup/sheet/CDynSensorPage.h"
#include "setup/sheet/CGdaSensorPage.h"
#include "setup/sheet/CPlungerSensorPage.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welleditor/dialogs/CProdIntervalDlg.h"
#include "welleditor/pages/CConditionsPage.h"
#include "welleditor/pages/CDravPage.h"
#include "welleditor/pages/CGeneralPage.h"
#include "welleditor/pages/CPLiftConditionsPage.h"
#include "welleditor/pages/CPLiftSurfaceEqpPage.h"
#include "welleditor/pages/CPLiftWellborePage.h"
#include "welleditor/pages/CSurfaceEqpPumpUnitPage.h"
#include "welleditor/pages/CWellborePage.h"
#include "welleditor/pumplib/CNewMfgDlg.h"
#include "welleditor/pumplib/CNewUnitDlg.h"
#include "welleditor/pumplib/CPumpLibDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace programtest;

namespace {

const QDate kDay(2026, 6, 1);

std::string Number(double value)
{
    return text::Format("%g", value);
}

// A transducer's coefficient, by serial and index; empty when there is no such transducer.
std::function<std::string()> Coefficient(const char* serial, int index)
{
    return [serial, index] {
        const CSensor* sensor = CSensor_Mgr::GetSensor_Mgr()->FindSensor(serial);
        return sensor ? Number(sensor->GetCoefficient(index)) : std::string();
    };
}

// The well record's value behind a data object of the well-data catalogue, as a number
// (the page shows it in its own format: 31.000); empty when the record holds none.
std::function<std::string()> WellValue(CDataObject* CWellDataDO_Mgr::*object)
{
    return [object] {
        CDataObject* o = CWellDataDO_Mgr::GetWellDataDO_Mgr()->*object;
        const std::string shown = o ? o->GetText(0, CDataObject::kTextValue) : std::string();
        return shown.empty() ? shown : Number(std::strtod(shown.c_str(), nullptr));
    };
}

// The page of the class on the step the key shows, in front.
template <class Page>
std::function<CWnd*(CMainFrame*)> PageOf(Qt::Key step)
{
    return [step](CMainFrame* frame) -> CWnd* {
        if (!ShowPage<Page>(frame))
            ProgramDriver::Key(frame->GetWidget(), step);
        return ShowPage<Page>(frame);
    };
}

// A click on the tab of another page of the sheet than the one in front.
bool ClickAnotherTab(CMainFrame* frame)
{
    CBasePropertySheet* sheet = Sheet(frame);
    const int front = sheet ? sheet->GetActiveIndex() : -1;
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        if (i != front)
            return ProgramDriver::ClickTab(sheet->GetWidget(), sheet->GetPage(i)->GetCaption());
    return false;
}

// Options > User Help Level: the modules checked that are not yet, OK.
void ShowModules(ProgramDriver& program, std::initializer_list<int> modules)
{
    program.OnNextDialog([modules](CDialog& d) {
        for (int id : modules)
            if (d.IsDlgButtonChecked(id) != BST_CHECKED)
                ProgramDriver::Click(d, id);
        ProgramDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(program.Menu(CMainFrame::ID_USER_HELP_LEVEL));
}

// Tools > "Library...", "Edit Library", "New": a unit of a new maker made; the editor stays
// open for the handler.
void InLibraryEditor(ProgramDriver& program, const std::function<void(CDialog&)>& editing)
{
    program.OnNextDialog([&](CDialog& tools) {
        program.OnNextDialog([&](CDialog& editor) {
            program.OnNextDialog([&](CDialog& create) {
                program.OnNextDialog([](CDialog& maker) {
                    ProgramDriver::TypeOver(ProgramDriver::Item(maker, CNewMfgDlg::IDC_NAME), "MOUSE WORKS");
                    ProgramDriver::Click(maker, IDOK);
                });
                ProgramDriver::Click(create, CNewUnitDlg::IDC_NEW_MFG);
                ASSERT_TRUE(ProgramDriver::Choose(ProgramDriver::Item(create, CNewUnitDlg::IDC_CLASS), "Conventional"));
                ProgramDriver::TypeOver(ProgramDriver::Item(create, CNewUnitDlg::IDC_API), "C-1-2-3");
                ProgramDriver::Click(create, IDOK);
            });
            ProgramDriver::Click(editor, CPumpLibDlg::IDC_NEW);
            editing(editor);
        });
        ProgramDriver::Click(tools, CDatabaseDlg::IDC_EDIT);
        ProgramDriver::Click(tools, IDOK);
    });
    ASSERT_TRUE(program.Menu(CMainFrame::ID_LIBRARY));
}

std::string GearboxRating()
{
    const CUnit* unit = CLibMgr::GetLibMgr()->FindUnit("MOUSE WORKS", "Conventional", "C-1-2-3");
    return unit ? Number(unit->m_dGearboxRating) : std::string("no such unit");
}

// A field of a page: typed into, left, and read back from the record.
struct PageField {
    const char* page;
    std::function<CWnd*(CMainFrame*)> show;
    int field, next;       // the field typed into; the one clicked into afterwards
    Qt::Key away, back;    // the function keys that leave the page's step and bring it back
    const char* values[3];  // one for each way of leaving
    std::function<std::string()> stored;
};

} // namespace

TEST(FieldsLeftByTheMouseProgram, AValueTypedOnAnyPageIsKeptHoweverTheFieldIsLeft)
{
    ProgramDriver program("fields_left_by_mouse", kDay, {{"LICENSE", "GDA", "1"}});
    ASSERT_TRUE(program.Start({"/simulate"}));
    ASSERT_TRUE(AcquireMode(program));
    CMainFrame* frame = program.Frame();
    UiScript& script = program.Script();
    ASSERT_NO_FATAL_FAILURE(ShowModules(program, {CHelpLevel_Dlg::IDC_PLIFT, CHelpLevel_Dlg::IDC_DRAV,
                                                  CHelpLevel_Dlg::IDC_GDA}));

    // Setup (F2): an acoustic, a dynamometer and a plunger-lift transducer made.
    ASSERT_NE(NewPressureTransducer(program), nullptr) << ::testing::PrintToString(script.BoxTexts());
    auto* dyn = ShowPage<CDynSensorPage>(frame);
    ASSERT_NE(dyn, nullptr);
    AnswerNewTransducer(script, "HT1234");
    ProgramDriver::Click(*dyn, CDynSensorPage::IDC_CREATE);
    ASSERT_NE(CSensor_Mgr::GetSensor_Mgr()->FindSensor("HT1234"), nullptr);
    ASSERT_NE(NewPlungerTransducer(frame, script, CPlungerSensorPage::kTubingIds, "PT1001"), nullptr)
        << ::testing::PrintToString(script.BoxTexts());

    // Base Wellfile (F3): a new rod-pump well.
    program.Key(Qt::Key_F3);
    auto* files = ShowPage<CWellFileMgmtPage>(frame);
    ASSERT_NE(files, nullptr);
    program.OnNextDialog([](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CNewWellFileDlg::IDC_NAME), "Mouse 1");
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*files, CWellFileMgmtPage::IDC_NEW);
    ASSERT_NE(CSession_Mgr::GetSession_Mgr()->GetWellData(), nullptr) << ::testing::PrintToString(script.BoxTexts());

    using W = CWellDataDO_Mgr;
    const auto setup = Qt::Key_F2, well = Qt::Key_F3;
    const std::vector<PageField> rodPump = {
        {"Acoustic Sensor", PageOf<CAcuSensorPage>(setup), CAcuSensorPage::IDC_C2, CAcuSensorPage::IDC_C3, well, setup,
         {"501", "502", "503"}, Coefficient("PT2000", 1)},
        {"Dynamometer Sensor", PageOf<CDynSensorPage>(setup), CDynSensorPage::IDC_C2, CDynSensorPage::IDC_C3, well,
         setup, {"11", "12", "13"}, Coefficient("HT1234", 1)},
        {"Plunger Lift Sensor", PageOf<CPlungerSensorPage>(setup), CPlungerSensorPage::kTubingIds.coefficients[1],
         CPlungerSensorPage::kTubingIds.coefficients[2], well, setup, {"601", "602", "603"},
         Coefficient("PT1001", 1)},
        {"General Acquisition", PageOf<CGdaSensorPage>(setup), CGdaSensorPage::IDC_AXIS, CGdaSensorPage::kNameIds[0],
         well, setup, {"6", "7", "8"}, [] { return Number(CSession_Mgr::GetSession_Mgr()->GetGDACfg()->GetDeltaTimeAxis()); }},
        {"Wellbore", PageOf<CWellborePage>(well), CWellborePage::IDC_JOINT_LENGTH, CWellborePage::IDC_KB, setup, well,
         {"31", "32", "33"}, WellValue(&W::m_pdoAvgJointLength)},
        {"Conditions", PageOf<CConditionsPage>(well), CConditionsPage::IDC_DATUM_DEPTH, CConditionsPage::IDC_OIL_API,
         setup, well, {"3001", "3002", "3003"}, WellValue(&W::m_pdoDatumDepth)},
        {"Surface Equip.", PageOf<CSurfaceEqpPumpUnitPage>(well), CSurfaceEqpPumpUnitPage::IDC_CB_EFFECT,
         CSurfaceEqpPumpUnitPage::IDC_CW_WEIGHT, setup, well, {"101", "102", "103"},
         WellValue(&W::m_pdoCounterBalAt90)},
        {"Press. Transient Data", PageOf<CDravPage>(well), CDravPage::IDC_NET_PAY, CDravPage::IDC_RADIUS, setup, well,
         {"11", "12", "13"}, WellValue(&W::m_pdoNetPay)},
    };
    const std::vector<PageField> plungerLift = {
        {"Plunger Lift Wellbore", PageOf<CPLiftWellborePage>(well), CPLiftWellborePage::IDC_INTAKE,
         CPLiftWellborePage::IDC_JOINT_LENGTH, setup, well, {"5001", "5002", "5003"}, WellValue(&W::m_pdoPumpDepth)},
        {"Plunger Lift Conditions", PageOf<CPLiftConditionsPage>(well), CPLiftConditionsPage::IDC_SURFACE_TEMP,
         CPLiftConditionsPage::IDC_BH_TEMP, setup, well, {"71", "72", "73"}, WellValue(&W::m_pdoSurfaceTemp)},
        {"Plunger Lift Surface Equip.", PageOf<CPLiftSurfaceEqpPage>(well), CPLiftSurfaceEqpPage::IDC_FLOW_LENGTH,
         CPLiftSurfaceEqpPage::IDC_FLOW_OD, setup, well, {"301", "302", "303"}, WellValue(&W::m_pdoFlowLineLength)},
    };

    // Typed, then left by a click into another field and a click on another tab; typed, then
    // left by the click on the tab alone; typed, then left by the function key of another step.
    const auto typeEach = [&](const std::vector<PageField>& fields) {
        for (const PageField& f : fields) {
            SCOPED_TRACE(f.page);
            const auto typeInto = [&](const char* value) {
                CWnd* page = f.show(frame);
                ASSERT_NE(page, nullptr);
                ProgramDriver::TypeOver(ProgramDriver::Item(*page, f.field), value);
            };
            ASSERT_NO_FATAL_FAILURE(typeInto(f.values[0]));
            ProgramDriver::Click(ProgramDriver::Item(*f.show(frame), f.next));
            ASSERT_TRUE(ClickAnotherTab(frame));
            EXPECT_EQ(f.stored(), f.values[0]) << "left by a click into a field, then on a tab";
            ASSERT_NO_FATAL_FAILURE(typeInto(f.values[1]));
            ASSERT_TRUE(ClickAnotherTab(frame));
            EXPECT_EQ(f.stored(), f.values[1]) << "left by a click on a tab";
            ASSERT_NO_FATAL_FAILURE(typeInto(f.values[2]));
            program.Key(f.away);
            EXPECT_EQ(f.stored(), f.values[2]) << "left by a function key";
            program.Key(f.back);
        }
    };
    ASSERT_NO_FATAL_FAILURE(typeEach(rodPump));
    // The well becomes a plunger-lift well on General: the plunger-lift pages come.
    auto* general = PageOf<CGeneralPage>(well)(frame);
    ASSERT_NE(general, nullptr);
    ASSERT_TRUE(ProgramDriver::Choose(ProgramDriver::Item(*general, CGeneralPage::IDC_METHOD), "Plunger Lift"));
    ASSERT_NO_FATAL_FAILURE(typeEach(plungerLift));

    // Dialogs, each field left by a click into another and the dialog closed with its button:
    // the production interval of the well's conditions, and a unit of the pump-unit library.
    auto* conditions = PageOf<CPLiftConditionsPage>(well)(frame);
    ASSERT_NE(conditions, nullptr);
    program.OnNextDialog([](CDialog& d) {
        ProgramDriver::TypeOver(ProgramDriver::Item(d, CProdIntervalDlg::IDC_TOP), "4800");
        ProgramDriver::Click(ProgramDriver::Item(d, CProdIntervalDlg::IDC_BOTTOM));
        ProgramDriver::Click(d, IDOK);
    });
    ProgramDriver::Click(*conditions, CPLiftConditionsPage::IDC_INTERVAL);
    const auto intervalTop = WellValue(&W::m_pdoProducingIntervalTop);
    EXPECT_EQ(intervalTop(), "4800");
    ASSERT_NO_FATAL_FAILURE(InLibraryEditor(program, [&](CDialog& editor) {
        ProgramDriver::TypeOver(ProgramDriver::Item(editor, CPumpLibDlg::IDC_GEARBOX), "228000");
        ProgramDriver::Click(ProgramDriver::Item(editor, CPumpLibDlg::IDC_PRLOAD));
        script.QueueAnswer(IDYES);  // the unit's information saved
        ProgramDriver::Click(editor, IDOK);
    }));
    EXPECT_EQ(GearboxRating(), "228000");

    // The title bar's close saves the well; the next start shows every value again.
    script.QueueAnswer(IDYES);
    ASSERT_TRUE(program.CloseWindow()) << ::testing::PrintToString(script.BoxTexts());
    ASSERT_TRUE(program.Start({"/simulate"}));
    ASSERT_TRUE(AcquireMode(program));
    program.Key(Qt::Key_F3);
    files = ShowPage<CWellFileMgmtPage>(program.Frame());
    ASSERT_NE(files, nullptr);
    program.OnNextDialog([](CDialog& d) { ProgramDriver::Click(d, CBaseWellFileDlg::IDC_ACTION); });
    ProgramDriver::Click(*files, CWellFileMgmtPage::IDC_OPEN);
    ASSERT_NE(CSession_Mgr::GetSession_Mgr()->GetWellData(), nullptr)
        << ::testing::PrintToString(program.Script().BoxTexts());
    for (const std::vector<PageField>* fields : {&rodPump, &plungerLift})
        for (const PageField& f : *fields)
            EXPECT_EQ(f.stored(), f.values[2]) << f.page << " after a restart";
    EXPECT_EQ(intervalTop(), "4800");
    EXPECT_EQ(GearboxRating(), "228000");
}
