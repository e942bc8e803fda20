// The scripted user who sits at the screen while zphost calls the plug-in:
// armed before a call that may show a dialog, it answers that dialog.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "host/loader/plugin_library.h"
#include "host/user/scripted_answer.h"

namespace zphost {

class ScriptedUser {
public:
    virtual ~ScriptedUser() = default;

    // The user for this platform; null with `error` set when it cannot act
    // (a native plug-in without the scripted-user hook).
    static std::unique_ptr<ScriptedUser> Create(PluginLibrary& plugin, std::ostream& show, std::string& error);

    // Answers the next dialog of the coming call.
    virtual void Arm(const DialogAnswer& answer) = 0;
    // After the call: false, with `error`, if the answer did not fit the
    // dialog. A call that showed no dialog is fine.
    virtual bool Disarm(std::string& error) = 0;
};

// Whether a person at the screen can answer a dialog in this build: not
// where the plug-in's forms live in memory alone.
bool PeopleCanAnswer();

// Whether a window can be opened here at all: not where Windows (or Wine)
// has no display, so that no dialog can be shown, whoever would answer it.
bool WindowsCanOpen();

// The platform's scripted user into `user`, or none when the person at the
// screen answers the dialogs (`interactive`). False, with the reason on
// standard error, when the plug-in offers no way to answer them.
bool CreateScriptedUser(PluginLibrary& plugin, bool interactive, std::unique_ptr<ScriptedUser>& user);

}  // namespace zphost
