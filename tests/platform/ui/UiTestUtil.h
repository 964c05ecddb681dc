#pragma once
// The widget-test helpers live in tests/support; this path stays for tests that include it.
#include "support/UiTestUtil.h"
