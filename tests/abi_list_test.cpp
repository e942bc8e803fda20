// The export list of the Windows DLL names every entry point of the C
// header's list, with the argument bytes its stdcall decoration carries.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "plugin/abi.h"

namespace {

// "name=name@bytes" lines of the EXPORTS section.
std::map<std::string, int> ExportsOf(const char* path) {
    // A path that cannot be opened yields an empty map, so the test then reports each listed entry
    // point as not exported.
    std::ifstream def(path);
    std::map<std::string, int> exports;
    std::string line;
    bool inExports = false;
    while (std::getline(def, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "EXPORTS") {
            inExports = true;
            continue;
        }
        if (!inExports) continue;
        // In "zpOpen=zpOpen@12" the '=' is at 6 and the '@' at 13: the key becomes "zpOpen", the
        // value 12, and the text between them must repeat the key.
        const std::size_t eq = word.find('=');
        const std::size_t at = word.rfind('@');
        if (eq == std::string::npos || at == std::string::npos || at < eq) {
            exports[word] = -1;  // undecorated: no argument bytes stated
            continue;
        }
        exports[word.substr(0, eq)] = std::stoi(word.substr(at + 1));
        EXPECT_EQ(word.substr(eq + 1, at - eq - 1), word.substr(0, eq)) << "exported under another name: " << word;
    }
    return exports;
}

TEST(EntryPointList, TheDefFileExportsExactlyTheListedEntryPoints) {
    std::map<std::string, int> listed;
// The header's list is expanded once with this macro, turning each entry into a map assignment. A
// name listed twice would collapse into one key, which the size check below then shows.
#define LISTED(name, argumentBytes) listed[#name] = argumentBytes;
    ZP_ENTRY_POINTS(LISTED)
#undef LISTED
    ASSERT_EQ(listed.size(), 10u);
    const std::map<std::string, int> exported = ExportsOf(ZPXG_DEF_PATH);
    // Both directions are needed: this loop finds missing exports and wrong byte counts, the
    // second finds exports the header does not list.
    for (const auto& [name, bytes] : listed) {
        const auto it = exported.find(name);
        if (it == exported.end()) {
            ADD_FAILURE() << name << " is listed but not exported";
        } else {
            EXPECT_EQ(it->second, bytes) << name << ": argument bytes";
        }
    }
    for (const auto& [name, bytes] : exported) {
        EXPECT_TRUE(listed.count(name)) << name << " is exported but not listed";
    }
}

}  // namespace
