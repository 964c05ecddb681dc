#pragma once
// Reading and driving a dialog's controls offscreen, as the well-editor tests do: typed text
// committed with Enter, buttons pressed by command, the window grabbed to a PNG.
#include "framework/CExEdit.h"
#include "platform/sys/FileUtil.h"
#include "platform/sys/PathUtil.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/UiScript.h"

#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <QApplication>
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
}

}  // namespace dialogdriver
