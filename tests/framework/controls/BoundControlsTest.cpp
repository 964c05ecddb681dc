/*
 * Exercises edit fields, combo boxes and unit labels bound to data objects in a live dialog: when
 * typed text is stored, when it is refused, and how other views of the same value follow. The
 * fixture puts several controls on one depth value, so that a commit in one can be watched in the
 * others. Text goes from the field through the object's Validate into the bound variable, then out
 * to the sibling controls and the callback; Refresh brings directly written variables to the
 * controls. UiScript records message boxes, menus and beeps and supplies menu choices, so no test
 * waits for a person.
 */
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/data/CGroupObject.h"
#include "framework/units/CUnitsCategory.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/units/CUnitsManager.h"
#include "framework/data/DataFramework.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/UiScript.h"

#include "support/UiTestUtil.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

enum : int {
    // SetUp puts no bound control on IDC_OTHER and IDC_NEXT: they are the places the focus and the
    // clicks go when a bound field is left.
    IDC_DEPTH = 1001, IDC_DEPTH2, IDC_DEPTH_UNIT, IDC_OTHER, IDC_NEXT, IDC_STATE, IDC_LENGTH, IDC_COUNT, IDC_JOINTS,
    IDC_JOINTS_UNIT,
};

// The whole text is compared, so it depends on the caption, the range and the unit that SetUp
// gives the depth object.
const char* const kDepthMessage =
    "The value for 'Pump Depth' should be greater than or equal to 0 ft and less than or equal to 20000 ft.";

DialogTemplate FormTemplate()
{
    DialogTemplate t;
    t.id = 901;
    t.caption = "Well";
    // The two combo styles matter to the tests: the state list allows picking alone and can map
    // its texts to values, while the length list has an edit line to type into and refuses a value
    // list.
    t.items = {
        {IDC_DEPTH, DialogItemKind::Edit, ""},
        {IDC_DEPTH2, DialogItemKind::Edit, ""},
        {IDC_DEPTH_UNIT, DialogItemKind::Static, ""},
        {IDC_OTHER, DialogItemKind::Edit, ""},
        {IDC_NEXT, DialogItemKind::PushButton, "Next"},
        {IDC_STATE, DialogItemKind::ComboBox, "", CBS_DROPDOWNLIST},
        {IDC_LENGTH, DialogItemKind::ComboBox, "", CBS_DROPDOWN},
        {IDC_COUNT, DialogItemKind::Edit, ""},
        // Away from the others: the clicks above land on the items they always did.
        {IDC_JOINTS, DialogItemKind::Edit, "", 0, 160, 120, 40, 12},
        {IDC_JOINTS_UNIT, DialogItemKind::Static, "", 0, 204, 122, 20, 8},
    };
    return t;
}

struct Calls {
    int count = 0;
    int reason = 0;
    // The user value is the address of the Calls instance that was handed to SetCallback, so that
    // instance must outlive the control's use of it.
    static int Record(intptr_t user, int reason)
    {
        auto* calls = reinterpret_cast<Calls*>(user);
        ++calls->count;
        calls->reason = reason;
        return 1;
    }
};

// A click as the windowing system delivers it: to the window, which gives the widget under
// the mouse the press and the focus.
void Click(QWidget* target)
{
    QWidget* window = target->window();
    // Sent to the window rather than to the widget, because the window is where a bound field gets
    // the chance to refuse the press before the target sees it.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(window, target->rect().center()));
    QApplication::processEvents();
}

// Sends real key strokes instead of setting the text, so the field's own character filter takes
// part. The focus stays in the field afterwards, so the new text is not yet committed when this
// returns.
void Type(QLineEdit* edit, const char* text)
{
    uitest::Focus(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class BoundControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDataFramework();
        depthObject = CDataManager::CreateDataObject(nullptr, "PumpDepth", "Pump Depth");
        depthObject->SetUnit("FT", "LENGTH");
        depthObject->Bind(CDataInfo::kTypeDouble, &depth, 1, 1);
        // The limits are in feet, the storage unit. Tests go past them at both ends, with 25000
        // and with -3.
        depthObject->SetRange(0, 20000, 4);
        stateObject = CDataManager::CreateDataObject(nullptr, "WellState", "Well State");
        stateObject->Bind(CDataInfo::kTypeInt, &state, 1, 1);
        countObject = CDataManager::CreateDataObject(nullptr, "Strokes", "Strokes");
        countObject->Bind(CDataInfo::kTypeInt, &strokes, 1, 1);

        dialog.Create();
        uitest::ShowActive(dialog.GetWidget());
        // Four controls share the depth object: two edits, the unit label and the length combo. A
        // commit in the first edit has to show up in the others.
        edit = Make<CExEdit>(IDC_DEPTH, depthObject);
        edit2 = Make<CExEdit>(IDC_DEPTH2, depthObject);
        unit = Make<CUnitsCtrl>(IDC_DEPTH_UNIT, depthObject);
        combo = Make<CExCombo>(IDC_STATE, stateObject);
        lengthCombo = Make<CExCombo>(IDC_LENGTH, depthObject);
        countEdit = Make<CExEdit>(IDC_COUNT, countObject);
        edit->SetCallback(&Calls::Record, reinterpret_cast<intptr_t>(&calls));
        combo->SetCallback(&Calls::Record, reinterpret_cast<intptr_t>(&comboCalls));
        // These two are used as bare Qt widgets, since they have no bound control behind them.
        other = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_OTHER)->GetWidget());
        next = dialog.GetDlgItem(IDC_NEXT)->GetWidget();
        // Counts the presses that really arrive, which shows whether a click was let through or
        // dropped by a refused commit.
        QObject::connect(qobject_cast<QPushButton*>(next), &QPushButton::clicked, [this] { ++nextClicks; });
    }
    void TearDown() override
    {
        // Controls have to go while the dialog and the data objects still exist, so the framework
        // is shut down last.
        CControlManager::DeleteControlsOf(&dialog);
        dialog.DestroyWindow();
        ShutdownDataFramework();
    }
    template <class T>
    T* Make(int id, CDataObject* object)
    {
        return dynamic_cast<T*>(CControlManager::CreateBoundControl(T::ThisClass(), object, id, &dialog, 0));
    }
    // Reaches the controls of this one dialog; a test with a second dialog has to broadcast to
    // that one itself.
    void Refresh() { CControlManager::Broadcast(&dialog, WM_DO_UPDATE, nullptr, 1); }
    QLineEdit* Line(CExEdit* e) const { return e->Edit(); }

    // The depth is stored in feet. The state of 20 is the middle entry of the value lists used
    // below.
    double depth = 1000.0;
    int state = 20;
    int strokes = 7;
    CDataObject* depthObject = nullptr;
    CDataObject* stateObject = nullptr;
    CDataObject* countObject = nullptr;
    CDialog dialog{FormTemplate()};
    CExEdit* edit = nullptr;
    CExEdit* edit2 = nullptr;
    CUnitsCtrl* unit = nullptr;
    CExCombo* combo = nullptr;
    CExCombo* lengthCombo = nullptr;
    CExEdit* countEdit = nullptr;
    QLineEdit* other = nullptr;
    QWidget* next = nullptr;
    Calls calls, comboCalls;
    int nextClicks = 0;
};

} // namespace

TEST_F(BoundControlsTest, ATypedValueIsStoredWhenTheFocusLeavesAndEveryViewFollows)
{
    ASSERT_TRUE(edit && edit2 && unit && combo && lengthCombo && countEdit);
    EXPECT_EQ(CControlManager::GetControlCount(&dialog), 6u);
    EXPECT_EQ(CControlManager::GetControlCount(depthObject), 4u);
    // The state and stroke objects have no unit, so the length category counts just the four depth
    // controls.
    EXPECT_EQ(CControlManager::GetControlCount(depthObject->GetCategory()), 4u);
    Refresh();
    EXPECT_EQ(Line(edit)->text(), "1000");
    EXPECT_EQ(unit->GetWindowText(), "ft");

    // The blanks and the trailing zero vanish on the way through the number: " 12.50 " is stored
    // as 12.5 and shown again as "12.5". Typing alone stores nothing and runs no callback.
    Type(Line(edit), " 12.50 ");
    EXPECT_EQ(CControlManager::GetFocusControl(), edit);
    EXPECT_EQ(calls.count, 0);
    // The loss of focus is what commits. The first edit, the second edit and the length combo all
    // show the new text without a Refresh.
    uitest::Focus(other);
    EXPECT_EQ(depth, 12.5);
    EXPECT_TRUE(depthObject->IsModified());
    EXPECT_EQ(Line(edit)->text(), "12.5");
    EXPECT_EQ(Line(edit2)->text(), "12.5");
    EXPECT_EQ(lengthCombo->GetWindowText(), "12.5");
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.reason, 1);

    // Leaving a field whose text is the stored text commits nothing.
    depthObject->SetModified(0);
    uitest::Focus(Line(edit));
    uitest::Focus(other);
    EXPECT_EQ(calls.count, 1);
    EXPECT_FALSE(depthObject->IsModified());

    // Blank text makes the value missing.
    Type(Line(edit), "  ");
    uitest::Focus(other);
    // A blank field is a valid entry, not a range error: it is stored as missing, clears the
    // second edit and is reported through the callback like any other change.
    EXPECT_FALSE(depthObject->GetDataInfo()->HasValue(0, 0));
    EXPECT_EQ(Line(edit2)->text(), "");
    EXPECT_EQ(calls.count, 2);
}

TEST_F(BoundControlsTest, AnInvalidValueHoldsTheUserInTheField)
{
    UiScript script;
    Refresh();
    // 25000 is above the upper limit of 20000. The value is still just text in the field until
    // something asks for a commit.
    Type(Line(edit), "25000");

    // A click elsewhere asks the field first; the refusal drops the click.
    Click(next);
    EXPECT_EQ(nextClicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), Line(edit));
    ASSERT_EQ(script.BoxTexts(), std::vector<std::string>{kDepthMessage});
    EXPECT_EQ(script.Boxes()[0].caption, "Validation Error");
    EXPECT_EQ(depth, 1000.0);

    // The unit popup does not open, whether the press comes through the window or straight.
    Click(unit->GetWidget());
    // Sending the message straight to the label bypasses the window, so the label has to ask the
    // focused field by itself before it opens its popup.
    unit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_TRUE(script.Menus().empty());
    EXPECT_EQ(script.Boxes().size(), 3u);

    // Moving the focus away brings it back; the text typed stays and nothing is stored.
    other->setFocus(Qt::TabFocusReason);
    // The focus is handed back through the event loop, so the events must run before the focus
    // widget is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Line(edit));
    EXPECT_EQ(Line(edit)->text(), "25000");
    EXPECT_EQ(script.Boxes().size(), 4u);
    // This is the fifth refusal, after the button click, the two presses on the unit label and the
    // focus change, which is why five beeps are expected.
    EXPECT_EQ(CControlManager::CommitFocusControl(1, 1), 0);
    EXPECT_EQ(script.Beeps().size(), 5u);
    EXPECT_EQ(depth, 1000.0);
    EXPECT_FALSE(depthObject->IsModified());
    EXPECT_EQ(calls.count, 0);

    // A letter is refused with the numeric-characters text.
    Type(Line(edit), "12a");
    // The field for a floating-point value lets the letter be typed; it is the commit that refuses
    // it, with another text than for the range.
    EXPECT_EQ(CControlManager::CommitFocusControl(1, 1), 0);
    EXPECT_EQ(script.BoxTexts().back(), "The value for 'Pump Depth' can contain only numeric characters.");

    // Once the value is good the click goes through.
    Type(Line(edit), "300");
    // One click does two things in order: it commits 300 from the field, then reaches the button.
    Click(next);
    EXPECT_EQ(nextClicks, 1);
    EXPECT_EQ(depth, 300.0);
    EXPECT_EQ(calls.count, 1) << "the dialog hears of the value the click's commit stored";
}

namespace {

// Does what a message box does to the field while it is up: takes the focus away, and lets
// a click ask the focus control again.
class BoxStandIn : public CDataObject {
public:
    // Both pointers have to be set before the first commit, as the first validation uses them
    // without a check.
    QWidget* elsewhere = nullptr;
    CWnd* field = nullptr;
    int validations = 0;
    int nestedResults = 0;
    // Runs in the middle of a commit. The first call moves the focus away and asks for two more
    // commits, then falls through to the real check, which shows the box.
    int Validate(std::string& text, int showBox, int beep, std::string* message) override
    {
        ++validations;
        // Limited to the first call, so that a nested commit that did get through would show as a
        // second validation instead of nesting without end.
        if (validations == 1) {
            elsewhere->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            // Two routes are tried: through the manager, and straight to the field. While a commit
            // is under way both should answer 1, adding up to 2.
            nestedResults += CControlManager::CommitFocusControl(1, 1);
            nestedResults += static_cast<int>(field->SendMessage(WM_DO_COMMIT, MAKEWPARAM(1, 1), 0));
        }
        return CDataObject::Validate(text, showBox, beep, message);
    }
};

} // namespace

TEST_F(BoundControlsTest, TheBusyFlagStopsASecondCommitWhileTheBoxIsUp)
{
    UiScript script;
    // Made by hand because CreateDataObject would not give the derived class, so the name, the
    // caption and the place under the root group are set here too.
    auto* object = new BoxStandIn;
    object->SetName("Reentrant");
    object->SetCaption("Pump Depth");
    CDataManager::GetRoot()->AddChild(object);
    double value = 5.0;
    object->SetUnit("FT", "LENGTH");
    object->Bind(CDataInfo::kTypeDouble, &value, 1, 1);
    object->SetRange(0, 20000, 4);
    object->elsewhere = other;
    // Frees the dialog item for a control on the new object. The fixture's other control pointers
    // are stale from here on and must not be used in this test.
    CControlManager::DeleteControlsOf(&dialog);
    edit = Make<CExEdit>(IDC_DEPTH, object);
    object->field = edit;
    Refresh();

    Type(Line(edit), "-3");
    // -3 is below the lower limit, so validation fails. The focus moves made in the meantime must
    // lead neither to a second validation nor to a second box, and the focus ends up back in the
    // field.
    uitest::Focus(other);
    EXPECT_EQ(object->validations, 1);
    EXPECT_EQ(object->nestedResults, 2) << "both report success without committing";
    EXPECT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), Line(edit));
    // The flag has to be cleared after a refusal as well, or later commits would report success
    // without storing anything.
    EXPECT_FALSE(CControlManager::IsBusy());
    EXPECT_EQ(value, 5.0);
}

TEST_F(BoundControlsTest, IntegerCellsTakeOnlySignsAndDigits)
{
    Refresh();
    // The letter and the decimal point are dropped as they are typed, while the minus sign, the
    // digits and the trailing blank remain, giving "-123 ".
    Type(Line(countEdit), "-1a2.3 ");
    EXPECT_EQ(Line(countEdit)->text(), "-123 ");
    // The depth is a floating-point cell, so here the decimal point passes.
    Type(Line(edit), "1.5");
    EXPECT_EQ(Line(edit)->text(), "1.5");
    // Moving to the other bound field is enough to commit the 1.5.
    uitest::Focus(Line(countEdit));
    uitest::Focus(other);
    EXPECT_EQ(depth, 1.5);
}

TEST_F(BoundControlsTest, TheUnitPopupOffersTheAllowedUnitsAndAChoiceRedisplaysTheCategory)
{
    UiScript script;
    CUnitsManager* units = CUnitsManager::GetUnitsManager();
    CUnitsCategory* length = depthObject->GetCategory();
    ASSERT_NE(length, nullptr);
    // A second length field in another dialog follows the choice too.
    CDialog second{FormTemplate()};
    second.Create();
    double casing = 500.0;
    CDataObject* casingObject = CDataManager::CreateDataObject(nullptr, "Casing", "Casing");
    casingObject->SetUnit("FT", "LENGTH");
    casingObject->Bind(CDataInfo::kTypeDouble, &casing, 1, 1);
    auto* casingEdit = dynamic_cast<CExEdit*>(
        CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), casingObject, IDC_DEPTH, &second, 0));
    Refresh();
    CControlManager::Broadcast(&second, WM_DO_UPDATE, nullptr, 1);
    // The clicks below go to the first dialog, so it has to be the active window.
    uitest::ShowActive(dialog.GetWidget());

    // Without a list: the whole family in catalogue order.
    std::vector<std::string> family;
    // NextUnitOfCategory moves the position along and returns null at the end, so starting from 0
    // walks the whole category once.
    CUnitsManager::UnitPosition position = 0;
    while (const CUnits* u = units->NextUnitOfCategory(position, length->GetCategoryId()))
        family.push_back(u->GetName());
    unit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ASSERT_EQ(script.Menus().size(), 1u);
    std::vector<std::string> offered;
    for (const auto& item : script.Menus()[0].items)
        offered.push_back(item.second);
    EXPECT_EQ(offered, family);
    const CRect rect = unit->GetWindowRect();
    // The popup opens at the lower left corner of the label.
    EXPECT_EQ(script.Menus()[0].at.x, rect.left);
    EXPECT_EQ(script.Menus()[0].at.y, rect.bottom);
    // Item ids start at 1, which leaves 0 free to mean that nothing was picked.
    EXPECT_EQ(script.Menus()[0].items[0].first, 1u);

    // Two units are allowed, yet three are offered, because the current one, feet, is included.
    // The popup does not keep the order given here: M and IN come out as ft, in, m.
    units->SetCategoryUnits("LENGTH", {"M", "IN"});
    script.QueueMenuChoice(0);
    Click(unit->GetWidget());
    ASSERT_EQ(script.Menus().size(), 2u);
    offered.clear();
    for (const auto& item : script.Menus()[1].items)
        offered.push_back(item.second);
    EXPECT_EQ(offered, (std::vector<std::string>{"ft", "in", "m"})) << "the allowed units and the current one";
    // The keys behind the items are still held after a popup closed without a choice; a choice
    // empties them, as checked further down.
    EXPECT_TRUE(unit->GetMenuKeys().size() == 3u);

    // The third item is "m", as the comparison above has established.
    const UINT metres = script.Menus()[1].items[2].first;
    script.QueueMenuChoice(metres);
    unit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(length->GetUnit()->GetKey(), "M");
    EXPECT_EQ(unit->GetWindowText(), "m");
    // 1000 ft times 0.3048 is 304.8 m, and 500 ft is 152.4 m. The field in the second dialog
    // follows without a broadcast of its own, as it shares the category, and both variables keep
    // their feet.
    EXPECT_EQ(Line(edit)->text(), "304.8");
    EXPECT_EQ(Line(edit2)->text(), "304.8");
    EXPECT_EQ(casingEdit->Edit()->text(), "152.4");
    EXPECT_EQ(depth, 1000.0);
    EXPECT_EQ(casing, 500.0);
    EXPECT_TRUE(unit->GetMenuKeys().empty());
    // The label has no text of its own to store and reports success.
    EXPECT_EQ(unit->SendMessage(WM_DO_COMMIT, MAKEWPARAM(1, 1), 0), 1);

    // Values typed now are in metres.
    Type(Line(edit), "100");
    uitest::Focus(other);
    // The typed 100 is read in the display unit and stored in feet: 100 divided by 0.3048 is
    // 328.08399.
    EXPECT_NEAR(depth, 328.08399, 1e-6);

    // TearDown takes care of the fixture's dialog alone, so the second one is cleared here,
    // controls before window.
    CControlManager::DeleteControlsOf(&second);
    second.DestroyWindow();
}

TEST_F(BoundControlsTest, ADropListShowsTheChoiceOfTheStoredValueAndStoresTheValueOfThePick)
{
    combo->SetListStrings({"Low", "Mid", "High"});
    const int values[] = {10, 20, 30};
    // Texts and values pair up by position, so the stored 20 selects index 1 and shows "Mid".
    EXPECT_EQ(combo->SetValueListInts(values, 3), 1);
    CExEdit* stateEdit = Make<CExEdit>(IDC_OTHER, stateObject);
    Refresh();
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetWindowText(), "Mid");

    // Setting the index in code is not a user's choice to Qt, which emits activated for a pick by
    // the user. The test therefore emits the signal itself to start the commit.
    combo->Combo()->setCurrentIndex(2);
    emit combo->Combo()->activated(2);
    EXPECT_EQ(state, 30);
    EXPECT_TRUE(stateObject->IsModified());
    EXPECT_EQ(comboCalls.count, 1);
    EXPECT_EQ(comboCalls.reason, 1);
    EXPECT_EQ(stateEdit->GetWindowText(), "20") << "the others follow from the message loop";
    // The combo stores 30 at once, but its siblings are told by a posted message. The edit keeps
    // showing 20 until the queue is run.
    PumpPostedMessages();
    EXPECT_EQ(stateEdit->GetWindowText(), "30");
    EXPECT_EQ(combo->GetWindowText(), "High");
}

TEST_F(BoundControlsTest, ADropListLeavesAValueItCannotShowAsItIs)
{
    combo->SetListStrings({"Low", "Mid", "High"});
    const int values[] = {10, 20, 30};
    combo->SetValueListInts(values, 3);
    // 25 is not among 10, 20 and 30, so the list shows no selection instead of moving to a
    // neighbour and changing the data.
    state = 25;
    Refresh();
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    EXPECT_EQ(state, 25);
    // Passing through the box commits nothing.
    uitest::Focus(combo->GetWidget());
    uitest::Focus(other);
    EXPECT_EQ(state, 25);
    EXPECT_EQ(comboCalls.count, 0);

    // Empty lists: no choice, and the data stays.
    combo->SetListStrings({});
    combo->SetValueListInts(values, 0);
    Refresh();
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(state, 25);
    EXPECT_FALSE(stateObject->IsModified());
}

TEST_F(BoundControlsTest, ANumberListShowsInTheCurrentUnitAndStoresInTheStorageUnit)
{
    // Changes the display unit alone; the depth and the choices below remain in feet.
    CUnitsManager::GetUnitsManager()->SetCategoryUnit("LENGTH", "M");
    const double choices[] = {1000, 2000};
    lengthCombo->SetListDoubles(choices, 2);
    EXPECT_EQ(lengthCombo->SetValueListObject(nullptr), 0) << "drop-down style has no value list";
    depth = 2000;
    Refresh();
    ASSERT_EQ(lengthCombo->GetCount(), 2);
    // 1000 ft shows as 304.8 and 2000 ft as 609.6, and the stored 2000 makes the second text the
    // current one.
    EXPECT_EQ(lengthCombo->GetLBText(0), "304.8");
    EXPECT_EQ(lengthCombo->GetLBText(1), "609.6");
    EXPECT_EQ(lengthCombo->GetWindowText(), "609.6");

    lengthCombo->Combo()->setCurrentIndex(0);
    emit lengthCombo->Combo()->activated(0);
    // The pick goes back through the displayed text and is converted from metres to feet, so the
    // result is compared with a tolerance rather than exactly.
    EXPECT_NEAR(depth, 1000.0, 1e-4) << "304.8 m as shown";
    PumpPostedMessages();
    EXPECT_EQ(Line(edit)->text(), "304.8");
}

TEST_F(BoundControlsTest, DeletingTheControlsDeletesTheListsTheyMadeAndEmptiesTheRegistry)
{
    combo->SetListStrings({"Low", "Mid"});
    const int values[] = {10, 20};
    combo->SetValueListInts(values, 2);
    CGroupObject* root = CDataManager::GetRoot();
    // The lists live as objects under the root group, named after the data object plus a suffix,
    // so they would outlast the combo if it did not remove them.
    EXPECT_NE(root->FindChild("WellStateTOBRA"), nullptr);
    EXPECT_NE(root->FindChild("WellStateCOMBOVALUELIST"), nullptr);
    uitest::Focus(Line(edit));
    EXPECT_EQ(CControlManager::GetFocusControl(), edit);

    CControlManager::DeleteControlsOf(&dialog);
    EXPECT_EQ(root->FindChild("WellStateTOBRA"), nullptr);
    EXPECT_EQ(root->FindChild("WellStateCOMBOVALUELIST"), nullptr);
    // All controls of this test belong to the one dialog, so nothing may be left in the registry
    // under any key.
    EXPECT_EQ(CControlManager::GetKeyCount(), 0u);
    EXPECT_EQ(CControlManager::GetRegisteredCount(), 0u);
    EXPECT_EQ(CControlManager::GetFocusControl(), nullptr);
    // With no control in focus there is nothing to refuse, so the commit reports success and
    // cannot block the user.
    EXPECT_EQ(CControlManager::CommitFocusControl(1, 1), 1);
    // The items are the dialog's own objects again.
    EXPECT_EQ(dialog.GetDlgItem(IDC_DEPTH)->GetClassName(), "Edit");
    EXPECT_EQ(dynamic_cast<CExEdit*>(dialog.GetDlgItem(IDC_DEPTH)), nullptr);
}

// A page left bound to a shot's objects when the shot is let go: the controls let go of the
// freed objects, so neither the focus leaving the field nor a later click reaches them.
TEST_F(BoundControlsTest, ControlsOfADeletedDataObjectLetGoOfIt)
{
    UiScript script;
    CGroupObject* shot = CDataManager::CreateGroup(nullptr, "Shot", "Shot");
    // A child of the group, so deleting the group frees this object as well.
    CDataObject* joints = CDataManager::CreateDataObject(shot, "m_pdoJointsCounted", "Joints counted");
    double count = 58.0;
    joints->SetUnit("FT", "LENGTH");
    joints->Bind(CDataInfo::kTypeDouble, &count, 1, 1);
    auto* jointsEdit = Make<CExEdit>(IDC_JOINTS, joints);
    auto* jointsUnit = Make<CUnitsCtrl>(IDC_JOINTS_UNIT, joints);
    ASSERT_TRUE(jointsEdit && jointsUnit);
    Refresh();
    // The first round just puts the focus in the field; the second also leaves typed text in it
    // that has not been committed when the objects go.
    for (const char* typed : {"", "61"}) {
        SCOPED_TRACE(typed);
        if (*typed)
            Type(Line(jointsEdit), typed);
        else
            uitest::Focus(Line(jointsEdit));
        EXPECT_EQ(CControlManager::GetFocusControl(), jointsEdit);
        // True in the second round, as the first one deleted the group. The existing edit control
        // is bound to a new object, which shows that it can be used again after letting go; the
        // unit label stays unbound.
        if (!shot) {
            shot = CDataManager::CreateGroup(nullptr, "Shot", "Shot");
            joints = CDataManager::CreateDataObject(shot, "m_pdoJointsCounted", "Joints counted");
            joints->Bind(CDataInfo::kTypeDouble, &count, 1, 1);
            CControlManager::BindControl(jointsEdit, joints, IDC_JOINTS, &dialog, 0);
        }
        delete shot;
        shot = nullptr;
        EXPECT_EQ(jointsEdit->GetDataObject(), nullptr);
        EXPECT_EQ(jointsUnit->GetDataObject(), nullptr);
        EXPECT_EQ(CControlManager::GetControlCount(joints), 0u);
        // Leaving the field, clicking elsewhere, coming back and refreshing are the moments at
        // which a control would turn to its data object.
        uitest::Focus(other);
        Click(next);
        uitest::Focus(Line(jointsEdit));
        Refresh();
    }
    // The typed 61 had no object to go to, so the variable is unchanged. Two clicks, one per
    // round, show that the field did not hold the user back.
    EXPECT_EQ(count, 58.0);
    EXPECT_EQ(nextClicks, 2);
    EXPECT_TRUE(script.Boxes().empty());
}

// A field shows a value its checks would refuse (stored before the limits, or by the program):
// the operator who only passes through it is never stopped.
TEST_F(BoundControlsTest, AnUntouchedFieldIsNeverRefused)
{
    UiScript script;
    // The same number is refused when it is typed. Here the refresh put it in the field, so the
    // text equals the stored value and there is nothing to commit or validate.
    depth = 25000.0;
    Refresh();
    uitest::Focus(Line(edit));
    Click(next);
    EXPECT_EQ(nextClicks, 1);
    uitest::Focus(Line(edit));
    uitest::Focus(other);
    EXPECT_EQ(CControlManager::CommitFocusControl(1, 1), 1);
    EXPECT_TRUE(script.Boxes().empty());
    EXPECT_EQ(depth, 25000.0);
    EXPECT_FALSE(depthObject->IsModified());
}

TEST_F(BoundControlsTest, EnterCommitsOnlyWhenTheFieldIsSetUpForIt)
{
    UiScript script;
    Refresh();
    // As the dialogs leave it: Enter does nothing to the value.
    Type(Line(edit), "50");
    QTest::keyClick(Line(edit), Qt::Key_Return);
    EXPECT_EQ(depth, 1000.0);

    // With the first option on, Enter commits and the focus stays. The 50 typed before is still
    // waiting in the field, so the next key press stores it.
    edit->SetEnterOptions(1, 0, 0);
    QTest::keyClick(Line(edit), Qt::Key_Return);
    EXPECT_EQ(depth, 50.0);
    EXPECT_EQ(calls.count, 1);
    // A refusal by way of Enter acts like one by way of the focus: one box, the old value kept,
    // the focus still in the field.
    Type(Line(edit), "-1");
    QTest::keyClick(Line(edit), Qt::Key_Return);
    EXPECT_EQ(depth, 50.0);
    EXPECT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), Line(edit));

    // Enter as Tab moves on, and leaving commits.
    edit->SetEnterOptions(0, 1, 1);
    // Now Enter moves the focus, and it is the leaving that stores 70 and brings the callback
    // count to 2.
    Type(Line(edit), "70");
    QTest::keyClick(Line(edit), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), Line(edit));
    EXPECT_EQ(depth, 70.0);
    EXPECT_EQ(calls.count, 2);
}

// However the operator leaves a changed field (a click into another field or onto a button,
// which commits before the press goes on, or a page change, which commits the focus control
// before it lets the page go), the value is stored and the dialog hears of it exactly once.
TEST_F(BoundControlsTest, AChangedValueReachesTheCallbackOnceHoweverTheFieldIsLeft)
{
    // The length combo has no callback from SetUp, so it gets a counter of its own here.
    Calls lengthCalls;
    lengthCombo->SetCallback(&Calls::Record, reinterpret_cast<intptr_t>(&lengthCalls));
    // An editable QComboBox contains a line edit, and that is the widget that takes the focus and
    // the keys; for a list without editing this would be null.
    QLineEdit* comboLine = qobject_cast<QComboBox*>(lengthCombo->GetWidget())->lineEdit();
    ASSERT_NE(comboLine, nullptr);
    const struct {
        const char* leave;
        std::function<void()> away;
    } ways[] = {
        {"a click into another field", [&] { Click(other); }},
        {"a click onto a button", [&] { Click(next); }},
        {"a page change, then the focus going", [&] {
             // The commit comes first and stores the value. When the focus goes afterwards, the
             // text equals the stored value, so the callback must not run again.
             EXPECT_EQ(CControlManager::CommitFocusControl(1, 1), 1);
             uitest::Focus(other);
         }},
    };
    const struct {
        const char* field;
        QLineEdit* line;
        Calls* calls;
    } fields[] = {{"edit", Line(edit), &calls}, {"editable combo", comboLine, &lengthCalls}};
    // Raised by one before every use, so the six passes type 101 to 106. A repeated number would
    // equal the stored one and commit nothing.
    double typed = 100.0;
    for (const auto& f : fields) {
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(f.field) + " left by " + w.leave);
            Refresh();
            // The counters run on through the passes, so the check is made against the count at
            // the start of this pass.
            const int before = f.calls->count;
            typed += 1.0;
            Click(f.line);
            ASSERT_TRUE(f.line->hasFocus());
            // Selecting everything lets the typed digits replace the old text instead of being
            // added to it.
            f.line->selectAll();
            QTest::keyClicks(f.line, QString::number(typed));
            w.away();
            // Updates that were posted have to arrive before the checks, so that a second callback
            // caused by them would be counted too.
            PumpPostedMessages();
            EXPECT_EQ(depth, typed);
            EXPECT_EQ(f.calls->count, before + 1);
        }
    }
}
