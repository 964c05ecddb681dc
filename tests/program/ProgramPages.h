#pragma once
// The sheet the running program's view shows, one of its pages brought to the front by a click
// on its tab, acquire mode, and a picture of the main window under test-output/program/.
#include "ProgramDriver.h"

#include "app/session/CMode_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/sheets/CBasePropertySheet.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace programtest {

inline CBasePropertySheet* Sheet(CMainFrame* frame)
{
    return frame->GetView()->GetSheet();
}
inline CBasePropertySheet* Sheet(ProgramDriver& program)
{
    return Sheet(program.Frame());
}

// The sheet's page of the class, brought to the front by a click on its tab.
template <class Page>
Page* ShowPage(CMainFrame* frame)
{
    CBasePropertySheet* sheet = Sheet(frame);
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i) {
        if (auto* page = dynamic_cast<Page*>(sheet->GetPage(i))) {
            if (sheet->GetActivePage() != page) {
                EXPECT_TRUE(ProgramDriver::ClickTab(sheet->GetWidget(), page->GetCaption())) << page->GetCaption();
            }
            return page;
        }
    }
    return nullptr;
}
template <class Page>
Page* ShowPage(ProgramDriver& program)
{
    return ShowPage<Page>(program.Frame());
}

// Acquire mode from its button on the mode bar (a start on an empty home may open in recall
// mode); false when the program did not change to it.
[[nodiscard]] inline bool AcquireMode(ProgramDriver& program)
{
    CMode_Mgr* modes = CSession_Mgr::GetSession_Mgr()->GetMode_Mgr();
    if (modes->GetMode() != CMode_Mgr::kAcquireMode)
        ProgramDriver::Click(ProgramDriver::Item(*program.Frame(), CMainFrame::IDC_ACQUIRE_MODE));
    return modes->GetMode() == CMode_Mgr::kAcquireMode;
}

inline void Picture(ProgramDriver& program, const std::string& name)
{
    QApplication::processEvents();
    EXPECT_TRUE(program.Window()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/" + name)));
}

} // namespace programtest
