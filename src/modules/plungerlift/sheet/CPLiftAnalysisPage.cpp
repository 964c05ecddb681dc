/*
 * Carries the behaviour shared by pages that show a plunger-lift record through a movable view
 * window. OnInitDialog fetches the analysis and makes the scroll bar and slider; helpers for
 * derived pages then tie page members and analysis objects to controls. Scroll messages pass
 * through WindowProc to the view window and the chart, while button clicks go from OnCommand to
 * virtual handlers. Values reach the screen in two steps: the members are written first, then
 * RefreshControls tells the bound controls. Those controls are given pointers into the page, so
 * they are deleted before the page's members go.
 */
#include "modules/plungerlift/sheet/CPLiftAnalysisPage.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExEdit.h"
#include "framework/datainfo/CFormatInfo.h"
#include "framework/data/CGroupObject.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/units/CUnitsManager.h"
#include "model/MissingValue.h"
#include "modules/plungerlift/analysis/CAnnotation.h"
#include "modules/plungerlift/graphs/CPLiftGraph.h"
#include "modules/plungerlift/acquisition/CPLiftMgr.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/dialogs/CUnitChange.h"
#include "modules/plungerlift/sheet/PLiftAnalTemplates.h"
#include "modules/plungerlift/dialogs/PLiftDialogs.h"
#include "modules/plungerlift/sheet/PLiftPageTools.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/MessageBoxService.h"

namespace {

constexpr int kTypeDouble = CDataInfo::kTypeDouble;
constexpr int kTypeText = CDataInfo::kTypeStr;

} // namespace

// The three readings start as the missing value, not 0, so that nothing can be taken for a
// measured zero before ShowValuesAt has run.
CPLiftAnalysisPage::CPLiftAnalysisPage(int templateId, UINT captionId)
    : CBase_Page(templateId, captionId), m_dTubing(kMissingValue), m_dCasing(kMissingValue),
      m_dAcoustic(kMissingValue)
{
}

// Repeats the clean-up of WM_DESTROY for a page that never got that message. It runs in the body
// because m_pGroup and the bound members are destroyed only after it. A null m_pUnitKey means the
// page is already unregistered or never was registered.
CPLiftAnalysisPage::~CPLiftAnalysisPage()
{
    CControlManager::DeleteControlsOf(this);
    if (m_pUnitKey)
        CControlManager::UnregisterControl(this);
}

BOOL CPLiftAnalysisPage::OnInitDialog()
{
    CBase_Page::OnInitDialog();
    const CPLiftMgr* manager = CPLiftMgr::GetPLiftMgr();
    // Without a manager the analysis is null and the set-up still goes on, so code that uses
    // m_pAnalysis has to check it.
    m_pAnalysis = manager ? manager->GetTestAnalysis() : nullptr;
    m_Scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, pliftanaltemplates::TakePlaceOf(*this, IDC_SCROLL_PLACE), this,
                    IDC_SCROLL);
    // The bar's range is fixed, whatever the length of the record; m_View turns bar positions into
    // a window and back.
    m_Scroll.SetScrollRange(0, PLiftViewWindow::kScrollMax);
    m_Slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS,
                    pliftanaltemplates::TakePlaceOf(*this, IDC_SLIDER_PLACE), this, IDC_SLIDER);
    // A change of the pressure unit reaches the page as WM_USER+2001.
    if (const CUnitsManager* units = CUnitsManager::GetUnitsManager()) {
        // The category pointer is the key under which the page is registered. If the category is
        // not found the key stays null, and nothing is unregistered later.
        m_pUnitKey = units->FindCategory("PRESSURE_G_A");
        if (m_pUnitKey)
            CControlManager::RegisterControl(m_pUnitKey, this);
    }
    return TRUE;
}


CPLiftModuleAnalSheet* CPLiftAnalysisPage::Sheet() const
{
    // Gives null when the page sits in another kind of sheet or in none.
    return dynamic_cast<CPLiftModuleAnalSheet*>(GetBaseSheet());
}

void CPLiftAnalysisPage::EnableItems(const std::vector<int>& ids, bool enable)
{
    // Ids without a control are skipped, so one list can serve templates that lack some of the
    // items.
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable ? TRUE : FALSE);
}

void CPLiftAnalysisPage::ShowItems(const std::vector<int>& ids, bool show)
{
    for (int id : ids)
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPLiftAnalysisPage::RefreshControls()
{
    CControlManager::Broadcast(this, WM_DO_UPDATE, nullptr, 1);
}

void CPLiftAnalysisPage::SyncScrollBar()
{
    // This goes from the view window to the bar, the reverse of OnHScroll. Call it after the
    // window has been moved or resized by anything but the bar.
    m_nScrollPage = m_View.PageSize();
    m_Scroll.SetScrollPos(m_View.Position());
}

void CPLiftAnalysisPage::WriteRangeText()
{
    if (m_pAnalysis)
        m_strRange = m_pAnalysis->FormatTime(m_View.GetWidth(), false);
}

void CPLiftAnalysisPage::OnHScroll(int code, int thumb)
{
    // The new position is worked out from the bar's present one, so the bar must be set again on
    // each message; otherwise a second arrow click would start from the old place.
    const int p = m_View.Scrolled(code, m_Scroll.GetScrollPos(), thumb);
    m_Scroll.SetScrollPos(p);
    m_View.MoveToPosition(p);
    m_nScrollPage = m_View.PageSize();
    // A dragged thumb moves the window; the chart follows once the scroll ends.
    if (code == SB_ENDSCROLL)
        RebuildGraph();
}

// Static because the edit takes a plain function pointer; the page travels as an integer. That
// integer must have been made from a CPLiftAnalysisPage pointer, as CreateValueObjects does, for
// the cast back to be right.
int CPLiftAnalysisPage::OnRangeCommitted(intptr_t page, int /*reason*/)
{
    reinterpret_cast<CPLiftAnalysisPage*>(page)->ApplyViewRange();
    return 1;
}

// Gives null when the group is missing or the object can't be made. The object is bound to the
// caller's string by pointer, so the string has to live as long as the object.
CDataObject* CPLiftAnalysisPage::CreateText(const std::string& name, const std::string& caption, std::string* text,
                                            int controlId)
{
    CDataObject* object = m_pGroup ? CDataManager::CreateDataObject(m_pGroup.get(), name, caption) : nullptr;
    if (!object)
        return nullptr;
    object->Bind(kTypeText, text, 1, 1);
    CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, controlId, this, 0);
    return object;
}

void CPLiftAnalysisPage::CreateValueObjects(const std::string& groupName, const std::string& deltaCaption)
{
    // The group comes first, since CreateText and the value objects below are made inside it.
    m_pGroup.reset(CDataManager::CreateGroup(nullptr, groupName, groupName));
    if (!m_pGroup)
        return;
    // The control id is 0 here because CreateText does not hand back its edit, and the range edit
    // made next is needed to set the callback. A committed width then runs through
    // OnRangeCommitted to ApplyViewRange.
    if (CDataObject* range = CreateText("m_pdoDeltaTime", deltaCaption, &m_strRange, 0)) {
        if (auto* edit = dynamic_cast<CExEdit*>(
                CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), range, IDC_RANGE, this, 0))) {
            edit->SetEnterOptions(0, 1, 1);
            edit->SetCallback(&CPLiftAnalysisPage::OnRangeCommitted, reinterpret_cast<intptr_t>(this));
        }
    }
    struct Value {
        const char* name;
        const char* caption;
        double* member;
        int control, unitControl;
    };
    // A unitControl of 0 marks a value without a pressure unit. The acoustic value therefore gets
    // a fixed format and no units control: 0.1234567 is shown as 0.12346.
    const Value values[] = {{"m_pdoTubingPressure", "Tubing Pressure", &m_dTubing, IDC_TUBING, IDC_TUBING_UNIT},
                            {"m_pdoCasingPressure", "Casing Pressure", &m_dCasing, IDC_CASING, IDC_CASING_UNIT},
                            {"m_pdoAcoustic", "Acoustic", &m_dAcoustic, IDC_ACOUSTIC, 0}};
    for (const Value& v : values) {
        CDataObject* object = CDataManager::CreateDataObject(m_pGroup.get(), v.name, v.caption);
        if (!object)
            continue;
        object->Bind(kTypeDouble, v.member, 1, 1);
        if (v.unitControl)
            object->SetUnit("PSIG", "PRESSURE_G_A");
        else
            object->SetFormatInfo(new CFormatInfo("%.5f"));
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, v.control, this, 0);
        if (v.unitControl)
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CUnitsCtrl), object, v.unitControl, this, 0);
    }
}

// Writes only the members; the edits follow at the next RefreshControls. Without an analysis the
// old readings stay.
void CPLiftAnalysisPage::ShowValuesAt(int index)
{
    if (!m_pAnalysis)
        return;
    m_dTubing = m_pAnalysis->GetTubingValue(index);
    m_dCasing = m_pAnalysis->GetCasingValue(index);
    m_dAcoustic = m_pAnalysis->GetAcousticValue(index);
}

// Gives null when there is no analysis or it has no object of that name. The callback receives
// this page as a CPLiftAnalysisPage pointer and must cast the integer back to that type before
// going to a derived one.
CWnd* CPLiftAnalysisPage::BindAnalysisObject(const char* name, const CRuntimeClass* kind, int controlId,
                                             int (*callback)(intptr_t, int))
{
    CDataObject* object = m_pAnalysis ? m_pAnalysis->FindDataObject(name) : nullptr;
    if (!object)
        return nullptr;
    CWnd* control = CControlManager::CreateBoundControl(kind, object, controlId, this, 0);
    if (auto* bound = dynamic_cast<CBoundControl*>(control); bound && callback)
        bound->SetCallback(callback, reinterpret_cast<intptr_t>(this));
    return control;
}

void CPLiftAnalysisPage::CreateUnitPopups(const std::vector<int>& labelIds)
{
    const int unit = m_pAnalysis ? m_pAnalysis->GetTimeUnit() : 0;
    // Popups are appended, so a second call would add to the earlier ones, not replace them.
    for (int id : labelIds)
        m_UnitPopups.push_back(std::make_unique<CUnitChange>(this, id, unit));
}

void CPLiftAnalysisPage::SetUnitPopups(int unit)
{
    for (auto& popup : m_UnitPopups)
        popup->SetUnit(unit);
}

void CPLiftAnalysisPage::FillAnnotationList(const std::function<bool(int index)>& filter, int current)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ANNOTATION_LIST));
    if (!list || !m_pAnalysis)
        return;
    list->ResetContent();
    list->AddString(CAnnotation::kUnsetText);
    list->SetItemData(0, static_cast<DWORD_PTR>(-1));
    int chosen = 0;
    // The sample index is kept as the row's item data, so it need not be read back from the text.
    // With annotations at 120 and 450 passing the filter and current at 450, the rows are "-*-",
    // 120 and 450, and row 2 is chosen. A negative current, or one that was filtered out, leaves
    // row 0.
    for (const auto& annotation : m_pAnalysis->GetAnnotations()) {
        const int index = annotation->GetIndex();
        if (!filter(index))
            continue;
        const std::string& description = annotation->GetDescription();
        // An annotation described as "Comment" is listed under its own label, which says more than
        // the general word.
        const int row = list->AddString(m_pAnalysis->FormatTime(index) + " " +
                                        (description == "Comment" ? annotation->GetLabel() : description));
        list->SetItemData(row, static_cast<DWORD_PTR>(index));
        if (index == current && current >= 0)
            chosen = row;
    }
    list->SetCurSel(chosen);
}

std::vector<std::string> CPLiftAnalysisPage::GetAnnotationRows() const
{
    return pliftanaltemplates::ComboRows(GetDlgItem(IDC_ANNOTATION_LIST));
}

void CPLiftAnalysisPage::ChooseAnnotationRow(int row)
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ANNOTATION_LIST)))
        list->SetCurSel(row);
}

int CPLiftAnalysisPage::ChosenAnnotationIndex()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ANNOTATION_LIST));
    const int row = list ? list->GetCurSel() : -1;
    // One test covers three cases: no list and no selection both give -1, and row 0 is the "-*-"
    // entry. The message is shown here, so a caller only has to stop on -1.
    if (row <= 0) {
        AfxMessageBox(kNoAnnotationText, MB_OK);
        return -1;
    }
    return static_cast<int>(list->GetItemData(row));
}

void CPLiftAnalysisPage::RebuildGraph()
{
    CPLiftGraph* graph = GetPageGraph();
    if (!graph)
        return;
    // The window is set before Create, which builds the chart over it, and the markers are
    // refreshed after Create because they lie on the new chart. Without a frame control nothing is
    // built or counted.
    graph->SetViewWindow(m_View.GetStart(), m_View.GetEnd());
    if (CWnd* frame = GetDlgItem(IDC_GRAPH_FRAME)) {
        graph->Create(frame);
        graph->RefreshMarkers();
        ++m_nRebuilds;
    }
}

void CPLiftAnalysisPage::OnDataChanged()
{
    // A notice that arrives before the first build is ignored, so a unit change does not create a
    // chart too early.
    if (const CPLiftGraph* graph = GetPageGraph(); graph && graph->IsBuilt())
        RebuildGraph();
}

void CPLiftAnalysisPage::BindShowAnnotations(int controlId)
{
    auto refresh = [](intptr_t page, int) {
        reinterpret_cast<CPLiftAnalysisPage*>(page)->Refresh();
        return 1;
    };
    if (auto* box = dynamic_cast<CExCheckBox*>(
            BindAnalysisObject("m_doShowAnnotations", RUNTIME_CLASS(CExCheckBox), controlId, refresh)))
        box->SetCheckStrings("1", "0");
}

void CPLiftAnalysisPage::WriteMarkerTimes(std::span<const CAnnotation* const> markers, std::string* times) const
{
    // The caller must supply room for markers.size() strings, and an analysis must exist as soon
    // as one marker is set.
    for (std::size_t k = 0; k < markers.size(); ++k)
        times[k] = markers[k]->IsSet() ? m_pAnalysis->FormatTime(markers[k]->GetIndex()) : std::string();
}

void CPLiftAnalysisPage::OnOptions()
{
    // Leaving the dialog by anything but OK keeps the graph as it is.
    if (m_pAnalysis && pliftdialogs::GraphOptions(this, *m_pAnalysis) == IDOK)
        RemakeGraph();
}

void CPLiftAnalysisPage::OnAnnotationOptions()
{
    // Unlike OnOptions, this does not look at the dialog's result: the graph is made again and the
    // page refreshed in each case.
    OpenAnnotationDialog();
    RemakeGraph();
    Refresh();
}

void CPLiftAnalysisPage::OpenAnnotationDialog()
{
    if (!m_pAnalysis)
        return;
    pliftdialogs::AnnotateRequest request;
    request.fromAcquisition = false;
    request.sampleCount = m_pAnalysis->GetNumPoints();
    (void)pliftdialogs::Annotate(this, *m_pAnalysis, request);
}

BOOL CPLiftAnalysisPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        // The options button is compared by hand because its id comes from a virtual method and
        // can't be a case label.
        if (id == GetOptionsButton()) {
            OnOptions();
            return TRUE;
        }
        switch (id) {
        case IDC_STEP_FORWARD: OnStepForward(); return TRUE;
        case IDC_STEP_BACK: OnStepBack(); return TRUE;
        case IDC_FULL_TRACE: OnFullTrace(); return TRUE;
        case IDC_APPLY: OnApplyToMarker(); return TRUE;
        case IDC_ANNOTATION_OPTIONS: OnAnnotationOptions(); return TRUE;
        case IDC_RESET: OnReset(); return TRUE;
        default: break;
        }
    }
    return CBase_Page::OnCommand(wParam, lParam);
}

LRESULT CPLiftAnalysisPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A message that the helper takes as the bar's ends here; anything else goes on to the switch.
    if (pliftpagetools::ForwardHScroll(m_Scroll, message, wParam, lParam,
                                       [this](int code, int thumb) { OnHScroll(code, thumb); }))
        return 0;
    switch (message) {
    case kTimeUnitMessage:
        OnTimeUnitChange(static_cast<int>(wParam));
        return 0;
    case WM_DO_UPDATE:
        OnDataChanged();
        // Breaks instead of returning, so the base page gets the update as well.
        break;
    case WM_DESTROY:
        // The bound controls go while the data objects behind them still exist. Clearing the key
        // afterwards keeps the destructor from unregistering the page a second time.
        CControlManager::DeleteControlsOf(this);
        if (m_pUnitKey)
            CControlManager::UnregisterControl(this);
        m_pUnitKey = nullptr;
        break;
    default: break;
    }
    return CBase_Page::WindowProc(message, wParam, lParam);
}
