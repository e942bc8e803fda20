// The native build's hook for test hosts: the in-memory dialogs are answered
// by a scripted user that the host installs through this export.
#include "plugin/abi.h"

#include "forms/headless/scripted_user_table.h"

extern "C" ZP_EXPORT void ZP_CALL zpInstallScriptedUser(ZpScriptedUserFn user, void* context) {
    zpxg::forms::headless::InstallScriptedUserTable(user, context);
}
