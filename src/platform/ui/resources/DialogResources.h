#pragma once
// The program's dialog templates by number, for classes that name their template by id (the
// pages of a sheet). Each part of the program adds the templates it owns at start-up.
#include "platform/ui/dialogs/DialogTemplate.h"

#include <optional>

class DialogResources {
public:
    // Adds or replaces the template with its id.
    static void Add(DialogTemplate dialogTemplate);
    static std::optional<DialogTemplate> Find(int id);
};
