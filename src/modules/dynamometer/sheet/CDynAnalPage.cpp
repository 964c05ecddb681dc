/*
 * Gives the analysis pages null-tolerant access to the test, its dynamometer analysis and their
 * own dialog controls. The accessors yield null when something is absent and the control helpers
 * then do nothing or report false or empty, so a derived page can call them without checking
 * first. Pages share no state with each other here except through the analysis: one page writes
 * the current stroke index there and the others read it back when they fill their lists. Bound
 * controls are registered against the page and are deleted with it.
 */
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "framework/controls/CBoundControl.h"
#include "framework/controls/CControlManager.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "model/test/CAcqSet.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/lists/CComboBox.h"

#include <QWidget>

#include <cstdio>

namespace {
// The templates must be known before the page's base looks its own up.
int Registered(int templateId)
{
    dynanaltemplates::Register();
    return templateId;
}
} // namespace

// Registered() runs while the base's argument is being evaluated, which puts the registration
// ahead of the CBase_Page constructor.
CDynAnalPage::CDynAnalPage(int templateId, UINT captionId, CTest* test, int helpContext)
    : CBase_Page(Registered(templateId), captionId), m_pTest(test)
{
    m_nHelpContextId = helpContext;
}

// Members of a derived page are already destroyed when this runs. A page whose control callbacks
// touch its own members has to delete the controls in its own destructor.
CDynAnalPage::~CDynAnalPage() { CControlManager::DeleteControlsOf(this); }

CDynTestAnalysis* CDynAnalPage::GetDynAnalysis() const
{
    // A missing test, a test without an analysis and an analysis of another type all end as null,
    // because dynamic_cast passes a null pointer through.
    return m_pTest ? dynamic_cast<CDynTestAnalysis*>(m_pTest->GetTestAnalysis()) : nullptr;
}

CStrokeAnalysis* CDynAnalPage::GetCurrentStroke() const
{
    CDynTestAnalysis* a = GetDynAnalysis();
    if (!a)
        return nullptr;
    (void)a->GetCurrentStrokeIndex(); // an index outside the list goes back to the first stroke
    return a->GetCurrentStroke();
}

CSensor* CDynAnalPage::GetLoadSensor(const char* setName) const
{
    CAcqSet* set = m_pTest ? m_pTest->FindAcqSet(setName) : nullptr;
    return set ? set->GetSensor() : nullptr;
}

void CDynAnalPage::SetItemText(int id, const std::string& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

std::string CDynAnalPage::GetItemText(int id) const
{
    CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : std::string();
}

void CDynAnalPage::EnableItem(int id, bool enable)
{
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable ? TRUE : FALSE);
}

void CDynAnalPage::ShowItem(int id, bool show)
{
    if (CWnd* item = GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CDynAnalPage::IsItemVisible(int id) const
{
    CWnd* item = GetDlgItem(id);
    return item && item->GetWidget() && !item->GetWidget()->isHidden();
}

bool CDynAnalPage::IsItemEnabled(int id) const
{
    CWnd* item = GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

bool CDynAnalPage::IsChecked(int id) const
{
    auto* button = dynamic_cast<CButton*>(GetDlgItem(id));
    return button && button->GetCheck() == BST_CHECKED;
}

void CDynAnalPage::SetCheck(int id, bool checked)
{
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id)))
        button->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CDynAnalPage::FillStrokeList(int listId)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(listId));
    CDynTestAnalysis* a = GetDynAnalysis();
    if (!list)
        return;
    // Emptied before the analysis is checked, so that a page without one shows no strokes instead
    // of old entries.
    list->ResetContent();
    if (!a)
        return;
    const int n = a->GetStrokeCount();
    for (int i = 0; i < n; ++i) {
        // Sixteen bytes hold any 32-bit int: eleven characters at most and the terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", i + 1);
        list->AddString(text);
    }
    // An entry's position is the stroke index and its text is one higher. Stroke index 2 is shown
    // as "3", and choosing "3" gives 2 back in TakeStrokeChoice, so the list must stay in
    // insertion order.
    if (n > 0)
        list->SetCurSel(a->GetCurrentStrokeIndex());
}

bool CDynAnalPage::TakeStrokeChoice(int listId)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(listId));
    CDynTestAnalysis* a = GetDynAnalysis();
    const int chosen = list ? list->GetCurSel() : -1;
    if (!a || chosen < 0)
        return false;
    a->SetCurrentStrokeIndex(chosen);
    return true;
}

void CDynAnalPage::ShowSensorSerial(const char* setName)
{
    const CSensor* sensor = GetLoadSensor(setName);
    SetItemText(IDC_SENSOR_SERIAL, sensor ? sensor->GetSerialNumber() : std::string());
}

void CDynAnalPage::PlaceSlider(CSliderCtrl& slider, int placeholderId)
{
    CWnd* place = GetDlgItem(placeholderId);
    // A slider that already has its widget is left alone, so a second call does not create
    // another.
    if (!place || slider.GetWidget())
        return;
    const CRect r = place->GetWindowRect();
    // The placeholder's rectangle is in screen coordinates while a child is placed in client
    // coordinates. With the client origin at (100, 200), a placeholder at (130, 260) puts the
    // slider at (30, 60).
    const CPoint origin = ClientToScreen({0, 0});
    place->ShowWindow(SW_HIDE);
    slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ,
                  CRect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y}, this,
                  static_cast<UINT>(placeholderId));
}

CBoundControl* CDynAnalPage::Bind(const CRuntimeClass* cls, CDataObject* object, int id)
{
    // Accepting a null object lets callers pass the result of ReportItem straight in; a report
    // item that does not exist simply leaves its box unbound.
    if (!object || !GetDlgItem(id))
        return nullptr;
    return dynamic_cast<CBoundControl*>(CControlManager::CreateBoundControl(cls, object, id, this, 0));
}

void CDynAnalPage::BindValue(CDataObject* object, int valueId, int unitId)
{
    Bind(RUNTIME_CLASS(CExEdit), object, valueId);
    if (unitId)
        Bind(RUNTIME_CLASS(CUnitsCtrl), object, unitId);
}

CDataObject* CDynAnalPage::ReportItem(const char* name) const
{
    CDynTestAnalysis* a = GetDynAnalysis();
    return a ? a->FindDataObject(name) : nullptr;
}

void CDynAnalPage::RefreshBound() { CControlManager::Broadcast(nullptr, WM_DO_UPDATE, nullptr, 1); }
