#include "platform/ui/UiScript.h"

#include "platform/ui/MessageBoxService.h"

namespace {
UiScript* g_active = nullptr;
}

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
    int answer = DefaultMessageBoxAnswer(type);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_boxes.push_back({text, caption, type, answer});
    if (m_boxHook)
        m_boxHook(m_boxes.back());
    return answer;
}

UiScript::DialogHandler UiScript::TakeDialog(int templateId)
{
    m_dialogIds.push_back(templateId);
    if (m_dialogs.empty())
        return {};
    DialogHandler handler = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    return handler;
}

UiScript::SheetHandler UiScript::TakeSheet(const std::string& caption)
{
    m_sheetCaptions.push_back(caption);
    if (m_sheets.empty())
        return {};
    SheetHandler handler = std::move(m_sheets.front());
    m_sheets.pop_front();
    return handler;
}

std::optional<std::string> UiScript::TakeFile()
{
    if (m_files.empty())
        return std::nullopt;
    std::optional<std::string> file = std::move(m_files.front());
    m_files.pop_front();
    return file;
}

std::optional<std::string> UiScript::TakeFolder()
{
    if (m_folders.empty())
        return std::nullopt;
    std::optional<std::string> folder = std::move(m_folders.front());
    m_folders.pop_front();
    return folder;
}

UINT UiScript::TakeMenu(std::vector<std::pair<UINT, std::string>> items, CPoint at)
{
    UINT answer = 0;
    if (!m_menuChoices.empty()) {
        answer = m_menuChoices.front();
        m_menuChoices.pop_front();
    }
    m_menus.push_back({std::move(items), at, answer});
    return answer;
}
