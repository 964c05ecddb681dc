#pragma once
// The program's string table: texts by number. Each part of the program adds its own entries
// at start-up from a table kept beside the code that uses them.
//
// Every text has a number of its own. Two tables that register one number with different
// texts are a collision (whichever came first would show in the other's place); the table
// keeps a record of each, so a check over every part's tables finds them.
#include "platform/ui/windows/WinDefs.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class StringTable {
public:
    // Adds or replaces entries (a translation, or a text the program sets itself).
    static void Add(UINT id, std::string text);
    static void Add(std::initializer_list<std::pair<UINT, const char*>> entries);
    // Registers a part's entries: adds those whose ids the table does not hold yet (a
    // translation added earlier is kept). An id another part registered with a different
    // text is recorded as a collision.
    static void AddMissing(std::initializer_list<std::pair<UINT, const char*>> entries);
    // The text with that id; empty when there is none (see Contains).
    static std::string Load(UINT id);
    static bool Contains(UINT id);

    struct Collision {
        UINT id = 0;
        std::string kept;    // the text registered first
        std::string other;   // the text that could not have the id
    };
    // Every collision since the program started, in the order they were met.
    static std::vector<Collision> Collisions();
};
