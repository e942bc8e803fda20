// A base header that reaches up into the plug-in: the layering check must refuse it.
#pragma once
#include "plugin/abi.h"
