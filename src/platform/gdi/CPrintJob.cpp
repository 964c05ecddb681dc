#include "platform/gdi/CPrintJob.h"

#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {

constexpr double kMarginInch = 0.25;

QPageLayout LetterLayout(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::Letter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kMarginInch, kMarginInch, kMarginInch, kMarginInch), QPageLayout::Inch);
}

// The printer as the set-up describes it, the page turned as the job asks.
void ApplySetup(const CPrintJob::PrinterSetup& setup, QPrinter& printer, bool landscape)
{
    if (!setup.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(setup.outputFile));
    } else if (!setup.printerName.empty()) {
        printer.setPrinterName(QString::fromStdString(setup.printerName));
    }
    printer.setPageLayout(QPageLayout(setup.pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      setup.marginsInch, QPageLayout::Inch));
}

// What a dialog left on the printer, kept for the next job.
void KeepSetup(const QPrinter& printer, CPrintJob::PrinterSetup& setup)
{
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    setup.outputFile = toFile ? printer.outputFileName().toStdString() : std::string();
    setup.printerName = toFile ? std::string() : printer.printerName().toStdString();
    const QPageLayout layout = printer.pageLayout();
    setup.pageSize = layout.pageSize();
    setup.marginsInch = layout.margins(QPageLayout::Inch);
}

// A printer dialog on the printer run modally, or answered by the script's handler (none:
// cancelled); true for OK.
template <class Dialog>
bool RunPrinterDialog(QPrinter& printer, QWidget* parent, UiScript::PrinterHandler (UiScript::*take)())
{
    if (UiScript* script = UiScript::Active()) {
        const UiScript::PrinterHandler handler = (script->*take)();
        return handler && handler(printer);
    }
    Dialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Runs a whole job on a device that is ready to paint on.
int RunJob(CPrintJob::Client& client, CPrintInfo& info, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const int pages = CPrintJob::RunPrintLoop(client, info, device, painter);
    if (client.IsCalledOff())
        if (auto* printer = dynamic_cast<QPrinter*>(&device))
            (void)printer->abort();  // the pages drawn never reach the printer
    painter.end();
    return client.IsCalledOff() ? 0 : pages;
}

// A scripted preview's window as its handler sees it: one page at a time, fitted whole.
class ScriptedPreview : public UiScript::ShownPreview {
public:
    explicit ScriptedPreview(QPrintPreviewWidget* pages) : m_pages(pages) {}
    int PageCount() const override { return m_pages ? m_pages->pageCount() : 0; }
    QImage PageImage(int page) override
    {
        if (!m_pages || page < 1 || page > m_pages->pageCount())
            return {};
        m_pages->setViewMode(QPrintPreviewWidget::SinglePageView);
        m_pages->setCurrentPage(page);
        m_pages->fitInView();
        return m_pages->grab().toImage();
    }

private:
    QPrintPreviewWidget* m_pages;
};

} // namespace

int CPrintJob::RunPrintLoop(Client& client, CPrintInfo& info, QPagedPaintDevice& device, QPainter& painter)
{
    CDC dc(&painter, device.logicalDpiX(), device.logicalDpiY());
    dc.SetPrinting(1);
    client.OnBeginPrinting(&dc, &info);
    int printed = 0;
    const UINT last = std::min(info.GetMaxPage(), info.GetMinPage() + kPageLimit - 1);
    for (UINT page = info.GetMinPage(); page <= last; ++page) {
        info.m_nCurPage = page;
        // A job of unknown length prints one page unless the page code asks for more.
        info.m_bContinuePrinting = info.GetMaxPage() != CPrintInfo::kUnknownMaxPage || page == info.GetMinPage();
        const int saved = dc.SaveDC();
        client.OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting) {
            dc.RestoreDC(saved);
            break;
        }
        if (printed > 0)
            device.newPage();
        info.m_rectDraw = dc.DPtoLP(QRectF(0, 0, device.width(), device.height()));
        client.OnPrint(&dc, &info);
        dc.RestoreDC(saved);
        ++printed;
        if (client.IsCalledOff())
            break;
    }
    client.OnEndPrinting(&dc, &info);
    return printed;
}

int CPrintJob::PrintToPdf(Client& client, const std::string& path, bool landscape, std::string* error)
{
    CPrintInfo info;
    if (!client.OnPreparePrinting(&info))
        return 0;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(LetterLayout(landscape));
        writer.setCreator(QStringLiteral("Brindlemark"));
        pages = RunJob(client, info, writer);
    }
    buffer.close();
    if (pages == 0) {
        if (error)
            *error = client.IsCalledOff() ? "The printing was cancelled." : "Nothing was printed.";
        return 0;
    }
    if (!files::WriteFileAtomic(path, std::string_view(buffer.data().constData(), buffer.data().size()))) {
        if (error)
            *error = "Cannot write " + path + ".";
        return 0;
    }
    return 1;
}

int CPrintJob::PageSetup(PrinterSetup& setup, QWidget* parent, bool landscape)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplySetup(setup, printer, landscape);
    if (!RunPrinterDialog<QPageSetupDialog>(printer, parent, &UiScript::TakePageSetup))
        return 0;
    KeepSetup(printer, setup);
    return 1;
}

int CPrintJob::PrintToPrinter(Client& client, QWidget* parent, bool landscape, PrinterSetup* setup)
{
    CPrintInfo info;
    if (!client.OnPreparePrinting(&info))
        return 0;
    QPrinter printer(QPrinter::HighResolution);
    if (setup)
        ApplySetup(*setup, printer, landscape);
    else
        printer.setPageLayout(LetterLayout(landscape));
    if (info.GetMaxPage() != CPrintInfo::kUnknownMaxPage)
        printer.setFromTo(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
    if (!RunPrinterDialog<QPrintDialog>(printer, parent, &UiScript::TakePrintDialog))
        return 0;
    if (setup)
        KeepSetup(printer, *setup);
    // The printout is drawn for the job's orientation, whatever the dialog showed.
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        info.SetMinPage(static_cast<UINT>(printer.fromPage()));
        info.SetMaxPage(static_cast<UINT>(printer.toPage()));
    }
    return RunJob(client, info, printer) > 0 ? 1 : 0;
}

int CPrintJob::PrintPreview(Client& client, QWidget* parent, bool landscape, const PrinterSetup* setup)
{
    CPrintInfo probe;
    if (!client.OnPreparePrinting(&probe))
        return 0;
    QPrinter printer(QPrinter::HighResolution);
    if (setup)
        ApplySetup(*setup, printer, landscape);
    else
        printer.setPageLayout(LetterLayout(landscape));
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&client, &probe](QPrinter* target) {
        CPrintInfo info;
        info.SetMinPage(probe.GetMinPage());
        info.SetMaxPage(probe.GetMaxPage());
        info.m_bPreview = 1;
        RunJob(client, info, *target);
    });
    UiScript* script = UiScript::Active();
    if (!script) {
        preview.exec();
        return 1;
    }
    // Scripted: shown without its modal loop (showing it draws the pages), looked at, closed.
    preview.resize(1100, 900);
    preview.show();
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    ScriptedPreview seen(pages);
    if (UiScript::PreviewHandler handler = script->TakePreview(seen.PageCount()))
        handler(seen);
    preview.done(QDialog::Rejected);
    return 1;
}
