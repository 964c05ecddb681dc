#pragma once
// Start and stop of the whole data-object framework: the data-object tree, the unit
// catalogue and the control manager. The application calls each once, at its start and end;
// no framework operation is used after the stop.

// Creates the tree's root, the unit catalogue and (when there is none) the control manager,
// in that order.
void InitDataFramework();
// Deletes the data manager with the whole tree, the unit catalogue and the control manager,
// in that order; each global reference is none afterwards.
void ShutdownDataFramework();
