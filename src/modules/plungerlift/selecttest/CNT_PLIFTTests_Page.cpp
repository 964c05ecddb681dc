/*
 * Runs the plunger-lift test selection page: it lists the recorded tests, edits the acquisition
 * settings and shows how the sensors are hooked up. Data objects are bound directly to fields of
 * the manager and its analysis, so an edit in a control changes those fields, and code that
 * changes a field itself must broadcast an update to the controls. Each activation first enables
 * the controls by acquisition state and then narrows them by the selected sensors, cable and
 * transducer. Deleting a test also settles whether the manager or this page destroys it.
 */
#include "modules/plungerlift/selecttest/CNT_PLIFTTests_Page.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSensor_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CDataSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/selecttest/CWellHeadHookupDgm.h"
#include "modules/plungerlift/selecttest/PLiftSelectTemplates.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "platform/ui/resources/StringTable.h"
#include "selection/selecttest/SelectTestTemplates.h"

#include <QLabel>
#include <QPalette>

namespace {

constexpr const char* kModule = CPLiftMgr::kModuleKey;
constexpr const char* kTubingRole = "PLIFTTUB";
constexpr const char* kCasingRole = "PLIFTCAS";

// Looked up anew on each use and possibly null, so callers test the result or go through Analysis.
CPLiftMgr* Manager()
{
    return CPLiftMgr::GetPLiftMgr();
}

CPLiftTestAnalysis* Analysis()
{
    return Manager() ? Manager()->GetTestAnalysis() : nullptr;
}

CSensor* SelectedSensor(const char* role)
{
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    return sensors ? sensors->GetSelectedSensor(role) : nullptr;
}

} // namespace

CNT_PLIFTTests_Page::CNT_PLIFTTests_Page()
    : CBase_SelectTests_Page(pliftselecttemplates::Registered(kTemplate), selecttesttemplates::IDS_TAB_PLIFT, kModule,
                             {CPLiftTestAnalysis::kSubType}, kHelpContext)
{
}

CNT_PLIFTTests_Page::~CNT_PLIFTTests_Page()
{
    // The controls go first because they are attached to the data objects of the group deleted
    // below, and their callbacks carry a raw pointer to this page.
    CControlManager::DeleteControlsOf(this);
    // A changed setting: the next recording starts counting from zero.
    if (m_pGroup && m_pGroup->IsModified())
        if (CPLiftMgr* manager = Manager())
            manager->ResetSampleCount();
    // Comes after the modified flag has been read from the group.
    delete m_pGroup;
    m_pHookupDgm.reset();
}

// Idle and unknown states give an empty text.
std::string CNT_PLIFTTests_Page::StatusText(int state)
{
    switch (state) {
    case CPLiftMgr::PLIFT_ACQUIRING: return "Acquiring Data";
    case CPLiftMgr::PLIFT_COMPLETED: return "Done";
    default: return "";
    }
}

BOOL CNT_PLIFTTests_Page::OnInitDialog()
{
    // The list, its images and this page's columns.
    CBase_SelectTests_Page::OnInitDialog();
    m_ZeroRateLabel.SubclassDlgItem(IDC_ZERO_RATE, this);
    if (QWidget* label = m_ZeroRateLabel.GetWidget()) {
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, QColor(255, 0, 0));
        label->setPalette(red);
    }
    // Done before BindDataObjects, which takes the addresses of fields inside the manager's
    // analysis.
    if (CPLiftMgr* manager = Manager(); manager && !manager->GetTest())
        manager->CreateTest();
    m_bWarningShown = false;
    // The order matters: controls are created on existing data objects, and the binding ends with
    // a broadcast that fills those controls.
    CreateDataObjects();
    CreateControls();
    BindDataObjects();

    // The tubing sensor's zero rate is preferred, and the casing sensor's is used only when no
    // tubing sensor is selected. With neither, the rate is the missing value and CheckSampleRate
    // hides the label.
    CSensor* sensor = SelectedSensor(kTubingRole);
    if (!sensor)
        sensor = SelectedSensor(kCasingRole);
    m_dZeroRate = sensor ? sensor->GetFieldZeroSampleRate() : kMissing;
    m_ZeroRateLabel.SetWindowText(text::Format("Zeroed at %.2f Hz", m_dZeroRate));
    CheckSampleRate();

    if (CWnd* frame = GetDlgItem(IDC_HOOKUP_FRAME); frame && frame->GetWidget() && GetWidget()) {
        m_pHookupDgm = std::make_unique<CWellHeadHookupDgm>(Analysis(), SelectedSensor(kTubingRole),
                                                            SelectedSensor(kCasingRole));
        QWidget* placeholder = frame->GetWidget();
        auto* picture = new QLabel(GetWidget());
        // The picture takes the place of the dialog's frame control. Its corner is mapped to page
        // coordinates, because the frame need not be a direct child of the page.
        picture->setGeometry(QRect(placeholder->mapTo(GetWidget(), QPoint(0, 0)), placeholder->size()));
        m_pHookupDgm->Own(picture, kHookupId);
        m_pHookupDgm->SetWindowText(CWellHeadHookupDgm::kWindowText);
        picture->show();
    }
    return TRUE;
}

void CNT_PLIFTTests_Page::CreateDataObjects()
{
    CDataManager::CreateRoot();
    m_pGroup = CDataManager::CreateGroup(CDataManager::GetRoot(), "CNT_PLIFTTests_Page", "CPLiftTestAnalysis");
    if (!m_pGroup)
        return;
    auto make = [this](const char* name, const char* caption) {
        return CDataManager::CreateDataObject(m_pGroup, name, caption);
    };
    m_pdoAcousticChnl = make("m_pdoAcousticChnl", "Acoustic Channel");
    m_pdoTubingChnl = make("m_pdoTubingChnl", "Tubing Channel");
    m_pdoCasingChnl = make("m_pdoCasingChnl", "Casing Channel");
    m_pdoGunLocation = make("m_pdoGunLocation", "Gun Location");
    m_pdoSampleRate = make("m_pdoSampleRate", "Sample Rate");
    m_pdoDeltaTime = make("m_pdoDeltaTime", "Delta Time");
    if (m_pdoDeltaTime)
        m_pdoDeltaTime->SetRange(5.0, 120.0, 4);
}

void CNT_PLIFTTests_Page::CreateControls()
{
    using Callback = CBoundControl::ChangeCallback;
    // The callbacks capture nothing and get the page back as an integer, so this value must be the
    // address of this very class for the casts below to hold.
    const auto self = reinterpret_cast<intptr_t>(this);
    const Callback gun = [](intptr_t page, int) {
        auto* p = reinterpret_cast<CNT_PLIFTTests_Page*>(page);
        p->OnGunLocationChanged();
        return 1;
    };
    const Callback redraw = [](intptr_t page, int) {
        reinterpret_cast<CNT_PLIFTTests_Page*>(page)->RedrawDiagram();
        return 1;
    };
    const Callback rate = [](intptr_t page, int) {
        reinterpret_cast<CNT_PLIFTTests_Page*>(page)->CheckSampleRate();
        return 1;
    };
    // A missing data object gives no control. The dynamic casts below turn that null into a
    // skipped setup.
    auto bound = [this](CDataObject* o, const CRuntimeClass* kind, int id) {
        return o ? CControlManager::CreateBoundControl(kind, o, id, this, 0) : nullptr;
    };
    const std::pair<CDataObject*, int> boxes[] = {
        {m_pdoAcousticChnl, IDC_ACOUSTIC}, {m_pdoTubingChnl, IDC_TUBING}, {m_pdoCasingChnl, IDC_CASING}};
    for (const auto& [object, id] : boxes)
        if (auto* box = dynamic_cast<CExCheckBox*>(bound(object, RUNTIME_CLASS(CExCheckBox), id))) {
            box->SetCheckStrings("1", "0");
            // Only the tubing and casing boxes repaint the diagram when changed; the acoustic box
            // has no callback.
            if (id != IDC_ACOUSTIC)
                box->SetCallback(redraw, self);
        }
    // The three buttons share one data object and differ only in the value they stand for, so a
    // choice writes 0, 1 or 2 to the hookup.
    const std::pair<int, const char*> guns[] = {{IDC_GUN_TUBING, "0"}, {IDC_GUN_CASING, "1"}, {IDC_GUN_NONE, "2"}};
    for (const auto& [id, value] : guns)
        if (auto* button = dynamic_cast<CExButton*>(bound(m_pdoGunLocation, RUNTIME_CLASS(CExButton), id))) {
            button->SetButtonValue(value, id == IDC_GUN_TUBING ? 1 : 0);
            button->SetCallback(gun, self);
        }
    if (auto* list = dynamic_cast<CExCombo*>(bound(m_pdoSampleRate, RUNTIME_CLASS(CExCombo), IDC_SAMPLE_RATE))) {
        // Without an acquisition manager or its rate table the list is not filled here, but the
        // control and its rate check still exist.
        if (const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && da->GetSampleRates())
            list->SetListDoubles(da->GetSampleRates(), da->GetSampleRateCount());
        list->SetCallback(rate, self);
    }
    bound(m_pdoDeltaTime, RUNTIME_CLASS(CExEdit), IDC_DELTA_TIME);
}

void CNT_PLIFTTests_Page::BindDataObjects()
{
    constexpr int kInt = CDataInfo::kTypeInt;
    constexpr int kDouble = CDataInfo::kTypeDouble;
    CPLiftTestAnalysis* a = Analysis();
    // Without an analysis the five analysis objects hold cells of their own.
    const std::pair<CDataObject*, int*> ints[] = {{m_pdoAcousticChnl, a ? &a->m_bAcousticOn : nullptr},
                                                  {m_pdoTubingChnl, a ? &a->m_bTubingOn : nullptr},
                                                  {m_pdoCasingChnl, a ? &a->m_bCasingOn : nullptr},
                                                  {m_pdoGunLocation, a ? &a->m_nHookup : nullptr}};
    for (const auto& [object, member] : ints)
        if (object)
            object->Bind(kInt, member, 1, 1);
    if (m_pdoSampleRate)
        m_pdoSampleRate->Bind(kDouble, a ? &a->m_dSampleRate : nullptr, 1, 1);
    // The delta time belongs to the manager, unlike the other settings, so it is bound even when
    // there is no analysis.
    if (m_pdoDeltaTime)
        m_pdoDeltaTime->Bind(kDouble, Manager() ? &Manager()->m_dDeltaTime : nullptr, 1, 1);
    // The controls show the newly bound values only after this update.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

BOOL CNT_PLIFTTests_Page::OnSetActive()
{
    const BOOL result = CBase_SelectTests_Page::OnSetActive();
    // Must run before ShowSensorHookup: this call can enable controls, and the next one only
    // disables those the hookup rules out. In the other order a channel without a sensor could
    // become editable again.
    EnableByState();
    ShowSensorHookup();
    return result;
}

void CNT_PLIFTTests_Page::GoToNextStep()
{
    // Recall mode goes to step 2, any other mode to step 4.
    PostStep(CurrentMode() == CMode_Mgr::kRecallMode ? 2 : 4);
}

void CNT_PLIFTTests_Page::EnableByState()
{
    const CPLiftMgr* manager = Manager();
    // Setup is locked while data is being acquired, and also when there is no manager.
    const BOOL enable = manager && manager->GetState() != CPLiftMgr::PLIFT_ACQUIRING ? TRUE : FALSE;
    for (int id : kSetupControls)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(enable);
}

// Decides which pressure channels can be used. With a normal cable and a casing transducer, tubing
// is switched off and casing is read from the tubing channel. With a normal cable and a tubing
// transducer, casing is switched off. With another cable, each channel depends only on whether its
// sensor is selected.
void CNT_PLIFTTests_Page::ShowSensorHookup()
{
    CPLiftTestAnalysis* a = Analysis();
    CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    const std::string cable = sensors ? sensors->GetPLiftCableType() : CSensor_Mgr::kDefaultPLiftCableType;
    const std::string transducer = sensors ? sensors->GetPLiftTransType() : CSensor_Mgr::kDefaultPLiftTransType;
    const bool normal = cable == "Normal";
    auto disable = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(FALSE);
    };
    auto setText = [this](int id, const std::string& text) {
        if (CWnd* w = GetDlgItem(id))
            w->SetWindowText(text);
    };
    // Reset first, so that a rerouting from an earlier activation does not survive a change of
    // cable.
    if (a)
        a->m_nCasingChannel = CPLiftTestAnalysis::kCasingChannel;

    CSensor* tubing = SelectedSensor(kTubingRole);
    if (!tubing || (normal && transducer == "Casing")) {
        disable({IDC_TUBING, IDC_TUBING_SERIAL_LABEL, IDC_TUBING_SERIAL});
        // Greying the box is not enough: the flag is cleared too, so that a channel the user can
        // no longer untick is not left on.
        if (a)
            a->m_bTubingOn = 0;
        setText(IDC_TUBING_SERIAL, "");
        // A normal cable brings the one transducer in on the tubing channel.
        if (normal && transducer == "Casing" && a)
            a->m_nCasingChannel = CPLiftTestAnalysis::kTubingChannel;
    } else {
        setText(IDC_TUBING_SERIAL, tubing->GetSerialNumber());
    }

    if (CSensor* casing = SelectedSensor(kCasingRole)) {
        if (normal && transducer == "Tubing") {
            disable({IDC_CASING, IDC_CASING_SERIAL_LABEL, IDC_CASING_SERIAL});
            if (a)
                a->m_bCasingOn = 0;
        } else {
            setText(IDC_CASING_SERIAL, casing->GetSerialNumber());
        }
        if (normal && a)
            a->m_nCasingChannel = CPLiftTestAnalysis::kTubingChannel;
    } else {
        disable({IDC_CASING, IDC_CASING_SERIAL_LABEL, IDC_CASING_SERIAL});
        if (a)
            a->m_bCasingOn = 0;
        setText(IDC_CASING_SERIAL, "");
    }
    // The flags above were written behind the data objects' backs, so the controls have to be told
    // to read them again.
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CNT_PLIFTTests_Page::OnGunLocationChanged()
{
    CPLiftTestAnalysis* a = Analysis();
    if (m_pdoGunLocation)
        m_pdoGunLocation->Bind(CDataInfo::kTypeInt, a ? &a->m_nHookup : nullptr, 1, 1);
    // True only with an analysis, which is why the assignment below needs no null test.
    const bool notConnected = a && a->m_nHookup == CPLiftTestAnalysis::kGunNotConnected;
    // Without a gun the acoustic channel is switched off and its box disabled. Choosing a gun
    // again enables the box but does not tick it.
    if (notConnected)
        a->m_bAcousticOn = 0;
    if (CWnd* box = GetDlgItem(IDC_ACOUSTIC))
        box->EnableWindow(notConnected ? FALSE : TRUE);
    if (m_pdoAcousticChnl)
        CControlManager::Broadcast(m_pdoAcousticChnl, WM_DO_UPDATE, nullptr, 1);
    RedrawDiagram();
}

void CNT_PLIFTTests_Page::RedrawDiagram()
{
    // Repaints at once instead of queuing an update. The diagram is null until OnInitDialog has
    // made it, and callbacks may come earlier.
    if (m_pHookupDgm && m_pHookupDgm->GetWidget())
        m_pHookupDgm->GetWidget()->repaint();
}

void CNT_PLIFTTests_Page::CheckSampleRate()
{
    const CPLiftTestAnalysis* a = Analysis();
    // An exact comparison: any difference counts, for example a zero taken at 30 Hz and a setting
    // of 60 Hz. Without a known zero rate or an analysis there is nothing to compare.
    const bool differs = m_dZeroRate != kMissing && a && m_dZeroRate != a->m_dSampleRate;
    if (differs && !m_bWarningShown) {
        // Set before the box opens, so a check that arrives while it is up does not open a second
        // one. The box appears once per dialog, while the red label below keeps following the
        // rate.
        m_bWarningShown = true;
        AfxMessageBox(kRateWarning, MB_OK);
    }
    if (m_ZeroRateLabel.IsWindow())
        m_ZeroRateLabel.ShowWindow(differs ? SW_SHOW : SW_HIDE);
}

void CNT_PLIFTTests_Page::InsertTestListColumns()
{
    CListCtrl& list = GetTestList();
    const int w = list.GetClientRect().Width();
    const int time = static_cast<int>(w * 0.2);
    const int type = static_cast<int>(w * 0.15);
    list.InsertColumn(0, "Date/Time", time);
    list.InsertColumn(1, "Test Type", type);
    list.InsertColumn(2, "Status", static_cast<int>(w * 0.1));
    list.InsertColumn(3, "Serial No. 1", static_cast<int>(w * 0.15));
    list.InsertColumn(4, "Serial No. 2", static_cast<int>(w * 0.15));
    list.InsertColumn(5, "Description", w - time - type);
}

// Needs a test with a first acquisition set, since the set is used without a null test; both fill
// methods filter for that.
void CNT_PLIFTTests_Page::AddRow(int index, const CTest& test)
{
    CListCtrl& list = GetTestList();
    const int row = list.GetItemCount();
    const CPLiftMgr* manager = Manager();
    const CAcqSet* set = test.GetAcqSet(0);
    // The data set index is stored with the row, because row numbers and data set positions differ
    // as soon as a test is filtered out.
    SetTestListItem(row, 0, test.FormatTime(kListTimeFormat), 0, static_cast<DWORD_PTR>(index));
    SetTestListItem(row, 1, test.GetSubType(), -1, 0);
    SetTestListItem(row, 2, StatusText(manager ? manager->GetState() : CPLiftMgr::PLIFT_IDLE), -1, 0);
    SetTestListItem(row, 3, set->GetSensorSerial(), -1, 0);
    SetTestListItem(row, 4, set->GetSensor2Serial(), -1, 0);
    SetTestListItem(row, 5, test.GetDescription(), -1, 0);
}

void CNT_PLIFTTests_Page::FillTestListBySubType()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDataSet* ds = session ? session->GetDataSet() : nullptr;
    // The sub types form the outer loop, so rows are grouped by sub type and keep the data set's
    // order within each group.
    for (const std::string& subType : GetSubTypes())
        for (int i = 0; ds && i < ds->GetTestCount(); ++i)
            if (const CTest* t = ds->GetTest(i);
                t && t->GetType() == GetModuleKey() && t->GetAcqSet(0) && t->GetSubType() == subType)
                AddRow(i, *t);
}

void CNT_PLIFTTests_Page::FillTestList()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDataSet* ds = session ? session->GetDataSet() : nullptr;
    // Takes each sub type of this module in plain data set order.
    for (int i = 0; ds && i < ds->GetTestCount(); ++i)
        if (const CTest* t = ds->GetTest(i); t && t->GetType() == GetModuleKey() && t->GetAcqSet(0))
            AddRow(i, *t);
}

void CNT_PLIFTTests_Page::DeletePLiftTest()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CTest* test = session ? session->GetTest(kModule) : nullptr;
    CDataSet* ds = session ? session->GetDataSet() : nullptr;
    if (!test || !ds)
        return;
    // A test that is still being recorded in the background is refused before the question is
    // asked.
    if (test->GetBkgndAcqFlag()) {
        AfxMessageBox(kBusyText, MB_OK | MB_ICONERROR);
        return;
    }
    // The loaded text serves as a format and must take exactly three strings, in the order time,
    // sub type and description.
    const std::string question =
        text::Format(StringTable::Load(IDS_DELETE_QUESTION).c_str(), test->FormatTime("%m%d%y %H:%M:%S").c_str(),
                     test->GetSubType().c_str(), test->GetDescription().c_str());
    if (AfxMessageBox(question, MB_YESNO) == IDYES) {
        // Taken out of the data set first, so that the set no longer lists the test when it is
        // destroyed. The object itself must survive this call, as it is handed over or deleted
        // next.
        ds->RemoveTest(test);
        CPLiftMgr* manager = Manager();
        // The manager may still be using its current test, so that one is given back to it. Any
        // other test has no owner left and is deleted here.
        if (manager && manager->GetTest() == test)
            manager->SetOwnsTest(1);  // the manager's again; it destroys it when it lets go
        else
            delete test;
        // From here on the test pointer may be dangling, so the session entry is removed by module
        // key.
        session->RemoveTest(kModule);
        // Rebuilt only after the removal, since the rows carry data set indexes that shift when a
        // test goes.
        RefreshTestList();
        (void)session->SaveDataSet();
    }
    // The list gets the focus back whether the answer was yes or no.
    GetTestList().SetFocus();
}

BOOL CNT_PLIFTTests_Page::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only a click on the delete button is handled here; other commands go to the base page.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DELETE) {
        DeletePLiftTest();
        return TRUE;
    }
    return CBase_SelectTests_Page::OnCommand(wParam, lParam);
}
