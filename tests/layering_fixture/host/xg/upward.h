// The XG side reaching up into the command line: refused.
#pragma once
#include "host/cli/options.h"
