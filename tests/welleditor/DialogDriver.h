#pragma once
// Reading and driving a dialog's controls offscreen, as the well-editor tests do: typed text
// committed with Enter, buttons pressed by command, the window grabbed to a PNG.
#include "framework/controls/CControlManager.h"
#include "framework/controls/CExEdit.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/dialogs/UiScript.h"

#include "support/PictureCheck.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <string>

namespace dialogdriver {

inline QLineEdit* Line(CDialog& d, int id)
{
    auto* e = dynamic_cast<CEdit*>(d.GetDlgItem(id));
    return e ? e->Edit() : nullptr;
}
inline bool ReadOnly(CDialog& d, int id) { return Line(d, id)->isReadOnly(); }
inline std::string Text(CDialog& d, int id) { return d.GetDlgItemText(id); }
inline bool Shown(CDialog& d, int id) { return !d.GetDlgItem(id)->GetWidget()->isHidden(); }
inline bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
inline void Press(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Types the text into the bound edit and presses Enter there.
inline void Type(CDialog& d, int id, const std::string& text)
{
    auto* edit = dynamic_cast<CExEdit*>(d.GetDlgItem(id));
    ASSERT_TRUE(edit) << id;
    edit->Edit()->setText(QString::fromStdString(text));
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    edit->PreTranslateMessage(&msg);
}

// Types the text into a bound edit that commits when the focus leaves it, and leaves it.
inline void TypeAndLeave(CDialog& d, int id, const std::string& text)
{
    auto* edit = dynamic_cast<CExEdit*>(d.GetDlgItem(id));
    ASSERT_TRUE(edit) << id;
    edit->Edit()->setText(QString::fromStdString(text));
    edit->SendMessage(WM_KILLFOCUS);
    // A window not shown commits nothing on leaving: commit as leaving a shown one does.
    edit->SendMessage(WM_DO_COMMIT, MAKEWPARAM(1, 1));
}

// Clicks a radio button or check box as the operator does.
inline void Click(CDialog& d, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(d.GetDlgItem(id)->GetWidget());
    ASSERT_TRUE(button) << id;
    button->click();
    QApplication::processEvents();
}

// Picks the unit of that display name from a unit control's popup.
inline void ChooseUnit(UiScript& script, CWnd* unitControl, const std::string& name)
{
    const size_t before = script.Menus().size();
    script.QueueMenuChoice(0);
    unitControl->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ASSERT_EQ(script.Menus().size(), before + 1);
    UINT command = 0;
    for (const auto& item : script.Menus().back().items)
        if (item.second == name)
            command = item.first;
    ASSERT_NE(command, 0u) << name;
    script.QueueMenuChoice(command);
    unitControl->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
}

// Chooses the combo item of that text as the operator does (the selection-change command).
inline void Pick(CDialog& d, int id, const std::string& text)
{
    auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
    ASSERT_TRUE(combo) << id;
    const int index = combo->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text;
    combo->Combo()->setCurrentIndex(index);
    emit combo->Combo()->activated(index);
}

// The shown item of a drop-down list; empty without a selection.
inline std::string Chosen(CDialog& d, int id)
{
    auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
    const int sel = combo ? combo->GetCurSel() : -1;
    return sel >= 0 ? combo->GetLBText(sel) : std::string();
}

inline int ItemCount(CDialog& d, int id)
{
    auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id));
    return combo ? combo->GetCount() : -1;
}

// Types and presses Enter in an edit that passes Enter on: the dialog's default button (OK)
// takes it after the edit has committed.
inline void TypeAndEnter(CDialog& d, int id, const std::string& text)
{
    auto* edit = dynamic_cast<CExEdit*>(d.GetDlgItem(id));
    ASSERT_TRUE(edit) << id;
    edit->Edit()->setText(QString::fromStdString(text));
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    if (!edit->PreTranslateMessage(&msg) && msg.wParam == VK_RETURN)
        Press(d, IDOK);
}

inline std::string LastBox(const UiScript& s) { return s.BoxTexts().empty() ? std::string() : s.BoxTexts().back(); }
inline std::string FirstBox(const UiScript& s) { return s.BoxTexts().empty() ? std::string() : s.BoxTexts().front(); }

// The dialog as shown, into test-output/<folder>/<name>.png.
inline void SavePicture(CDialog& d, const std::string& folderName, const std::string& name)
{
    d.GetWidget()->show();
    QApplication::processEvents();
    const QImage image = d.GetWidget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 150);
    const std::string folder = path::Join(testsupport::OutputDir(), folderName);
    files::CreateFolder(folder);
    EXPECT_TRUE(image.save(QString::fromStdString(path::Join(folder, name + ".png"))));
    EXPECT_THAT(uitest::PictureFaults(d.GetWidget(), image), testing::IsEmpty()) << name;
}

}  // namespace dialogdriver
