/*
 * Picks who answers dialogs; in interactive mode it returns true with `user` left null, so the
 * result alone tells failure.
 */
#include "host/user/scripted_user.h"

#include <iostream>

namespace zphost {

bool CreateScriptedUser(PluginLibrary& plugin, bool interactive, std::unique_ptr<ScriptedUser>& user) {
    user.reset();
    if (interactive) return true;
    std::string error;
    user = ScriptedUser::Create(plugin, std::cerr, error);
    if (!user) std::cerr << "zphost: " << error << '\n';
    return user != nullptr;
}

}  // namespace zphost
