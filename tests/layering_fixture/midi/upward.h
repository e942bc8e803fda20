// The MIDI file library reaching up into the host's XG side: refused.
#pragma once
#include "host/xg/record_list.h"
