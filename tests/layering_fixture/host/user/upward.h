// The scripted user reaching up into the decoder: refused.
#pragma once
#include "host/xg/xg_decoder.h"
