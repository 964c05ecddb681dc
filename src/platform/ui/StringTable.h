#pragma once
// The program's string table: texts by number. Each part of the program adds its own entries
// at start-up from a table kept beside the code that uses them.
#include "platform/ui/WinDefs.h"

#include <initializer_list>
#include <string>
#include <utility>

class StringTable {
public:
    // Adds or replaces entries.
    static void Add(UINT id, std::string text);
    static void Add(std::initializer_list<std::pair<UINT, const char*>> entries);
    // Adds the entries whose ids the table does not hold yet (a translation added earlier
    // is kept).
    static void AddMissing(std::initializer_list<std::pair<UINT, const char*>> entries);
    // The text with that id; empty when there is none (see Contains).
    static std::string Load(UINT id);
    static bool Contains(UINT id);
};
