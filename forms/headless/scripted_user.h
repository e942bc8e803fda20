// The in-memory backend: no windows. A form shown modally is handed to the
// scripted user, who reads its controls and acts as a person would; with no
// user installed a form closes at once, as by its close box.
#pragma once

#include "forms/form.h"

namespace forms::headless {

class ScriptedUser {
public:
    virtual ~ScriptedUser() = default;
    // Acts on a form being shown; a form left open afterwards is closed as by
    // its close box.
    virtual void Drive(Form& form) = 0;
};

// Installs the user for every form shown from now on; null removes it.
void SetScriptedUser(ScriptedUser* user);

// What the backend has made and not yet destroyed, for leak checks.
struct Census {
    int liveOwners = 0;
    int liveForms = 0;  // forms constructed and not destroyed
    int formsShown = 0; // ShowModal calls since the program started
};
Census CurrentCensus();

// Makes the next owner control fail to be created, as a window can.
void FailNextOwnerCreation();

}  // namespace forms::headless
