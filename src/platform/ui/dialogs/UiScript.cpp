/*
 * Answers dialogs from prepared queues and records requests, so that code can run without a user.
 * The constructor makes a script the active one and the destructor brings back the one before it,
 * so nested scripts must end in reverse order. The code that would open a dialog calls the
 * matching Take method, which pops the next answer.
 */
#include "platform/ui/dialogs/UiScript.h"

#include "platform/ui/dialogs/MessageBoxService.h"

namespace {
UiScript* g_active = nullptr;

// The next answer of a queue; an empty queue gives the default (no handler, no file).
template <class T>
T PopFront(std::deque<T>& queue)
{
    if (queue.empty())
        return T{};
    // Moved out first, because pop_front destroys the element.
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}
} // namespace

UiScript::UiScript() : m_outer(g_active)
{
    g_active = this;
}

UiScript::~UiScript()
{
    g_active = m_outer;
}

UiScript* UiScript::Active()
{
    return g_active;
}

std::vector<std::string> UiScript::BoxTexts() const
{
    std::vector<std::string> texts;
    for (const ShownBox& box : m_boxes)
        texts.push_back(box.text);
    return texts;
}

int UiScript::TakeBox(const std::string& text, const std::string& caption, UINT type)
{
    // The default button stands in only when no answer is queued; a queued one is not checked
    // against the box's buttons.
    int answer = DefaultMessageBoxAnswer(type);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_boxes.push_back({text, caption, type, answer});
    // Runs after the box is recorded, so the hook finds it last in the list.
    if (m_boxHook)
        m_boxHook(m_boxes.back());
    return answer;
}

UiScript::DialogHandler UiScript::TakeDialog(int templateId)
{
    m_dialogIds.push_back(templateId);
    return PopFront(m_dialogs);
}

UiScript::SheetHandler UiScript::TakeSheet(const std::string& caption)
{
    m_sheetCaptions.push_back(caption);
    return PopFront(m_sheets);
}

UiScript::PreviewHandler UiScript::TakePreview(int pages)
{
    m_previewPages.push_back(pages);
    return PopFront(m_previews);
}

UiScript::PrinterHandler UiScript::TakePageSetup()
{
    ++m_nPageSetups;
    return PopFront(m_pageSetups);
}

UiScript::PrinterHandler UiScript::TakePrintDialog()
{
    ++m_nPrintDialogs;
    return PopFront(m_printDialogs);
}

std::optional<std::string> UiScript::TakeFile(const std::string& startsAt)
{
    m_fileStarts.push_back(startsAt);
    return PopFront(m_files);
}

std::optional<std::string> UiScript::TakeFolder()
{
    // An empty queue gives no value, which FolderBrowser::Run takes as cancelled.
    return PopFront(m_folders);
}

UINT UiScript::TakeMenu(std::vector<std::pair<UINT, std::string>> items, CPoint at)
{
    // Popped first so the record can hold it; an empty queue gives 0.
    const UINT answer = PopFront(m_menuChoices);
    m_menus.push_back({std::move(items), at, answer});
    return answer;
}
