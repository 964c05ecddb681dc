#pragma once
// A well-file sheet over the fixture's base well file: a management page, then the well-data
// pages the sheet makes for the record's production method. The profile is a fresh one, so
// each test sets the preferences it depends on.
#include "WellFileFixture.h"

#include "app/session/CProfileMgr.h"
#include "app/sheets/CWFBasePropertyPage.h"
#include "app/sheets/CWFBasePropertySheet.h"
#include "platform/sys/files/PathUtil.h"
#include "platform/ui/controls/CTabCtrl.h"
#include "welleditor/pagekit/WellDataPageSet.h"

#include "support/PictureCheck.h"
#include "support/UiTestUtil.h"

#include <QApplication>
#include <QImage>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class TestManagementPage : public CWFBasePropertyPage {
public:
    TestManagementPage() : CWFBasePropertyPage(121, 0) {}
};

class TestWellSheet : public CWFBasePropertySheet {
public:
    TestWellSheet() : CWFBasePropertySheet("Base Well File")
    {
        AddPage(new TestManagementPage);
        AddWellDataPages();
    }
};

class WellSheetFixture : public WellFileFixture {
protected:
    void SetUp() override
    {
        WellFileFixture::SetUp();
        welldatapageset::Register();
        profile = CProfileMgr::CreateProfileMgr(ws + "brindlemark.ini");
        profile->SetWorkSpace(ws);
    }
    void TearDown() override
    {
        sheet.reset();
        CProfileMgr::DeleteProfileMgr();
        WellFileFixture::TearDown();
    }

    void Method(const std::string& method) { Well()->m_strArtLiftType = method; }
    void Build()
    {
        sheet = std::make_unique<TestWellSheet>();
        ASSERT_TRUE(sheet->Create(nullptr));
        uitest::ShowActive(sheet->GetWidget());
    }
    // The class names of the sheet's pages, in tab order.
    std::vector<std::string> Classes() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < sheet->GetRecordedCount(); ++i) {
            const CBase_Page* page = sheet->GetRecordedPage(i);
            std::string name = typeid(*page).name();
            // The bare class name out of the mangled one ("12CGeneralPage").
            while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.front())))
                name.erase(0, 1);
            names.push_back(name);
        }
        return names;
    }
    std::vector<int> Images() const
    {
        std::vector<int> images;
        for (int i = 0; i < sheet->GetTabControl()->GetItemCount(); ++i)
            images.push_back(sheet->GetTabControl()->GetItemImage(i));
        return images;
    }
    template <class Page>
    Page* Show()
    {
        for (int i = 0; i < sheet->GetRecordedCount(); ++i)
            if (auto* page = dynamic_cast<Page*>(sheet->GetRecordedPage(i))) {
                sheet->SetActivePage(i);
                QApplication::processEvents();
                return page;
            }
        ADD_FAILURE() << "no such page";
        return nullptr;
    }
    // The page in front, grabbed, into test-output/<folder>/<name>.png.
    QImage Picture(CWnd& page, const std::string& folder, const std::string& name)
    {
        QApplication::processEvents();
        const QImage image = page.GetWidget()->grab().toImage();
        const std::string dir = path::Join(testsupport::OutputDir(), folder);
        files::CreateFolder(dir);
        EXPECT_TRUE(image.save(QString::fromStdString(path::Join(dir, name + ".png"))));
        EXPECT_THAT(uitest::PictureFaults(page.GetWidget(), image), testing::IsEmpty()) << name;
        return image;
    }

    CProfileMgr* profile = nullptr;
    std::unique_ptr<TestWellSheet> sheet;
};
