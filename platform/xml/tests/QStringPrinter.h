#pragma once
// Moved to tests/support; kept until every includer uses the new path.
#include "tests/support/QStringPrinter.h"
