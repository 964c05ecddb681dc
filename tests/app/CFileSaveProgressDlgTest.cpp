/*
 * Runs the modal progress dialog under a UI script and checks how it ends. Each test queues a
 * callback before DoModal, because the callback acts on the dialog while that call is still
 * running. The results are held in locals outside the callback and checked after DoModal returns.
 * One test lets a short display time run out; the other sets a long one and cancels by hand.
 */
#include "app/dialogs/CFileSaveProgressDlg.h"

#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"

#include "AppTestUtil.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(FileSaveProgressDlg, PlaysOverThePlaceholderAndClosesItselfAfterTheDisplayTime)
{
    CFileSaveProgressDlg dlg;
    dlg.m_displayMs = 150;
    bool playing = false;
    bool overPlaceholder = false;
    qint64 closedAfter = -1;
    std::string text;
    UiScript script;
    script.QueueDialog([&](CDialog& d) {
        CWnd* animation = d.GetDlgItem(CFileSaveProgressDlg::IDC_ANIMATION);
        CWnd* placeholder = d.GetDlgItem(CFileSaveProgressDlg::IDC_PLACEHOLDER);
        ASSERT_NE(animation, nullptr);
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(animation, &dlg.Animation());
        playing = dlg.Animation().IsPlaying();
        overPlaceholder = animation->GetWidget()->geometry() == placeholder->GetWidget()->geometry() &&
            placeholder->GetWidget()->geometry().isValid();
        for (QLabel* label : d.GetWidget()->findChildren<QLabel*>())
            text += label->text().toStdString();
        d.GetWidget()->show();
        QElapsedTimer clock;
        clock.start();
        apptest::WaitFor([&] { return dlg.Animation().CurrentFrame() > 2; });
        d.GetWidget()->grab().toImage().save(
            QString::fromStdString(testsupport::OutputDir() + "/file_save_progress.png"));
        // If the wait gives up first, closedAfter stays -1 and the lower bound below fails as
        // well.
        if (apptest::WaitFor([&] { return d.HasEnded(); }))
            closedAfter = clock.elapsed();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Dialogs(), (std::vector<int>{266}));
    EXPECT_EQ(dlg.Template().caption, "Saving file(s)...");
    EXPECT_EQ(text, "Saving data file(s)...");
    EXPECT_TRUE(playing);
    EXPECT_TRUE(overPlaceholder);
    // The clock starts inside the callback, when part of the 150 ms may already have passed, so
    // the bound is a looser 100.
    EXPECT_GE(closedAfter, 100) << "closed by its timer, not at once";
    EXPECT_FALSE(dlg.Animation().IsPlaying()) << "the timer stops the animation";
}

TEST(FileSaveProgressDlg, EscapeClosesItEarlyAndOtherTimersAreLeftAlone)
{
    CFileSaveProgressDlg dlg;
    // A minute is long enough that the dialog's own timer cannot be what ends this run.
    dlg.m_displayMs = 60000;
    UiScript script;
    bool endedByOtherTimer = true;
    script.QueueDialog([&](CDialog& d) {
        d.SendMessage(WM_TIMER, 7, 0);
        endedByOtherTimer = d.HasEnded();
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(endedByOtherTimer);
    EXPECT_FALSE(dlg.Animation().IsPlaying());
}

} // namespace
