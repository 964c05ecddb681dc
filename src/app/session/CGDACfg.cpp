#include "app/session/CGDACfg.h"

void CGDACfg::Load() {}
