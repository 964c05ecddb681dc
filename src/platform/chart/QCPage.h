#pragma once
// The page of the charting kit: holds the graph windows drawn on it. When its window is made
// the kit asks the page to create its graphs (CreateGraph), which a program overrides.
#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

class QCGraphWnd;
class QPainter;

class QCPage {
public:
    QCPage();
    virtual ~QCPage();
    QCPage(const QCPage&) = delete;
    QCPage& operator=(const QCPage&) = delete;

    // Creates the page's graph windows; the base page has none.
    virtual void CreateGraph() {}

    // A non-zero kit handle while the page is in use; ReleaseHandle gives it back.
    int32_t GetHandle() const { return m_handle; }
    void ReleaseHandle() { m_handle = 0; }

    // The page takes the graph window (made by QCGraphWnd::Create).
    void AddGraph(std::unique_ptr<QCGraphWnd> graph);
    const std::vector<std::unique_ptr<QCGraphWnd>>& GetGraphs() const { return m_graphs; }
    QCGraphWnd* GetGraph(size_t index = 0) const;

    void SetPageColors(int background, int border);
    // Draws the page and every graph on it into the rectangle.
    void RenderPage(QPainter& painter, const QRectF& area) const;

protected:
    // Destroys the graphs first, while the derived page still exists.
    void DestroyGraphs();

private:
    int32_t m_handle;
    int m_background = 15;
    int m_border = 8;
    std::vector<std::unique_ptr<QCGraphWnd>> m_graphs;
};
