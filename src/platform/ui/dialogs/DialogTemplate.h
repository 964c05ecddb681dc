#pragma once
// A dialog described as data: its id, caption, size and items. Each dialog class keeps its
// template beside its code; CDialog builds the widgets from it.
//
// Items with a size (cx > 0) are placed at their position in dialog units (a quarter of the
// font's average character width across, an eighth of its height down), like the resource
// editor laid them out. A template whose items have no size is laid out by Qt: a static text
// followed by a field forms one labelled row, push buttons line up at the bottom.
#include "platform/ui/windows/WinDefs.h"

#include <string>
#include <vector>

enum class DialogItemKind {
    Static, Edit, PushButton, CheckBox, RadioButton, GroupBox, ComboBox, ListBox, ListView, TreeView,
    DateTimePicker,
};

struct DialogItem {
    int id = 0;
    DialogItemKind kind = DialogItemKind::Static;
    std::string text;
    // Style flags of the kind (CBS_DROPDOWNLIST, ES_READONLY, BS_DEFPUSHBUTTON, WS_DISABLED,
    // WS_GROUP to start a new group of option buttons, ...).
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    bool hidden = false;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int cx = 0, cy = 0; // dialog units; 0 lets the layout decide
    std::vector<DialogItem> items;
    std::string fontName; // empty: the application's font
    int fontPointSize = 0;
};
