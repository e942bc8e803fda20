// The loader reaching up into the scripted user: refused.
#pragma once
#include "host/user/scripted_user.h"
