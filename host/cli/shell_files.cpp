// Writes zphost's manual page or its bash completion to standard output,
// for the build: zphost_shell_files man|bash-completion.
#include <iostream>
#include <string>

#include "host/cli/bash_completion.h"
#include "host/cli/manual_page.h"

int main(int argc, char** argv) {
    const std::string what = argc == 2 ? argv[1] : "";
    if (what == "man") {
        std::cout << zphost::ManualPage(ZPXG_VERSION);
    } else if (what == "bash-completion") {
        std::cout << zphost::BashCompletion();
    } else {
        std::cerr << "usage: zphost_shell_files man|bash-completion\n";
        return 2;
    }
    return std::cout.flush() ? 0 : 1;
}
