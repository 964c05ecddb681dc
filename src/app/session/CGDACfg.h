#pragma once
// The general-acquisition configuration: the channel set the general data acquisition module
// records with. The session owns one; the workspace manager has it load its file from the
// work area once the workspace is known. So far it holds no settings of its own, and
// loading reads nothing.
#include "model/CAcqSet.h"

class CGDACfg : public CAcqSet {
public:
    CGDACfg() = default;
    ~CGDACfg() override = default;

    // Reads the configuration of the work area; nothing to read yet.
    virtual void Load();
};
