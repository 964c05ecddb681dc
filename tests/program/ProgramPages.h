#pragma once
// The sheet the running program's view shows, one of its pages brought to the front by a click
// on its tab, and a picture of the main window under test-output/program/.
#include "ProgramDriver.h"

#include "app/sheets/CBasePropertySheet.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CkovView.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace programtest {

inline CBasePropertySheet* Sheet(ProgramDriver& program)
{
    return program.Frame()->GetView()->GetSheet();
}

// The sheet's page of the class, brought to the front by a click on its tab.
template <class Page>
Page* ShowPage(ProgramDriver& program)
{
    CBasePropertySheet* sheet = Sheet(program);
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i) {
        if (auto* page = dynamic_cast<Page*>(sheet->GetPage(i))) {
            if (sheet->GetActivePage() != page)
                EXPECT_TRUE(ProgramDriver::ClickTab(sheet->GetWidget(), page->GetCaption())) << page->GetCaption();
            return page;
        }
    }
    return nullptr;
}

inline void Picture(ProgramDriver& program, const std::string& name)
{
    QApplication::processEvents();
    EXPECT_TRUE(program.Window()->grab().toImage().save(QString::fromStdString(OutputFolder() + "/" + name)));
}

} // namespace programtest
