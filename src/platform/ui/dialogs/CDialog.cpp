/*
 * Builds a dialog's Qt widgets from its template and runs it modally, modelessly or as a child
 * page. Build makes the window and its font, and BuildItems then creates one widget and one
 * attached CWnd object per template item, placed by coordinates or by a layout. Qt's parent-child
 * tree holds the widgets while m_items holds the objects, so the objects are cleared before the
 * window is destroyed. Button commands reach OnCommand, which leads through OnOK or OnCancel to
 * EndDialog. That records the outcome in m_result and m_ended, which DoModal reads after the loop.
 */
#include "platform/ui/dialogs/CDialog.h"

#include "platform/ui/controls/CButton.h"
#include "platform/ui/lists/CComboBox.h"
#include "platform/ui/controls/CDateTimeCtrl.h"
#include "platform/ui/controls/CEdit.h"
#include "platform/ui/lists/CListBox.h"
#include "platform/ui/lists/CListCtrl.h"
#include "platform/ui/controls/CStatic.h"
#include "platform/ui/lists/CTreeCtrl.h"
#include "platform/ui/dialogs/UiScript.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The font's dialog base units: average character width and height in pixels.
QSize BaseUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    // The string has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it. A width of 338 gives 13, then 14 / 2 = 7 pixels.
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, fm.height()};
}

// The kinds that take the static text before them as their label when the dialog is laid out as a
// form.
bool IsField(DialogItemKind kind)
{
    return kind == DialogItemKind::Edit || kind == DialogItemKind::ComboBox ||
           kind == DialogItemKind::ListBox || kind == DialogItemKind::ListView ||
           kind == DialogItemKind::TreeView || kind == DialogItemKind::DateTimePicker;
}

} // namespace

CDialog::CDialog(DialogTemplate dialogTemplate, CWnd* parent)
    : m_template(std::move(dialogTemplate)), m_parent(parent)
{
}

CDialog::~CDialog()
{
    // The item objects go first, while their widgets still exist.
    m_items.clear();
}

// Four horizontal units make one average character width and eight vertical units one character
// height. With a base of 7 by 15 pixels, x = 50 becomes 350 / 4 = 87 and y = 14 becomes 210 / 8 =
// 26. Edges are converted one by one, so items that share an edge in the template still share it
// in pixels. Before the window exists the default font is measured.
CRect CDialog::MapDialogRect(CRect r) const
{
    const QSize base = BaseUnits(GetWidget() ? GetWidget()->font() : QFont());
    auto x = [&](int v) { return v * base.width() / 4; };
    auto y = [&](int v) { return v * base.height() / 8; };
    return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

void CDialog::BuildChild(CWnd* owner, QWidget* host)
{
    Build(owner, host);
}

// Can run again on the same object: the old items and window go first, and the end state is reset
// so that an earlier result doesn't leak into the new run. A null parent keeps the one already
// set.
void CDialog::Build(CWnd* parent, QWidget* host)
{
    m_items.clear();
    if (GetWidget())
        DestroyWindow();
    m_ended = false;
    m_result = IDCANCEL;
    if (parent)
        m_parent = parent;
    auto* dialog = new QDialog(host ? host : m_parent ? m_parent->GetWidget() : nullptr);
    // A QDialog is a top-level window even when it has a parent; this flag embeds it in the host.
    if (host)
        dialog->setWindowFlags(Qt::Widget);
    dialog->setWindowTitle(QString::fromStdString(m_template.caption));
    // The font must be set before the items are built, because they inherit it and MapDialogRect
    // measures it.
    if (!m_template.fontName.empty() || m_template.fontPointSize > 0) {
        QFont font = dialog->font();
        if (!m_template.fontName.empty())
            font.setFamily(QString::fromStdString(m_template.fontName));
        if (m_template.fontPointSize > 0)
            font.setPointSize(m_template.fontPointSize);
        dialog->setFont(font);
    }
    Own(dialog);
    BuildItems();
}

namespace {
// Dialog units of a single line of static text (a line of 8 and a little room).
constexpr int kOneLineHeight = 12;
} // namespace

void CDialog::BuildItems()
{
    QWidget* dialog = GetWidget();
    // Coordinates are used only if every item has a width. A single item without one, or an empty
    // template, sends the whole dialog to the form layout below.
    const bool placed = !m_template.items.empty() &&
        std::all_of(m_template.items.begin(), m_template.items.end(),
                    [](const DialogItem& item) { return item.cx > 0; });
    QButtonGroup* radios = nullptr;
    std::vector<QWidget*> widgets;
    for (const DialogItem& item : m_template.items) {
        const QString text = QString::fromStdString(item.text);
        // A button's caption breaks its line at a carriage return, as a multi-line button does.
        const QString caption = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
        QWidget* widget = nullptr;
        std::unique_ptr<CWnd> wnd;
        switch (item.kind) {
        case DialogItemKind::Static: {
            auto* label = new QLabel(dialog);
            SetStaticText(label, item.text, (item.style & SS_NOPREFIX) != 0);
            // A static taller than a line breaks its text at words, from the top, as the
            // resource editor laid it out.
            if (placed && item.cy > kOneLineHeight) {
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            widget = label;
            wnd = std::make_unique<CStatic>();
            break;
        }
        case DialogItemKind::Edit:
            if (item.style & ES_MULTILINE) {
                // Lines of a multi-line text are separated by CR LF, as the program writes them.
                auto* lines = new QPlainTextEdit(text, dialog);
                lines->setReadOnly(item.style & ES_READONLY);
                widget = lines;
            } else {
                widget = new QLineEdit(text, dialog);
            }
            wnd = std::make_unique<CEdit>();
            break;
        case DialogItemKind::PushButton: {
            auto* button = new QPushButton(caption, dialog);
            button->setDefault(item.style & BS_DEFPUSHBUTTON);
            // Qt makes push buttons in a dialog auto-default, which would let Enter press
            // whichever has the focus instead of the template's default button.
            button->setAutoDefault(false);
            widget = button;
            wnd = std::make_unique<CButton>();
            break;
        }
        case DialogItemKind::CheckBox:
            widget = new QCheckBox(caption, dialog);
            wnd = std::make_unique<CButton>();
            break;
        case DialogItemKind::RadioButton: {
            auto* radio = new QRadioButton(caption, dialog);
            // Consecutive option buttons form one group; WS_GROUP starts a new one.
            if (!radios || (item.style & WS_GROUP))
                radios = new QButtonGroup(dialog);
            radios->addButton(radio);
            widget = radio;
            wnd = std::make_unique<CButton>();
            break;
        }
        case DialogItemKind::GroupBox:
            widget = new QGroupBox(text, dialog);
            wnd = std::make_unique<CButton>();
            break;
        case DialogItemKind::ComboBox: {
            auto* combo = new QComboBox(dialog);
            // The low two bits of the style hold the combo type. Any type but the pure drop-down
            // list gets an edit field, where Qt's own habits are turned off: Enter adding the text
            // to the list, and completion of what is typed.
            if ((item.style & 0x3) != CBS_DROPDOWNLIST) {
                combo->setEditable(true);
                combo->setInsertPolicy(QComboBox::NoInsert);
                combo->setCompleter(nullptr);
                combo->setEditText(text);
            }
            widget = combo;
            wnd = std::make_unique<CComboBox>();
            break;
        }
        case DialogItemKind::ListBox:
            widget = new QListWidget(dialog);
            wnd = std::make_unique<CListBox>();
            break;
        case DialogItemKind::ListView: {
            auto* tree = new QTreeWidget(dialog);
            tree->setRootIsDecorated(false);
            tree->setItemsExpandable(false);
            tree->setUniformRowHeights(true);
            tree->setAllColumnsShowFocus(true);
            widget = tree;
            wnd = std::make_unique<CListCtrl>();
            break;
        }
        case DialogItemKind::TreeView: {
            auto* tree = new QTreeWidget(dialog);
            tree->setHeaderHidden(true);
            tree->setUniformRowHeights(true);
            widget = tree;
            wnd = std::make_unique<CTreeCtrl>();
            break;
        }
        case DialogItemKind::DateTimePicker: {
            // Today at the current time of day, as a new picker starts.
            auto* picker = new QDateTimeEdit(dialog);
            picker->setCalendarPopup(true);
            // The format first: a date-only format set afterwards would drop the time of day.
            picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
            picker->setDateTime(QDateTime::currentDateTime());
            widget = picker;
            wnd = std::make_unique<CDateTimeCtrl>();
            break;
        }
        }
        // Any other kind between two option buttons ends the group, so the next option button
        // starts a new one even without WS_GROUP.
        if (item.kind != DialogItemKind::RadioButton)
            radios = nullptr;
        wnd->Attach(widget, item.id);
        // Clears all the style bits, then sets the template's. Visibility and the disabled state
        // are left out because the next two lines put them on the widget itself.
        wnd->ModifyStyle(~DWORD{0}, (item.style & ~(WS_VISIBLE | WS_DISABLED)) | WS_CHILD);
        widget->setEnabled(!(item.style & WS_DISABLED));
        widget->setVisible(!item.hidden);
        // Both vectors grow together, so index i names the same item in widgets and in the
        // template. The placement code below relies on this.
        m_items.push_back(std::move(wnd));
        widgets.push_back(widget);
    }

    if (placed) {
        for (size_t i = 0; i < widgets.size(); ++i) {
            const DialogItem& item = m_template.items[i];
            const CRect r = MapDialogRect({item.x, item.y, item.x + item.cx, item.y + item.cy});
            // A combo's height in a template includes its dropped list.
            const int height = item.kind == DialogItemKind::ComboBox || item.kind == DialogItemKind::DateTimePicker
                ? widgets[i]->sizeHint().height() : r.Height();
            widgets[i]->setGeometry(r.left, r.top, r.Width(), height);
            // Later siblings lie on top in Qt, so a group box listed after its contents would
            // cover them and take their clicks.
            if (item.kind == DialogItemKind::GroupBox)
                widgets[i]->lower();
        }
        const CRect size = MapDialogRect({0, 0, m_template.cx, m_template.cy});
        // A template without a size leaves the dialog's size to Qt.
        if (size.Width() > 0 && size.Height() > 0)
            dialog->setFixedSize(size.Width(), size.Height());
        return;
    }

    // Without coordinates, items become form rows in template order and push buttons gather at the
    // bottom right. The stretches take up the spare room.
    auto* column = new QVBoxLayout(dialog);
    auto* form = new QFormLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    column->addLayout(form);
    for (size_t i = 0; i < widgets.size(); ++i) {
        const DialogItem& item = m_template.items[i];
        if (item.kind == DialogItemKind::PushButton) {
            buttons->addWidget(widgets[i]);
        } else if (item.kind == DialogItemKind::Static && i + 1 < widgets.size() &&
                   IsField(m_template.items[i + 1].kind)) {
            form->addRow(widgets[i], widgets[i + 1]);
            ++i;
        } else {
            form->addRow(widgets[i]);
        }
    }
    column->addStretch();
    column->addLayout(buttons);
    const CRect size = MapDialogRect({0, 0, m_template.cx, m_template.cy});
    if (size.Width() > 0 && size.Height() > 0)
        dialog->resize(size.Width(), size.Height());
}

// The order matters: build, initialise, run, send the destroy messages, clear the items, destroy
// the window. The result lives in m_result, so it outlasts the widgets. A script without a handler
// for this template id ends the dialog as IDCANCEL.
INT_PTR CDialog::DoModal()
{
    Build(m_parent);
    auto* dialog = static_cast<QDialog*>(GetWidget());
    dialog->setModal(true);
    OnInitDialog();
    if (UiScript* script = UiScript::Active()) {
        if (UiScript::DialogHandler handler = script->TakeDialog(m_template.id))
            handler(*this);
    } else if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Nobody could close a dialog on the offscreen platform, so entering the loop would hang;
        // it is cancelled with a warning instead.
        qWarning("modal dialog %d without a script", m_template.id);
    } else if (!m_ended) {
        dialog->exec();
    }
    // Covers a loop, handler or skipped run that finished without EndDialog, so m_ended holds from
    // here on.
    if (!m_ended)
        EndDialog(IDCANCEL);
    // The window is about to go while its items still exist: the dialog deletes what it
    // attached to them (bound controls) on WM_DESTROY.
    SendDestroyMessages();
    m_items.clear();
    DestroyWindow();
    return m_result;
}

// The result of OnInitDialog isn't used. The window stays until it is destroyed or built again:
// EndDialog only hides it.
BOOL CDialog::Create(CWnd* parent)
{
    Build(parent);
    OnInitDialog();
    GetWidget()->show();
    return TRUE;
}

// The result and the flag are set before done(), which hides the dialog and lets exec() return.
// Without a window only the two fields change.
void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (auto* dialog = qobject_cast<QDialog*>(GetWidget()))
        dialog->done(result);
}

// An id without an item is ignored here, and GetDlgItemText answers it with an empty string.
void CDialog::SetDlgItemText(int id, const std::string& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

std::string CDialog::GetDlgItemText(int id) const
{
    CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : std::string();
}

void CDialog::CheckDlgButton(int id, int state)
{
    CWnd* item = GetDlgItem(id);
    if (auto* button = item ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr)
        CButton::SetCheckOf(button, state);
}

// An unknown id, an item that isn't a button and a plain push button all count as unchecked.
int CDialog::IsDlgButtonChecked(int id) const
{
    CWnd* item = GetDlgItem(id);
    auto* button = item ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr;
    return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// The range includes both ends, and ids in it without a button are passed over. checkId is checked
// last, even if it lies outside the range.
void CDialog::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id) {
        if (id != checkId)
            CheckDlgButton(id, BST_UNCHECKED);
    }
    CheckDlgButton(checkId, BST_CHECKED);
}

// Searches upwards, so the lowest checked id wins.
int CDialog::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (int id = firstId; id <= lastId; ++id) {
        if (IsDlgButtonChecked(id))
            return id;
    }
    return 0;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Closing goes through the virtual OnCancel, so a derived class can refuse it by not calling
    // EndDialog.
    if (message == WM_CLOSE) {
        OnCancel();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// The high word of wParam is the notification and the low word the item id. FALSE reports the
// command as not handled, which lets an override call this first and then deal with its own ids.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}
