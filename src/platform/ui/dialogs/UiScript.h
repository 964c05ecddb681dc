#pragma once
// The test side of every modal interaction: while an object of this class exists, message
// boxes, modal dialogs, folder choosers and popup menus do not open. Each is recorded and
// answered from the script's queues; with an empty queue it takes its default (the default
// button, Cancel, no folder, no command). A print preview does open, without a modal loop: it
// draws its pages, the script's preview handler looks at them, and it closes. One script is active at a time, on the
// user-interface thread.
#include "platform/ui/windows/WinDefs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDialog;
class CPropertySheet;
class QImage;
class QPrinter;

class UiScript {
public:
    struct ShownBox {
        std::string text;
        std::string caption;
        UINT type = 0;
        int answer = 0;
    };
    struct ShownMenu {
        std::vector<std::pair<UINT, std::string>> items; // command id and text
        CPoint at;
        UINT answer = 0;
    };
    // Runs inside DoModal after OnInitDialog, instead of the modal loop. It sets items and
    // presses buttons (SendMessage of WM_COMMAND) or calls EndDialog; a dialog still open
    // when it returns ends with IDCANCEL.
    using DialogHandler = std::function<void(CDialog&)>;
    // The same for a modal property sheet or wizard, after its first page is active.
    using SheetHandler = std::function<void(CPropertySheet&)>;
    // A print preview while it is up.
    class ShownPreview {
    public:
        virtual ~ShownPreview() = default;
        // The pages the preview drew.
        virtual int PageCount() const = 0;
        // The preview window showing page `page` (from 1) whole, as the operator sees it.
        virtual QImage PageImage(int page) = 0;
    };
    // Runs while the preview is up, its pages drawn; the preview closes when it returns.
    using PreviewHandler = std::function<void(ShownPreview&)>;
    // Answers a page set-up or print dialog: sees the printer as the dialog would show it,
    // may change it as the operator would there, and returns true for OK.
    using PrinterHandler = std::function<bool(QPrinter&)>;
    struct ShownHelp {
        std::string file;
        UINT command = 0;
        DWORD_PTR data = 0;
    };

    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    static UiScript* Active();

    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    // Runs while each box is up, after it is recorded and before its answer returns: what
    // happens elsewhere while the operator reads the question.
    void SetBoxHook(std::function<void(const ShownBox&)> hook) { m_boxHook = std::move(hook); }
    const std::vector<ShownBox>& Boxes() const { return m_boxes; }
    std::vector<std::string> BoxTexts() const;

    // The types of the beeps sounded, in order.
    const std::vector<UINT>& Beeps() const { return m_beeps; }
    // The tones sounded through Beep, in order.
    struct Tone {
        DWORD frequencyHz = 0;
        DWORD durationMs = 0;
        bool operator==(const Tone&) const = default;
    };
    const std::vector<Tone>& Tones() const { return m_tones; }

    void QueueDialog(DialogHandler handler) { m_dialogs.push_back(std::move(handler)); }
    // Template ids of the dialogs opened modally, in order.
    const std::vector<int>& Dialogs() const { return m_dialogIds; }

    void QueueSheet(SheetHandler handler) { m_sheets.push_back(std::move(handler)); }
    // Captions of the sheets opened modally, in order.
    const std::vector<std::string>& Sheets() const { return m_sheetCaptions; }

    void QueuePreview(PreviewHandler handler) { m_previews.push_back(std::move(handler)); }
    // The page counts of the print previews shown, in order.
    const std::vector<int>& Previews() const { return m_previewPages; }

    // The page set-up dialog (Print Setup) and the print dialog; with none queued each is
    // cancelled.
    void QueuePageSetup(PrinterHandler handler) { m_pageSetups.push_back(std::move(handler)); }
    void QueuePrintDialog(PrinterHandler handler) { m_printDialogs.push_back(std::move(handler)); }
    // How many of each were shown.
    int PageSetupsShown() const { return m_nPageSetups; }
    int PrintDialogsShown() const { return m_nPrintDialogs; }

    // Help requests, in order; none opens a browser.
    const std::vector<ShownHelp>& Helps() const { return m_helps; }

    // Addresses and settings panels handed to the desktop, in order; none opens.
    const std::vector<std::string>& Opened() const { return m_opened; }
    // From now on the desktop takes (the default) or refuses what is handed to it; either
    // way the request is recorded.
    void RefuseOpens(bool refuse) { m_refuseOpens = refuse; }
    [[nodiscard]] bool TakeOpen(const std::string& target)
    {
        m_opened.push_back(target);
        return !m_refuseOpens;
    }

    // The folder the next folder chooser picks; nullopt cancels it.
    void QueueFolder(std::optional<std::string> folder) { m_folders.push_back(std::move(folder)); }

    // The file the next file chooser picks; nullopt cancels it.
    void QueueFile(std::optional<std::string> file) { m_files.push_back(std::move(file)); }
    // Where each file chooser shown would have opened (its folder joined with the proposed
    // name), in order.
    const std::vector<std::string>& FileChooserStarts() const { return m_fileStarts; }

    // The command the next popup menu returns; 0 dismisses it.
    void QueueMenuChoice(UINT command) { m_menuChoices.push_back(command); }
    const std::vector<ShownMenu>& Menus() const { return m_menus; }

    // Used by the services.
    int TakeBox(const std::string& text, const std::string& caption, UINT type);
    void TakeBeep(UINT type) { m_beeps.push_back(type); }
    void TakeTone(DWORD frequencyHz, DWORD durationMs) { m_tones.push_back({frequencyHz, durationMs}); }
    DialogHandler TakeDialog(int templateId);
    SheetHandler TakeSheet(const std::string& caption);
    PreviewHandler TakePreview(int pages);
    PrinterHandler TakePageSetup();
    PrinterHandler TakePrintDialog();
    void TakeHelp(const std::string& file, UINT command, DWORD_PTR data) { m_helps.push_back({file, command, data}); }
    std::optional<std::string> TakeFolder();
    std::optional<std::string> TakeFile(const std::string& startsAt = {});
    UINT TakeMenu(std::vector<std::pair<UINT, std::string>> items, CPoint at);

private:
    UiScript* m_outer = nullptr;
    std::deque<int> m_answers;
    std::function<void(const ShownBox&)> m_boxHook;
    std::vector<ShownBox> m_boxes;
    std::vector<UINT> m_beeps;
    std::vector<Tone> m_tones;
    std::deque<DialogHandler> m_dialogs;
    std::vector<int> m_dialogIds;
    std::deque<SheetHandler> m_sheets;
    std::vector<std::string> m_sheetCaptions;
    std::deque<PreviewHandler> m_previews;
    std::vector<int> m_previewPages;
    std::deque<PrinterHandler> m_pageSetups;
    std::deque<PrinterHandler> m_printDialogs;
    int m_nPageSetups = 0;
    int m_nPrintDialogs = 0;
    std::vector<ShownHelp> m_helps;
    std::deque<std::optional<std::string>> m_folders;
    std::deque<std::optional<std::string>> m_files;
    std::deque<UINT> m_menuChoices;
    std::vector<ShownMenu> m_menus;
    std::vector<std::string> m_opened;
    bool m_refuseOpens = false;
    std::vector<std::string> m_fileStarts;
};
