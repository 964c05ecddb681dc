#pragma once
// The print loop and its three destinations: a PDF file, a printer chosen in the print dialog,
// and print preview. The code that prints supplies the view's print steps (prepare, begin,
// prepare each page's context, print the page, end). Pages are US Letter with quarter-inch
// margins; the context's origin is the top left of the printable area. While a UiScript is
// active (tests) the print dialog does not open and counts as cancelled; the preview opens
// without its modal loop, draws its pages for the script's preview handler and closes.
// Print Setup's page set-up dialog and the print dialog are answered by the script's printer
// handlers (none queued: cancelled).
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"

#include <QMarginsF>
#include <QPageSize>

#include <string>

class QPagedPaintDevice;
class QPainter;
class QWidget;

class CPrintJob {
public:
    class Client {
    public:
        virtual ~Client() = default;
        // 0 cancels the job before anything is drawn.
        virtual BOOL OnPreparePrinting(CPrintInfo* /*info*/) { return 1; }
        virtual void OnBeginPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}
        virtual void OnPrepareDC(CDC* /*dc*/, CPrintInfo* /*info*/) {}
        virtual void OnPrint(CDC* dc, CPrintInfo* info) = 0;
        virtual void OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}
        // True once the operator has called the job off (asked after every page): the loop
        // stops, and nothing of the job is kept (no file replaced, the printer's job dropped).
        virtual bool IsCalledOff() const { return false; }
    };

    // A job never runs past this many pages, whatever the page code says.
    static constexpr UINT kPageLimit = 10000;

    // The printer and page chosen in Print Setup (or last in the print dialog), kept between
    // jobs: each job to a printer or preview starts from it. The orientation is the job's own.
    struct PrinterSetup {
        std::string printerName;  // empty: the system's default printer
        std::string outputFile;   // the file a "print to file" printer writes, or empty
        QPageSize pageSize{QPageSize::Letter};
        QMarginsF marginsInch{0.25, 0.25, 0.25, 0.25};
    };
    // The page set-up dialog on the set-up, its page turned as the jobs print; OK keeps what
    // was chosen in it. 0 when cancelled.
    static int PageSetup(PrinterSetup& setup, QWidget* parent, bool landscape);

    // Writes the pages to a PDF file, replacing it only when the whole job was written; 1 when
    // written, 0 when cancelled or failed (error says why).
    static int PrintToPdf(Client& client, const std::string& path, bool landscape, std::string* error = nullptr);
    // Asks for a printer with the print dialog (starting from the set-up, which keeps the
    // printer chosen there), then prints; 0 when cancelled.
    static int PrintToPrinter(Client& client, QWidget* parent, bool landscape, PrinterSetup* setup = nullptr);
    // Shows the pages in the print preview window, on the set-up's page; 0 when it was not
    // shown (the job refused).
    static int PrintPreview(Client& client, QWidget* parent, bool landscape, const PrinterSetup* setup = nullptr);

    // The loop itself over an open painter of a paged device; returns the pages printed.
    static int RunPrintLoop(Client& client, CPrintInfo& info, QPagedPaintDevice& device, QPainter& painter);
};
