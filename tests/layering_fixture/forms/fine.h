// The form layer using base and the catalogue: allowed.
#pragma once
#include "base/fixed_text.h"
#include "catalogue/param_descriptor.h"
