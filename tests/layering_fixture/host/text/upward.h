// The host's texts reaching up into the loader: refused.
#pragma once
#include "host/loader/plugin_library.h"
