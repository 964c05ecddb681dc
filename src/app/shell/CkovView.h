#pragma once
// The client area of the main window. It hosts exactly one sheet at a time, the sheet of the
// current mode, step and module, built on message 1124: a step number goes to that step (a
// step already shown is not rebuilt), a negative value rebuilds the current step, 999
// destroys the sheet.
#include "framework/AppMessages.h"
#include "app/shell/FrameServices.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/ui/windows/CWnd.h"

#include <memory>
#include <string>

class CBasePropertySheet;
class CMainFrame;
class CTestAnalysis;

class CkovView : public CWnd, public CPrintJob::Client {
public:
    static constexpr UINT kStepMessage = appmsg::kViewStep;
    static constexpr LPARAM kDestroySheet = 999;
    static constexpr int kWizardFinish = 12325;
    static constexpr const char* kHandOverBatchText = "The current session will be closed in order to enter batch printing.";

    // Where a print job's pages go.
    enum class PrintRoute { Batch, WellData, Analysis };

    CkovView(const FrameServices& services, CMainFrame* frame);
    // The main frame the view belongs to (none in tests without one).
    CMainFrame* GetFrame() const { return m_frame; }
    ~CkovView() override;

    // Makes the view's window inside the parent's widget.
    BOOL Create(QWidget* parent);
    // Builds the sheet of the current step.
    void OnInitialUpdate();

    LRESULT OnStepMessage(LPARAM lParam);
    // 1 when the step changed and the sheet was rebuilt, else 0.
    int SetStep(int step);
    // 1 when a sheet was built and shown.
    int BuildSheet();
    void DestroySheet();
    CBasePropertySheet* GetSheet() const { return m_pSheet.get(); }
    int IsBatchPrinting() const { return m_bBatchPrinting; }

    // The sheet class for the mode, step and module; empty when the pair has no sheet.
    std::string SheetClassFor(int mode, int step, const std::string& module) const;
    // The sheet gets the focus the first time the view is activated.
    void OnActivateView(bool activate);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Print and Print Preview: their enabling rule and the commands.
    bool IsPrintEnabled() const;
    void OnFilePrint();
    void OnFilePrintPreview();
    // Print Setup: the printer and page chosen are kept for the jobs that follow.
    void OnFilePrintSetup();
    const CPrintJob::PrinterSetup& GetPrinterSetup() const { return m_printerSetup; }
    // Batch Print: hands the session over, runs the batch wizard and prints its reports.
    void OnBatchPrint();
    // The route the print operations take now.
    PrintRoute CurrentPrintRoute() const;
    // Print writes this PDF file instead of asking for a printer (empty: the printer).
    void SetPrintFile(std::string pdfPath) { m_printFile = std::move(pdfPath); }
    // Pages the last print job printed.
    int GetLastPagesPrinted() const { return m_nLastPages; }

    // The print job's steps.
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

private:
    // Runs one print job (preview or print); false when nothing was printed.
    bool RunPrintJob(bool preview);
    // The one-page sheet that stands for a sheet class no layer has made yet.
    std::unique_ptr<CBasePropertySheet> MakePlaceholderSheet(const std::string& sheetClass, int mode, int step);

    int m_bFirstActivation = 1;
    int m_bBatchPrinting = 0;
    std::unique_ptr<CBasePropertySheet> m_pSheet;
    const FrameServices& m_services;
    std::string m_printFile;
    CPrintJob::PrinterSetup m_printerSetup;
    PrintRoute m_printRoute = PrintRoute::WellData;
    CTestAnalysis* m_pPrintAnalysis = nullptr; // the job's analysis, taken when it is prepared
    int m_nLastPages = 0;
    CMainFrame* m_frame;
};
