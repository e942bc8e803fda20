// abi_check PATH-TO-zpxg.dll: calls each of the ten entry points once through
// the stack-checking thunk, with arguments whose effect shows that they
// arrived in order, and reports per entry point whether it removed exactly
// its own argument bytes. First it proves that the thunk itself tells a
// stdcall callee from a cdecl one. Exit status 1 on any failure.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/loader/stdcall_thunk_win32.h"
#include "plugin/abi.h"
#include "tests/wine/plugin_path.h"

namespace {

int failures = 0;

void Report(const char* name, bool ok, const std::string& why) {
    std::printf("%s %s%s%s\n", ok ? "ok" : "FAIL", name, ok ? "" : ": ", ok ? "" : why.c_str());
    if (!ok) ++failures;
}

uint32_t Slot(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

extern "C" int32_t __stdcall StdcallPair(int32_t a, int32_t b) { return a - b; }
extern "C" int32_t __cdecl CdeclPair(int32_t a, int32_t b) { return a - b; }

struct Call {
    const char* name;
    std::vector<uint32_t> args;  // first argument first
};

struct ListedEntry {
    const char* name;
    int32_t argumentBytes;
};

// The C header's list: the bytes each entry point must remove.
constexpr ListedEntry kListed[] = {
#define ABI_CHECK_ENTRY(name, argumentBytes) {#name, argumentBytes},
    ZP_ENTRY_POINTS(ABI_CHECK_ENTRY)
#undef ABI_CHECK_ENTRY
};

const ListedEntry* Listed(const char* name) {
    for (const ListedEntry& e : kListed) {
        if (std::strcmp(e.name, name) == 0) return &e;
    }
    return nullptr;
}


}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: abi_check [zpxg.dll]\n");
        return 2;
    }
    const std::string plugin = PluginPath(argc, argv);

    // The thunk: a stdcall pair balances, a cdecl pair is 8 bytes short.
    {
        const uint32_t args[2] = {7, 3};
        int32_t delta = 99;
        const uint32_t r = zphostCallStdcall(reinterpret_cast<const void*>(&StdcallPair), args, 2, &delta);
        Report("thunk sees a stdcall callee balanced", delta == 0 && r == 4,
               "delta " + std::to_string(delta) + ", result " + std::to_string(r));
        delta = 99;
        const uint32_t c = zphostCallStdcall(reinterpret_cast<const void*>(&CdeclPair), args, 2, &delta);
        Report("thunk sees a cdecl callee 8 bytes short", delta == -8 && c == 4,
               "delta " + std::to_string(delta) + ", result " + std::to_string(c));
    }

    HMODULE dll = LoadLibraryA(plugin.c_str());
    if (!dll) {
        std::printf("FAIL load %s: error %lu\n", plugin.c_str(), GetLastError());
        return 1;
    }

    uint16_t id[3] = {0xAAAA, 0xBBBB, 0xCCCC};
    uint16_t groupId = 0;
    std::vector<uint8_t> buffer(4096, 0xCD);
    // Master Volume: one record, no dialog. The record stands behind its
    // 2-byte size word.
    const Call calls[] = {
        {"zpGetPluginName", {}},
        {"zpGetCopyright", {}},
        {"zpConfigDialog", {0x12345678u}},
        {"zpGetID", {Slot(&id[0]), Slot(&id[1])}},
        {"zpGetGroupIDs", {}},
        {"zpGetDisplayNameOfGroupID", {2, Slot(&groupId)}},
        {"zpGeneratePluginData", {0, 0x0004, Slot(buffer.data()), 0x7777}},
        {"zpSetValue", {Slot(buffer.data() + 2), 0x55, 100}},
        {"zpSetString", {Slot(buffer.data() + 2), 0x66, Slot("90")}},
        {"zpEditPluginData", {0, 0, 0x77}},  // no record: 0 at once, no dialog
    };
    Report("every listed entry point is called once", sizeof calls / sizeof calls[0] == sizeof kListed / sizeof kListed[0],
           "the calls and the C header's list differ in length");
    uint32_t results[10] = {};
    int n = 0;
    for (const Call& call : calls) {
        const ListedEntry* listed = Listed(call.name);
        if (!listed) {
            Report(call.name, false, "not in the C header's list");
            ++n;
            continue;
        }
        const void* fn = reinterpret_cast<const void*>(GetProcAddress(dll, call.name));
        if (!fn) {
            Report(call.name, false, "not exported");
            ++n;
            continue;
        }
        if (call.args.size() * 4 != static_cast<std::size_t>(listed->argumentBytes)) {
            Report(call.name, false, "the call passes " + std::to_string(call.args.size()) + " arguments");
        }
        int32_t delta = 0;
        results[n++] = zphostCallStdcall(fn, call.args.data(), static_cast<uint32_t>(call.args.size()), &delta);
        const int32_t removed = listed->argumentBytes + delta;
        Report(call.name, delta == 0,
               "removed " + std::to_string(removed) + " argument bytes, " + std::to_string(listed->argumentBytes) +
                   " expected");
    }

    // The arguments arrived where they belong.
    const char* name = reinterpret_cast<const char*>(results[0]);
    Report("zpGetPluginName result", name && std::strcmp(name, "Zorvik Plugin for XG beta 2") == 0, "wrong text");
    Report("zpGetID words", id[0] == 1 && id[1] == 0 && id[2] == 0xCCCC, "wrong words");
    Report("zpGetGroupIDs result", results[4] == 15, std::to_string(results[4]));
    Report("zpGetDisplayNameOfGroupID index 2", groupId == 0x0200, std::to_string(groupId));
    Report("zpGeneratePluginData result", results[6] == 1, std::to_string(results[6]));
    Report("zpSetValue result code", results[7] == 0x55, std::to_string(results[7]));
    Report("zpSetString result code", results[8] == 0x66, std::to_string(results[8]));
    Report("zpEditPluginData without a record", results[9] == 0, std::to_string(results[9]));

    FreeLibrary(dll);
    return failures == 0 ? 0 : 1;
}
