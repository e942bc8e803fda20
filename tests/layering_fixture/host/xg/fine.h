// The XG side using the MIDI file library and the scripted user: allowed.
#pragma once
#include "host/user/scripted_user.h"
#include "midi/smf_writer.h"
