#pragma once
// What the sheet tests ask of a property sheet's pages: the tabs' captions in order, and the
// first page of a class brought to the front.
#include "platform/ui/dialogs/CPropertyPage.h"
#include "platform/ui/dialogs/CPropertySheet.h"

#include <QApplication>

#include <string>
#include <vector>

namespace uitest {

inline std::vector<std::string> TabCaptions(const CPropertySheet& sheet)
{
    std::vector<std::string> captions;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        captions.push_back(sheet.GetPage(i)->GetCaption());
    return captions;
}

// The sheet's first page of the class, made the active one with its events delivered; null
// when the sheet has none.
template <class Page>
Page* ShowPage(CPropertySheet& sheet)
{
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (auto* page = dynamic_cast<Page*>(sheet.GetPage(i))) {
            sheet.SetActivePage(i);
            QApplication::processEvents();
            return page;
        }
    return nullptr;
}

} // namespace uitest
