// The host reaching past the C header into the plug-in's insides: refused.
#include "plugin/abi.h"
#include "plugin/record_format.h"
