#include "app/CGDACfg.h"

void CGDACfg::Load() {}
