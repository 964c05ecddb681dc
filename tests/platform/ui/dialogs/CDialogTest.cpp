/*
 * Dialogs are built here from in-memory templates and then driven as an operator or a script would
 * drive them. The checks follow a command from an item's widget to the dialog, or to a control
 * that has taken the item over, and on to the dialog's result. A recording dialog keeps the
 * commands, the text present at OK and the state of its items at destruction. Further tests
 * compare the text the program stores with the text the widgets show, save pictures of two
 * dialogs, and read a date picker back.
 */
#include "platform/ui/controls/CButton.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CDateTimeCtrl.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/UiScript.h"

#include "support/TestOutput.h"
#include "support/UiTestUtil.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The ids count up from 1001. The radio buttons of one group must stay next to each other, because
// the radio calls address a group by its first and last id.
enum : int {
    IDC_DEPTH = 1001, IDC_DEPTH_LABEL, IDC_STATE, IDC_NOTE, IDC_PUMP, IDC_RADIO_A, IDC_RADIO_B,
    IDC_RADIO_C, IDC_RADIO_D, IDC_GROUP, IDC_INFO,
};

// Each item gives its id, kind, text, style, left, top, width and height. WS_GROUP on the first
// and third radio buttons starts a new group each time, so A and B exclude each other, and so do C
// and D. The id 300 is what the script test later finds in its list of dialogs.
DialogTemplate SampleTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = 300;
    t.caption = "Well Data";
    t.cx = 220;
    t.cy = 150;
    t.items = {
                {IDC_GROUP, K::GroupBox, "Measurements", 0, 5, 5, 210, 60},
                {IDC_DEPTH_LABEL, K::Static, "Depth to pump:", 0, 12, 20, 70, 10},
                {IDC_DEPTH, K::Edit, "", 0, 85, 18, 60, 13},
                {IDC_INFO, K::Static, "ft", 0, 150, 20, 30, 10},
                {IDC_STATE, K::ComboBox, "", CBS_DROPDOWNLIST, 85, 36, 80, 100},
                {IDC_NOTE, K::Edit, "", 0, 12, 70, 196, 13},
                {IDC_PUMP, K::CheckBox, "Pump running", 0, 12, 88, 90, 10},
                {IDC_RADIO_A, K::RadioButton, "Shut in", WS_GROUP, 12, 102, 60, 10},
                {IDC_RADIO_B, K::RadioButton, "Producing", 0, 75, 102, 60, 10},
                {IDC_RADIO_C, K::RadioButton, "Gas", WS_GROUP, 12, 114, 60, 10},
                {IDC_RADIO_D, K::RadioButton, "Liquid", 0, 75, 114, 60, 10},
                {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 110, 130, 50, 14},
                {IDCANCEL, K::PushButton, "Cancel", 0, 165, 130, 50, 14},
            };
    return t;
}

// A dialog that records the commands its items send it.
class RecordingDialog : public CDialog {
public:
    using CDialog::CDialog;
    std::vector<std::pair<int, UINT>> commands; // id, notification code
    std::string okText;
    int destroyed = 0;          // WM_DESTROY received
    bool itemsAtDestroy = false; // its items still there then

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The look-up comes before the base class handles the message, so it sees the items as
        // they are when destruction is announced. It relies on the template containing the note
        // edit.
        if (message == WM_DESTROY) {
            ++destroyed;
            itemsAtDestroy = GetDlgItem(IDC_NOTE) != nullptr;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word holds the item id and the high word the notification code. Recording comes
        // first, so a command that ends the dialog is in the list too.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override
    {
        // The text has to be read before the base class ends the dialog, since after a modal run
        // there is no window left to ask.
        okText = GetDlgItemText(IDC_NOTE);
        CDialog::OnOK();
    }

public:
    bool Got(int id, UINT code) const
    {
        // Finds the exact pair anywhere in the list. It tells neither how often nor in what order
        // commands came, so a test that cares about later ones clears the list first or checks
        // beforehand that the pair is absent.
        return std::find(commands.begin(), commands.end(), std::make_pair(id, code)) != commands.end();
    }
};

} // namespace

TEST(CDialog, BuildsItemsFromTheTemplateAndReachesThemById)
{
    CDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Well Data");
    // Check boxes, push buttons and group boxes all share the class name "Button"; only their
    // style tells them apart.
    const std::vector<std::pair<int, std::string>> classes = {
        {IDC_DEPTH, "Edit"}, {IDC_DEPTH_LABEL, "Static"}, {IDC_STATE, "ComboBox"},
        {IDC_PUMP, "Button"}, {IDOK, "Button"}, {IDC_GROUP, "Button"}};
    for (const auto& [id, name] : classes) {
        CWnd* item = dlg.GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GetClassName(), name) << id;
        EXPECT_EQ(item->GetDlgCtrlID(), id);
        EXPECT_EQ(item->GetParent(), &dlg);
        EXPECT_TRUE(item->IsWindowVisible()) << id;
    }
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);
    // The two lowest style bits hold the combo box type, so the mask leaves out the other style
    // flags before comparing.
    EXPECT_EQ(dlg.GetDlgItem(IDC_STATE)->GetStyle() & 0x3, DWORD{CBS_DROPDOWNLIST});
    EXPECT_FALSE(qobject_cast<QComboBox*>(dlg.GetDlgItem(IDC_STATE)->GetWidget())->isEditable());

    dlg.SetDlgItemText(IDC_DEPTH, "1234.5");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DEPTH), "1234.5");
    dlg.SetDlgItemText(IDC_INFO, "m");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_INFO), "m");
    dlg.SetDlgItemText(IDC_PUMP, "Pump off");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PUMP), "Pump off");

    dlg.CheckDlgButton(IDC_PUMP, BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PUMP), BST_CHECKED);
    dlg.CheckDlgButton(IDC_PUMP, BST_UNCHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PUMP), BST_UNCHECKED);

    // Two option groups, split by WS_GROUP: checking in one leaves the other alone.
    dlg.CheckRadioButton(IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_B);
    dlg.CheckRadioButton(IDC_RADIO_C, IDC_RADIO_D, IDC_RADIO_C);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_B), IDC_RADIO_B);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO_C, IDC_RADIO_D), IDC_RADIO_C);
    // A group can show no choice at all (a missing value).
    dlg.CheckDlgButton(IDC_RADIO_B, BST_UNCHECKED);
    // Zero stands for no checked button in the given id range; it is not an item id here.
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_B), 0);

    CWnd* depth = dlg.GetDlgItem(IDC_DEPTH);
    // EnableWindow returns whether the window was disabled before the call, so the first call
    // gives false and the later one true. ShowWindow likewise returns whether the window was
    // visible before: true when hiding it, false when showing it again.
    EXPECT_FALSE(depth->EnableWindow(FALSE));
    EXPECT_FALSE(depth->IsWindowEnabled());
    EXPECT_TRUE(depth->GetStyle() & WS_DISABLED);
    EXPECT_TRUE(depth->EnableWindow(TRUE));
    EXPECT_TRUE(depth->ShowWindow(SW_HIDE));
    EXPECT_FALSE(depth->IsWindowVisible());
    EXPECT_FALSE(depth->ShowWindow(SW_SHOW));
}

TEST(CDialog, AControlThatTookOverAnItemGetsItsNotificationsInsteadOfTheDialog)
{
    // Returning TRUE from OnChildNotify marks the notification as handled, which keeps it from the
    // dialog. Window messages are recorded and still passed on, so that the edit goes on working
    // while it is watched.
    class TakeOverEdit : public CEdit {
    public:
        std::vector<UINT> messages, notes;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            messages.push_back(message);
            return CEdit::WindowProc(message, wParam, lParam);
        }
        BOOL OnChildNotify(UINT code) override
        {
            notes.push_back(code);
            return TRUE;
        }
    };
    class TakeOverCombo : public CComboBox {
    public:
        std::vector<UINT> notes;
        BOOL OnChildNotify(UINT code) override
        {
            notes.push_back(code);
            return TRUE;
        }
    };
    auto has = [](const std::vector<UINT>& v, UINT x) { return std::find(v.begin(), v.end(), x) != v.end(); };

    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    uitest::ShowActive(dlg.GetWidget());
    // The cast is unchecked and holds because the template makes this item a combo box. The
    // strings and the selection are set through the original item, and the control that takes over
    // must find them there.
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_STATE));
    combo->AddString("Pumping");
    combo->AddString("Flowing");
    combo->SetCurSel(0);

    // The focus is parked on the note edit before the takeover, so that moving it to the depth
    // edit later is a real change that produces WM_SETFOCUS.
    uitest::Focus(dlg.GetDlgItem(IDC_NOTE)->GetWidget());
    auto edit = std::make_unique<TakeOverEdit>();
    auto takenCombo = std::make_unique<TakeOverCombo>();
    ASSERT_TRUE(edit->SubclassDlgItem(IDC_DEPTH, &dlg));
    ASSERT_TRUE(takenCombo->SubclassDlgItem(IDC_STATE, &dlg));
    EXPECT_EQ(dlg.GetDlgItem(IDC_DEPTH), edit.get());
    // Commands recorded during the setup would blur the checks below, so the list starts empty.
    dlg.commands.clear();

    uitest::Focus(edit->GetWidget());
    QTest::keyClicks(edit->GetWidget(), "12");
    uitest::Focus(dlg.GetDlgItem(IDC_NOTE)->GetWidget()); // depth loses the focus
    EXPECT_TRUE(has(edit->messages, WM_SETFOCUS));
    EXPECT_TRUE(has(edit->messages, WM_KILLFOCUS));
    EXPECT_TRUE(has(edit->notes, EN_KILLFOCUS));
    EXPECT_TRUE(has(edit->notes, EN_CHANGE));
    EXPECT_FALSE(dlg.Got(IDC_DEPTH, EN_KILLFOCUS));
    EXPECT_FALSE(dlg.Got(IDC_DEPTH, EN_CHANGE));

    uitest::Focus(takenCombo->GetWidget()); // the note edit, not taken over, tells the dialog
    EXPECT_TRUE(dlg.Got(IDC_NOTE, EN_KILLFOCUS));
    // The selection moves from 0 to 1, which shows that the new control works on the list filled
    // before the takeover.
    QTest::keyClick(takenCombo->GetWidget(), Qt::Key_Down);
    EXPECT_EQ(takenCombo->GetCurSel(), 1);
    EXPECT_TRUE(has(takenCombo->notes, CBN_SELCHANGE));
    EXPECT_FALSE(dlg.Got(IDC_STATE, CBN_SELCHANGE));

    // Once the controls are gone, the dialog hears from the items again.
    edit.reset();
    takenCombo.reset();
    // Moving back from 1 to 0 gives a fresh selection change. The same pair was checked to be
    // absent just before, so finding it now proves that the route to the dialog is restored.
    QTest::keyClick(dlg.GetDlgItem(IDC_STATE)->GetWidget(), Qt::Key_Up);
    EXPECT_TRUE(dlg.Got(IDC_STATE, CBN_SELCHANGE));
    // Text set by the program also counts as a change of the edit, so no key press is needed here.
    dlg.SetDlgItemText(IDC_DEPTH, "7");
    EXPECT_TRUE(dlg.Got(IDC_DEPTH, EN_CHANGE));
}

TEST(CDialog, ButtonsCommandTheDialogAndOkEndsIt)
{
    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    uitest::ShowActive(dlg.GetWidget());
    // A click on the check box both toggles it and sends a command, but leaves the dialog open.
    // Only the OK click ends it, and the result can be read although the dialog was not run
    // modally.
    QTest::mouseClick(dlg.GetDlgItem(IDC_PUMP)->GetWidget(), Qt::LeftButton);
    EXPECT_TRUE(dlg.Got(IDC_PUMP, BN_CLICKED));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PUMP), BST_CHECKED);
    EXPECT_FALSE(dlg.HasEnded());
    QTest::mouseClick(dlg.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    EXPECT_TRUE(dlg.HasEnded());
    EXPECT_EQ(dlg.Result(), IDOK);
}

TEST(CDialog, ScriptedModalDialogClosesWithTheScriptsResult)
{
    UiScript script;
    // Handlers are used in the order they were queued, one for each modal dialog. This one sends
    // the same command as a click on OK, so it passes through OnOK; the note must be filled first
    // because OnOK reads it.
    script.QueueDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NOTE, "new pump");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // Ending the dialog directly bypasses OnOK, which is why the recorded text stays empty in the
    // second run.
    script.QueueDialog([](CDialog& d) { d.EndDialog(IDNO); });
    {
        RecordingDialog dlg(SampleTemplate());
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.okText, "new pump");
        EXPECT_FALSE(dlg.IsWindow()) << "a finished modal dialog leaves no window";
        EXPECT_EQ(dlg.destroyed, 1) << "WM_DESTROY once, not again when the window goes";
        EXPECT_TRUE(dlg.itemsAtDestroy);
    }
    {
        RecordingDialog dlg(SampleTemplate());
        EXPECT_EQ(dlg.DoModal(), IDNO);
        EXPECT_TRUE(dlg.okText.empty());
    }
    {
        // No handler left: the dialog cancels rather than wait.
        RecordingDialog dlg(SampleTemplate());
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    // The third dialog is listed as well, although no handler was queued for it.
    EXPECT_EQ(script.Dialogs(), (std::vector<int>{300, 300, 300}));
}

TEST(CDialog, EscapeAndTheCloseBoxCancel)
{
    RecordingDialog dlg(SampleTemplate());
    ASSERT_TRUE(dlg.Create());
    uitest::ShowActive(dlg.GetWidget());
    uitest::Focus(dlg.GetDlgItem(IDC_NOTE)->GetWidget());
    QTest::keyClick(dlg.GetDlgItem(IDC_NOTE)->GetWidget(), Qt::Key_Escape);
    // Escape pressed inside an edit arrives as a click on Cancel, so it takes the same path as the
    // button.
    EXPECT_TRUE(dlg.Got(IDCANCEL, BN_CLICKED));
    EXPECT_EQ(dlg.Result(), IDCANCEL);

    // A new dialog is needed because the first has already ended and would report IDCANCEL
    // whatever the close box did.
    RecordingDialog other(SampleTemplate());
    ASSERT_TRUE(other.Create());
    other.GetWidget()->close();
    EXPECT_TRUE(other.HasEnded());
    EXPECT_EQ(other.Result(), IDCANCEL);
}

TEST(CDialog, RendersLegiblyToAPicture)
{
    // Written for a person to look at: build/<preset>/test-output/dialog_*.png.
    CDialog placed(SampleTemplate());
    ASSERT_TRUE(placed.Create());
    placed.SetDlgItemText(IDC_DEPTH, "4500.0");
    auto* combo = static_cast<CComboBox*>(placed.GetDlgItem(IDC_STATE));
    combo->AddString("Pumping");
    combo->SetCurSel(0);
    placed.CheckRadioButton(IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_B);
    placed.CheckDlgButton(IDC_PUMP, BST_CHECKED);

    using K = DialogItemKind;
    // These items carry no positions or sizes, unlike those of the sample template, so the dialog
    // has to arrange them itself.
    DialogTemplate t;
    t.id = 301;
    t.caption = "Flowing layout";
    t.items = {{1, K::Static, "Well name:"}, {2, K::Edit, "Smith #4"},
               {3, K::Static, "Unit:"}, {4, K::ComboBox, "ft", CBS_DROPDOWN},
               {5, K::CheckBox, "Save as default"},
               {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON}, {IDCANCEL, K::PushButton, "Cancel"}};
    CDialog flowing(t);
    ASSERT_TRUE(flowing.Create());
    for (auto [dlg, name] : {std::pair<CDialog*, const char*>{&placed, "dialog_placed.png"},
                             {&flowing, "dialog_layout.png"}}) {
        QWidget* w = dlg->GetWidget();
        // The size is settled before the picture is taken, and the width check at the end relies
        // on it too.
        w->adjustSize();
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        const std::string path = (std::filesystem::path(testsupport::OutputDir()) / name).string();
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        // Something besides the background was drawn (the texts).
        const QRgb background = image.pixel(1, 1);
        int other = 0;
        // Looking at every second pixel in both directions samples about a quarter of the picture.
        // More than 200 samples must differ from the pixel near the corner, so a blank dialog
        // fails.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                other += image.pixel(x, y) != background;
        EXPECT_GT(other, 200) << name;
    }
    // The template's 220 by 150 are dialog units and need converting before they can be compared
    // with pixels. Equality shows that adjustSize did not shrink or widen the placed dialog.
    EXPECT_EQ(placed.GetWidget()->width(), placed.MapDialogRect({0, 0, 220, 150}).Width());
}

// A small placed dialog of the given items.
DialogTemplate SmallTemplate(int id, std::vector<DialogItem> items)
{
    DialogTemplate t;
    t.id = id;
    t.caption = "Small";
    t.cx = 160;
    t.cy = 60;
    t.items = std::move(items);
    return t;
}

TEST(CDialog, StaticTextsShowTheirLetterMarksAsWindowsDoes)
{
    using K = DialogItemKind;
    // A single ampersand marks the next letter and is not shown, while a pair shows one. In
    // "&&&Co" the first two give "&" and the third marks the C, leaving "&Co". SS_NOPREFIX turns
    // this off, so "R&D file" stays whole.
    CDialog dlg(SmallTemplate(301, {{IDC_DEPTH_LABEL, K::Static, "&Gun Serial No.", 0, 5, 5, 100, 10},
                                    {IDC_INFO, K::Static, "Smith && Sons &&&Co", 0, 5, 20, 100, 10},
                                    {IDC_NOTE, K::Static, "R&D file", SS_NOPREFIX, 5, 35, 100, 10}}));
    ASSERT_TRUE(dlg.Create());
    // Reads the label's own text, which is what the operator sees; GetDlgItemText returns the text
    // with its marks.
    auto shown = [&](int id) { return qobject_cast<QLabel*>(dlg.GetDlgItem(id)->GetWidget())->text().toStdString(); };
    EXPECT_EQ(shown(IDC_DEPTH_LABEL), "Gun Serial No.");
    EXPECT_EQ(shown(IDC_INFO), "Smith & Sons &Co");
    EXPECT_EQ(shown(IDC_NOTE), "R&D file");
    // The program reads back what it set.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DEPTH_LABEL), "&Gun Serial No.");
    dlg.SetDlgItemText(IDC_INFO, "&Pressure");
    EXPECT_EQ(shown(IDC_INFO), "Pressure");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_INFO), "&Pressure");
    // The no-prefix style still applies to text set after creation.
    dlg.SetDlgItemText(IDC_NOTE, "A&B");
    EXPECT_EQ(shown(IDC_NOTE), "A&B");
}

TEST(CDialog, AButtonCaptionBreaksItsLineAtACarriageReturn)
{
    using K = DialogItemKind;
    // A lone carriage return becomes a line break, and a carriage return with a line feed becomes
    // one break, not two.
    CDialog dlg(SmallTemplate(302, {{IDC_RADIO_A, K::RadioButton, "Maximum Load\r( adj. by Friction )", WS_GROUP, 5, 5,
                                     150, 18},
                                    {IDC_PUMP, K::PushButton, "Two\r\nLines", 0, 5, 30, 60, 20}}));
    ASSERT_TRUE(dlg.Create());
    const auto shown = [&](int id) {
        return qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id)->GetWidget())->text().toStdString();
    };
    EXPECT_EQ(shown(IDC_RADIO_A), "Maximum Load\n( adj. by Friction )");
    EXPECT_EQ(shown(IDC_PUMP), "Two\nLines");
}

TEST(CDialog, ADatePickerKeepsDateAndTimeOfDay)
{
    DialogTemplate t;
    t.id = 301;
    t.caption = "Range";
    t.items = {{3292, DialogItemKind::DateTimePicker, "", 0, 10, 10, 80, 14},
               {IDOK, DialogItemKind::PushButton, "OK", BS_DEFPUSHBUTTON, 10, 30, 50, 14}};
    CDialog dlg(t);
    ASSERT_TRUE(dlg.Create());
    auto* picker = dynamic_cast<CDateTimeCtrl*>(dlg.GetDlgItem(3292));
    ASSERT_NE(picker, nullptr);
    CTime now;
    ASSERT_EQ(picker->GetTime(now), GDT_VALID);
    // The clock runs on between creating the picker and this comparison, so a difference of up to
    // five seconds is accepted.
    EXPECT_LE(std::llabs(now.GetTime() - CTime::GetCurrentTime().GetTime()), 5) << "a new picker shows now";
    // The time of day is chosen away from midnight: the picker displays only 02/28/2026, yet
    // 17:45:30 must come back with the date.
    const CTime when(2026, 2, 28, 17, 45, 30);
    ASSERT_TRUE(picker->SetTime(when));
    CTime back;
    ASSERT_EQ(picker->GetTime(back), GDT_VALID);
    EXPECT_EQ(back, when);
    EXPECT_EQ(picker->Picker()->text().toStdString(), "02/28/2026");
    // A control without a window answers with an error value and refuses to set a time.
    CDateTimeCtrl unattached;
    EXPECT_EQ(unattached.GetTime(back), GDT_ERROR);
    EXPECT_FALSE(unattached.SetTime(when));
}
