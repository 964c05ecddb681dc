/*
 * Gives a QTabBar texts and images by number. Each tab's image number is kept in the bar's tab
 * data, apart from the icon drawn from it, so SetImageList can draw the icons again from another
 * list. The list is held as a plain pointer and must outlive its use here.
 */
#include "platform/ui/controls/CTabCtrl.h"

#include "platform/ui/lists/CImageList.h"

#include <QTabBar>

QTabBar* CTabCtrl::TabBar() const
{
    return qobject_cast<QTabBar*>(GetWidget());
}

int CTabCtrl::GetItemCount() const
{
    return TabBar() ? TabBar()->count() : 0;
}

CImageList* CTabCtrl::SetImageList(CImageList* images)
{
    CImageList* previous = m_images;
    m_images = images;
    // The tabs show the images of the new list.
    for (int i = 0; i < GetItemCount(); ++i)
        SetItemImage(i, GetItemImage(i));
    return previous;
}

BOOL CTabCtrl::SetItemText(int index, const std::string& text)
{
    QTabBar* bar = TabBar();
    if (!bar || index < 0 || index >= bar->count())
        return FALSE;
    bar->setTabText(index, QString::fromStdString(text));
    return TRUE;
}

std::string CTabCtrl::GetItemText(int index) const
{
    QTabBar* bar = TabBar();
    return bar ? bar->tabText(index).toStdString() : std::string();
}

BOOL CTabCtrl::SetItemImage(int index, int image)
{
    QTabBar* bar = TabBar();
    if (!bar || index < 0 || index >= bar->count())
        return FALSE;
    // Stored even when there is no list yet; SetImageList reads it back later to find the icon.
    bar->setTabData(index, image);
    const QPixmap pixmap = m_images ? m_images->GetImage(image) : QPixmap();
    bar->setTabIcon(index, pixmap.isNull() ? QIcon() : QIcon(pixmap));
    // The bar has one icon size for all its tabs, taken from the list's first image.
    if (m_images && m_images->GetImageCount() > 0)
        bar->setIconSize(m_images->GetImage(0).size());
    return TRUE;
}

int CTabCtrl::GetItemImage(int index) const
{
    QTabBar* bar = TabBar();
    if (!bar || index < 0 || index >= bar->count())
        return -1;
    const QVariant data = bar->tabData(index);
    // A tab that was never given an image has no data and counts as -1.
    return data.isValid() ? data.toInt() : -1;
}

int CTabCtrl::GetCurSel() const
{
    return TabBar() ? TabBar()->currentIndex() : -1;
}
