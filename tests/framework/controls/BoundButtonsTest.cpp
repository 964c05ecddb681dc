/*
 * Drives option buttons, check boxes, static texts and unit labels through mouse clicks and window
 * messages, checking that they stay in step with C++ variables bound to data objects. The fixture
 * binds the objects to its own members and creates the dialog; a test then lays bound controls
 * over the dialog's items. Refresh broadcasts WM_DO_UPDATE and carries variables out to the
 * controls, while a click or WM_DO_COMMIT carries a button's value back, marks the object modified
 * and, for a click, runs the callback. Refresh has to come before the first click, because a
 * button ignores clicks until then.
 */
#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataManager.h"
#include "framework/data/CDataObject.h"
#include "framework/controls/CExButton.h"
#include "framework/controls/CExCheckBox.h"
#include "framework/controls/CExCombo.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CExStatic.h"
#include "framework/controls/CUnitsCtrl.h"
#include "framework/units/CUnitsManager.h"
#include "framework/data/DataFramework.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/UiScript.h"

#include "../../platform/ui/UiTestUtil.h"
#include "support/TestOutput.h"

#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

enum : int {
    // The values count up from 1101 in this order. The three option buttons must stay next to each
    // other, since the rendering test passes the first and last of them to GetCheckedRadioButton
    // as a range.
    IDC_NAME_LABEL = 1101, IDC_NAME, IDC_DEPTH_LABEL, IDC_DEPTH, IDC_DEPTH_UNIT, IDC_TUBING_LABEL, IDC_TUBING,
    IDC_TUBING_UNIT, IDC_STATE_LABEL, IDC_STATE, IDC_TEST_GROUP, IDC_STATIC_TEST, IDC_FLOWING_TEST,
    IDC_BUILDUP_TEST, IDC_DEFAULT, IDC_VENTED, IDC_PRESSURE_LABEL, IDC_PRESSURE, IDC_PRESSURE_UNIT,
};

// A form laid out like a resource-editor dialog, with every kind of bound control.
DialogTemplate FormTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = 902;
    t.caption = "Well Test";
    t.cx = 250;
    t.cy = 165;
    // A row holds id, kind, text, style, then x, y, width and height. The group box spans y 82 to
    // 114 and so encloses the option buttons at y 96 to 108. WS_GROUP stands on the first option
    // button, where the group begins.
    t.items = {
        {IDC_NAME_LABEL, K::Static, "Well name:", 0, 10, 10, 70, 10},
        {IDC_NAME, K::Edit, "", 0, 85, 8, 110, 14},
        {IDC_DEPTH_LABEL, K::Static, "Pump depth:", 0, 10, 28, 70, 10},
        {IDC_DEPTH, K::Edit, "", 0, 85, 26, 60, 14},
        {IDC_DEPTH_UNIT, K::Static, "", 0, 150, 28, 40, 10},
        {IDC_TUBING_LABEL, K::Static, "Tubing length:", 0, 10, 46, 70, 10},
        {IDC_TUBING, K::ComboBox, "", CBS_DROPDOWN, 85, 44, 60, 60},
        {IDC_TUBING_UNIT, K::Static, "", 0, 150, 46, 40, 10},
        {IDC_STATE_LABEL, K::Static, "Well state:", 0, 10, 64, 70, 10},
        {IDC_STATE, K::ComboBox, "", CBS_DROPDOWNLIST, 85, 62, 110, 60},
        {IDC_TEST_GROUP, K::GroupBox, "Test type", 0, 10, 82, 230, 32},
        {IDC_STATIC_TEST, K::RadioButton, "Static", WS_GROUP, 20, 96, 60, 12},
        {IDC_FLOWING_TEST, K::RadioButton, "Flowing", 0, 90, 96, 60, 12},
        {IDC_BUILDUP_TEST, K::RadioButton, "Build-up", 0, 160, 96, 70, 12},
        {IDC_DEFAULT, K::CheckBox, "Save as default", 0, 10, 122, 110, 12},
        {IDC_VENTED, K::CheckBox, "Casing vented", 0, 130, 122, 110, 12},
        {IDC_PRESSURE_LABEL, K::Static, "Casing pressure:", 0, 10, 142, 70, 10},
        {IDC_PRESSURE, K::Static, "", 0, 85, 142, 60, 10},
        {IDC_PRESSURE_UNIT, K::Static, "", 0, 150, 142, 40, 10},
    };
    return t;
}

// Receives a control's callbacks. The control is handed the address of an instance as its user
// value, so the instance has to stay in place for as long as the callback can run.
struct Calls {
    int count = 0;
    int reason = 0;
    // Static, so that it can be passed as a plain function pointer; the user value brings the
    // instance back. The last reason overwrites the one before, while the count adds up.
    static int Record(intptr_t user, int reason)
    {
        auto* calls = reinterpret_cast<Calls*>(user);
        ++calls->count;
        calls->reason = reason;
        return 1;
    }
};

// A click as the windowing system delivers it, through the window to the widget under the
// mouse; the platform changes an automatic button's state before it reports the click.
void Click(CWnd* control)
{
    // The press goes to the native window at the centre of the widget, so Qt itself finds the
    // widget there and applies its own rules. The window must have been shown first, as
    // windowHandle is null without a native window.
    QWidget* target = control->GetWidget();
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(window, target->rect().center()));
    // Lets queued events run, so that the caller can check the outcome at once.
    QApplication::processEvents();
}

class BoundButtonsTest : public ::testing::Test {
protected:
    // The framework has to be up before data objects are made, and the window has to be shown and
    // active before a click can reach it. Controls are left to the tests, which need different
    // sets of them.
    void SetUp() override
    {
        InitDataFramework();
        testObject = Make("TestType", CDataInfo::kTypeInt, &testType);
        defaultObject = Make("SaveDefault", CDataInfo::kTypeInt, &saveDefault);
        ventedObject = Make("Vented", CDataInfo::kTypeStr, &vented);
        pressureObject = CDataManager::CreateDataObject(nullptr, "CasingPressure", "Casing Pressure");
        // The variable holds PSI whatever unit is on display; the PRESSURE category is what the
        // unit label switches.
        pressureObject->SetUnit("PSI", "PRESSURE");
        pressureObject->Bind(CDataInfo::kTypeDouble, &pressure, 1, 1);
        dialog.Create();
        uitest::ShowActive(dialog.GetWidget());
    }
    void TearDown() override
    {
        // Controls go first, while the dialog items they sit on and the data objects they are
        // bound to still exist. The window follows, and the framework goes last.
        CControlManager::DeleteControlsOf(&dialog);
        dialog.DestroyWindow();
        ShutdownDataFramework();
    }
    // The variable travels as void*, so the compiler cannot check it against the type: kTypeInt
    // has to come with an int and kTypeStr with a std::string. The name doubles as the caption.
    static CDataObject* Make(const char* name, int type, void* variable)
    {
        CDataObject* object = CDataManager::CreateDataObject(nullptr, name, name);
        object->Bind(type, variable, 1, 1);
        return object;
    }
    template <class T>
    T* Bound(int id, CDataObject* object)
    {
        // The cast gives null both when no control was made and when it is of another class, so
        // one null check in the test covers the two cases.
        return dynamic_cast<T*>(CControlManager::CreateBoundControl(T::ThisClass(), object, id, &dialog, 0));
    }
    // The option buttons 0, 1 and 2 on the test type, as a page sets them up.
    void MakeRadioGroup(int setWhenEmpty = 0)
    {
        const int ids[] = {IDC_STATIC_TEST, IDC_FLOWING_TEST, IDC_BUILDUP_TEST};
        // Button i stands for the value i, so the initial testType of 1 belongs to the Flowing
        // button. ASSERT_NE returns from the function it stands in, which is why this method has
        // to be void.
        for (int i = 0; i < 3; ++i) {
            radios[i] = Bound<CExButton>(ids[i], testObject);
            ASSERT_NE(radios[i], nullptr);
            // Just the first button is handed setWhenEmpty, so a missing value can be filled with
            // 0 and with no other choice.
            EXPECT_EQ(radios[i]->SetButtonValueInt(i, i == 0 ? setWhenEmpty : 0), 1);
            // Separate counters show which of the buttons reported a click.
            radios[i]->SetCallback(&Calls::Record, reinterpret_cast<intptr_t>(&calls[i]));
        }
    }
    // States come in button order, so the position of the checked entry is also the value it
    // stands for.
    std::vector<int> Checks() const
    {
        std::vector<int> states;
        for (CExButton* r : radios)
            states.push_back(r->GetCheck());
        return states;
    }
    // Writing to a bound variable tells no control about it, so the tests call this after such a
    // write. The first call also makes the buttons ready for clicks.
    void Refresh() { CControlManager::Broadcast(&dialog, WM_DO_UPDATE, nullptr, 1); }

    // The starting values matter: 1 selects the middle button, saveDefault starts out missing, and
    // the lower-case "yes" differs from the "Yes" one test looks for.
    int testType = 1;
    int saveDefault = CDataInfo::kMissingInt;
    std::string vented = "yes";
    double pressure = 100.0;
    CDataObject* testObject = nullptr;
    CDataObject* defaultObject = nullptr;
    CDataObject* ventedObject = nullptr;
    CDataObject* pressureObject = nullptr;
    CDialog dialog{FormTemplate()};
    CExButton* radios[3] = {};
    Calls calls[3];
};

} // namespace

TEST_F(BoundButtonsTest, AClickStoresTheButtonsValueAndTheBroadcastLeavesOnlyItChecked)
{
    MakeRadioGroup();
    EXPECT_EQ(CControlManager::GetControlCount(testObject), 3u);
    Refresh();
    EXPECT_EQ(Checks(), (std::vector<int>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
    // Showing a value must not count as changing it.
    EXPECT_FALSE(testObject->IsModified());

    // The third button carries 2, so the click turns testType from 1 into 2. The broadcast that
    // follows unchecks the second button, yet no callback but that of the clicked button runs.
    Click(radios[2]);
    EXPECT_EQ(testType, 2);
    EXPECT_TRUE(testObject->IsModified());
    EXPECT_EQ(Checks(), (std::vector<int>{BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}));
    EXPECT_EQ(calls[2].count, 1);
    EXPECT_EQ(calls[2].reason, 1);
    EXPECT_EQ(calls[0].count + calls[1].count, 0);

    // A value set behind the buttons' back shows after the next refresh, whichever it was.
    testType = 0;
    Refresh();
    EXPECT_EQ(Checks(), (std::vector<int>{BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED}));
    // A value none of them stands for, and a missing one, check none.
    for (int value : {7, CDataInfo::kMissingInt}) {
        testType = value;
        Refresh();
        EXPECT_EQ(Checks(), (std::vector<int>{BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED})) << value;
    }

    // Disabled: the click stores nothing (a disabled button takes no mouse click either, so
    // the commit is asked directly).
    testType = 1;
    // Cleared so that the last check of this test can tell that the commit itself set the flag
    // again.
    testObject->SetModified(0);
    radios[0]->EnableWindow(FALSE);
    // A disabled button answers 1 although it stores nothing, so the result alone does not tell
    // whether data changed; the variable does.
    EXPECT_EQ(radios[0]->SendMessage(WM_DO_COMMIT, 0, 0), 1);
    EXPECT_EQ(testType, 1);
    radios[0]->EnableWindow(TRUE);
    // The last refresh left this button unchecked, and still the commit stores its value 0: what
    // is stored does not depend on the check state.
    EXPECT_EQ(radios[0]->SendMessage(WM_DO_COMMIT, 0, 0), 1);
    EXPECT_EQ(testType, 0);
    EXPECT_TRUE(testObject->IsModified());
}

TEST_F(BoundButtonsTest, AButtonIgnoresClicksUntilItsFirstRefresh)
{
    MakeRadioGroup();
    EXPECT_EQ(radios[2]->IsReady(), 0);
    // The widget may take the click and change its look, but the data, the flag and the callback
    // stay untouched. The refresh below puts the look right again.
    Click(radios[2]);
    EXPECT_EQ(testType, 1);
    EXPECT_FALSE(testObject->IsModified());
    EXPECT_EQ(calls[2].count, 0);

    Refresh();
    EXPECT_EQ(radios[2]->IsReady(), 1);
    EXPECT_EQ(radios[2]->GetCheck(), BST_UNCHECKED) << "the refresh shows the stored value again";
    Click(radios[2]);
    EXPECT_EQ(testType, 2);
    EXPECT_EQ(calls[2].count, 1);

    // A button without a value is made ready but keeps its state and never clears the cell.
    CDataObject* other = Make("Other", CDataInfo::kTypeInt, &saveDefault);
    // This button was given no value with SetButtonValueInt, so the refresh cannot match the
    // stored 5 against it and leaves the check mark set by hand.
    saveDefault = 5;
    auto* blank = Bound<CExButton>(IDC_DEFAULT, other);
    blank->SetCheck(BST_CHECKED);
    Refresh();
    EXPECT_EQ(blank->IsReady(), 1);
    EXPECT_EQ(blank->GetCheck(), BST_CHECKED);
}

TEST_F(BoundButtonsTest, TheDefaultChoiceFillsAMissingValueAndMarksTheObjectModified)
{
    // With the value missing and setWhenEmpty passed as 1, the refresh itself writes 0, the value
    // of the first button. The callback stays silent because no user clicked.
    testType = CDataInfo::kMissingInt;
    MakeRadioGroup(1);
    Refresh();
    EXPECT_EQ(testType, 0);
    EXPECT_EQ(radios[0]->GetCheck(), BST_CHECKED);
    // The stored value is data the record did not hold before: saving must not lose it.
    EXPECT_TRUE(testObject->IsModified());
    EXPECT_EQ(calls[0].count, 0);

    // A cell that holds a value is left alone.
    testObject->SetModified(0);
    // The cell now holds 2, so the filling does not apply and the flag cleared above stays clear.
    testType = 2;
    Refresh();
    EXPECT_EQ(testType, 2);
    EXPECT_FALSE(testObject->IsModified());
    EXPECT_EQ(Checks(), (std::vector<int>{BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}));
}

TEST_F(BoundButtonsTest, ACheckBoxStoresItsTwoTextsAndShowsCheckedOnlyForTheCheckedOne)
{
    auto* box = Bound<CExCheckBox>(IDC_DEFAULT, defaultObject);
    ASSERT_NE(box, nullptr);
    // Without further setup the box stores these texts; in an integer cell they become the numbers
    // 1 and 0.
    EXPECT_EQ(box->GetCheckedText(), "1");
    EXPECT_EQ(box->GetUncheckedText(), "0");
    Calls boxCalls;
    box->SetCallback(&Calls::Record, reinterpret_cast<intptr_t>(&boxCalls));
    Refresh();
    EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(saveDefault, CDataInfo::kMissingInt) << "a check box never fills a missing value";

    // The missing value shows as unchecked, so the first click checks the box and stores 1, and
    // the second unchecks it and stores 0. Both reach the callback.
    Click(box);
    EXPECT_EQ(saveDefault, 1);
    EXPECT_TRUE(defaultObject->IsModified());
    EXPECT_EQ(box->GetCheck(), BST_CHECKED);
    Click(box);
    EXPECT_EQ(saveDefault, 0);
    EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(boxCalls.count, 2);

    // The 2 is neither of the two stored values and shows as unchecked, the same as 0 does.
    struct Case {
        int stored;
        int check;
    } cases[] = {{1, BST_CHECKED}, {0, BST_UNCHECKED}, {2, BST_UNCHECKED}};
    for (const Case& c : cases) {
        saveDefault = c.stored;
        Refresh();
        EXPECT_EQ(box->GetCheck(), c.check) << c.stored;
    }

    // Numbers of the caller's choosing.
    EXPECT_EQ(box->SetCheckValues(-1, 5), 1);
    // The loop left 2 in the cell, which matches neither -1 nor 5, so the box shows unchecked. The
    // next click therefore checks it and stores -1, and the one after that stores 5.
    Refresh();
    Click(box);
    EXPECT_EQ(saveDefault, -1);
    Click(box);
    EXPECT_EQ(saveDefault, 5);
}

TEST_F(BoundButtonsTest, CheckBoxTextsAreComparedWithCase)
{
    auto* box = Bound<CExCheckBox>(IDC_VENTED, ventedObject);
    EXPECT_EQ(box->SetCheckStrings("Yes", "No"), 1);
    Refresh();
    // "yes" differs from the checked text "Yes" in its first letter, which is enough to leave the
    // box unchecked.
    EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(vented, "yes") << "showing the box stores nothing";

    Click(box);
    EXPECT_EQ(vented, "Yes");
    Refresh();
    EXPECT_EQ(box->GetCheck(), BST_CHECKED);
    Click(box);
    EXPECT_EQ(vented, "No");
}

TEST_F(BoundButtonsTest, AStaticShowsTheValueAndFollowsAUnitChange)
{
    UiScript script;
    auto* value = Bound<CExStatic>(IDC_PRESSURE, pressureObject);
    auto* unit = Bound<CUnitsCtrl>(IDC_PRESSURE_UNIT, pressureObject);
    ASSERT_TRUE(value && unit);
    // Both controls are also counted under the unit category of their object, which is how a unit
    // change finds the controls to redisplay.
    EXPECT_EQ(CControlManager::GetControlCount(pressureObject->GetCategory()), 2u);
    Refresh();
    EXPECT_EQ(value->GetWindowText(), "100");
    EXPECT_EQ(unit->GetWindowText(), "psi");
    // A static text has nothing to store and answers a commit with success.
    EXPECT_EQ(value->SendMessage(WM_DO_COMMIT, MAKEWPARAM(1, 1), 0), 1);

    // The user picks kPa from the unit popup.
    CUnitsManager::GetUnitsManager()->SetCategoryUnits("PRESSURE", {"KPA"});
    // The popup is opened twice. The first time 0 is queued, meaning no choice, just to record the
    // items and look up the id that belongs to kPa; the second time that id is picked.
    script.QueueMenuChoice(0);
    unit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ASSERT_EQ(script.Menus().size(), 1u);
    UINT kpa = 0;
    for (const auto& item : script.Menus()[0].items)
        if (item.second == "kPa")
            kpa = item.first;
    ASSERT_NE(kpa, 0u);
    script.QueueMenuChoice(kpa);
    unit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(unit->GetWindowText(), "kPa");
    EXPECT_EQ(value->GetWindowText(), pressureObject->GetText(0, CDataObject::kTextValue));
    // 100 psi times 6.894757 gives 689.4757 kPa. The variable keeps its 100, since a unit choice
    // changes the display and not the stored number.
    EXPECT_NEAR(std::stod(value->GetWindowText()), 689.4757, 1e-3);
    EXPECT_EQ(pressure, 100.0);

    // Missing shows blank.
    pressure = CDataInfo::kMissingDouble;
    Refresh();
    EXPECT_EQ(value->GetWindowText(), "");
}

TEST_F(BoundButtonsTest, AFormWithEveryKindOfBoundControlRendersLegibly)
{
    // Written for a person to look at: build/<preset>/test-output/bound_controls.png.
    std::string name = "Smith #4";
    double depth = 4500.0, tubing = 4400.0;
    int state = 2;
    CDataObject* nameObject = Make("WellName", CDataInfo::kTypeStr, &name);
    CDataObject* depthObject = CDataManager::CreateDataObject(nullptr, "PumpDepth", "Pump Depth");
    depthObject->SetUnit("FT", "LENGTH");
    depthObject->Bind(CDataInfo::kTypeDouble, &depth, 1, 1);
    CDataObject* tubingObject = CDataManager::CreateDataObject(nullptr, "TubingLength", "Tubing Length");
    tubingObject->SetUnit("FT", "LENGTH");
    tubingObject->Bind(CDataInfo::kTypeDouble, &tubing, 1, 1);
    CDataObject* stateObject = Make("WellState", CDataInfo::kTypeInt, &state);
    // Together with vented being "yes", this makes both check boxes show a check mark in the
    // picture.
    saveDefault = 1;

    ASSERT_NE(Bound<CExEdit>(IDC_NAME, nameObject), nullptr);
    ASSERT_NE(Bound<CExEdit>(IDC_DEPTH, depthObject), nullptr);
    ASSERT_NE(Bound<CUnitsCtrl>(IDC_DEPTH_UNIT, depthObject), nullptr);
    auto* tubingCombo = Bound<CExCombo>(IDC_TUBING, tubingObject);
    // The choices are in the storage unit, feet, and include the stored 4400.
    const double lengths[] = {4000, 4400, 5000};
    tubingCombo->SetListDoubles(lengths, 3);
    ASSERT_NE(Bound<CUnitsCtrl>(IDC_TUBING_UNIT, tubingObject), nullptr);
    auto* stateCombo = Bound<CExCombo>(IDC_STATE, stateObject);
    stateCombo->SetListStrings({"Shut in", "Flowing", "Pumping"});
    const int states[] = {0, 1, 2};
    // Texts and values pair up by position: the stored 2 is the third value and so shows the third
    // text, "Pumping".
    stateCombo->SetValueListInts(states, 3);
    MakeRadioGroup();
    ASSERT_NE(Bound<CExCheckBox>(IDC_DEFAULT, defaultObject), nullptr);
    // Given in lower case to match the stored "yes" exactly, since the comparison heeds case.
    Bound<CExCheckBox>(IDC_VENTED, ventedObject)->SetCheckStrings("yes", "no");
    ASSERT_NE(Bound<CExStatic>(IDC_PRESSURE, pressureObject), nullptr);
    ASSERT_NE(Bound<CUnitsCtrl>(IDC_PRESSURE_UNIT, pressureObject), nullptr);
    Refresh();
    // Two edits, three unit labels, two combos, three option buttons, two check boxes and one
    // static make 13.
    EXPECT_EQ(CControlManager::GetControlCount(&dialog), 13u);
    EXPECT_EQ(stateCombo->GetWindowText(), "Pumping");
    EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_STATIC_TEST, IDC_BUILDUP_TEST), IDC_FLOWING_TEST);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_DEFAULT), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_VENTED), BST_CHECKED);

    QWidget* w = dialog.GetWidget();
    // Lets outstanding layout and paint events finish before the window is grabbed.
    QApplication::processEvents();
    const QImage image = w->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const std::string path = (std::filesystem::path(testsupport::OutputDir()) / "bound_controls.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    // The size rules out a nearly empty file and no more; whether the form is legible is for the
    // person looking at it.
    EXPECT_GT(std::filesystem::file_size(path), 2000u);
}
