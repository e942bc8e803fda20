// any_host_check [PATH-TO-zpxg.dll]: the plug-in in any host, and what
// Windows reads from the binaries.
//
// The host's floating-point state: a Delphi or C++Builder host runs with the
// x87 control word 0x1332 and MXCSR 0x1900, which unmask invalid operation,
// zero divide and overflow. The program calls every entry point once in the
// state it starts with and once in the Delphi host's, setting the state
// before each call: texts that overflow, underflow and divide on records of
// every display kind, every group's generation, and the three dialogs, the
// numeric one with such tempos and its spin buttons; it also loads and
// frees the plug-in in that state. No floating-point exception may reach
// the program (a vectored handler watches), each call must leave the
// control word, MXCSR and the x87 status flags exactly as they were set,
// and every answer in the Delphi state must equal the one in the default
// state.
//
// The binaries: zpxg.dll and zphost.exe (beside the DLL) carry version
// resources with the project's version, the product's name, a description,
// the plug-in's copyright line and their own file names; zphost.exe carries
// a manifest that names the Windows versions it supports and makes it
// system DPI aware, and the DLL carries none.
//
// Each failure names its case; exit status 1 on any failure.
#include <windows.h>

#include <winver.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/user/dialog_driver_win32.h"
#include "plugin/abi.h"
#include "tests/fp_state.h"
#include "tests/wine/plugin_dialog.h"
#include "tests/wine/plugin_path.h"

namespace {

using zpxg::testing::FpState;
using zpxg::testing::HostFpSetting;

int failures = 0;

void Check(const std::string& what, bool ok, const std::string& detail) {
    if (!ok) {
        std::printf("FAIL %s: %s\n", what.c_str(), detail.c_str());
        ++failures;
    }
}

// ---- a floating-point exception is a failure ---------------------------

char currentCall[160] = "(before the first call)";

bool IsFloatingPointException(DWORD code) {
    switch (code) {
        case EXCEPTION_FLT_DENORMAL_OPERAND:
        case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        case EXCEPTION_FLT_INEXACT_RESULT:
        case EXCEPTION_FLT_INVALID_OPERATION:
        case EXCEPTION_FLT_OVERFLOW:
        case EXCEPTION_FLT_STACK_CHECK:
        case EXCEPTION_FLT_UNDERFLOW:
        case 0xC00002B4:  // STATUS_FLOAT_MULTIPLE_FAULTS
        case 0xC00002B5:  // STATUS_FLOAT_MULTIPLE_TRAPS
            return true;
        default:
            return false;
    }
}

// The host would have crashed: the run ends here, naming the call.
LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (!IsFloatingPointException(code)) return EXCEPTION_CONTINUE_SEARCH;
    std::printf("FAIL %s: floating-point exception 0x%08lX at %p\n", currentCall, static_cast<unsigned long>(code),
                info->ExceptionRecord->ExceptionAddress);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 1);
    return EXCEPTION_CONTINUE_SEARCH;
}

// ---- the plug-in ---------------------------------------------------------

struct Plugin {
    HMODULE dll;
    const char*(__stdcall* getPluginName)();
    const char*(__stdcall* getCopyright)();
    void(__stdcall* configDialog)(int32_t);
    void(__stdcall* getId)(uint16_t*, uint16_t*);
    int32_t(__stdcall* getGroupIds)();
    const char*(__stdcall* getDisplayNameOfGroupId)(int32_t, uint16_t*);
    int32_t(__stdcall* generate)(void*, uint32_t, uint8_t*, int32_t);
    int32_t(__stdcall* edit)(void*, uint8_t*, int32_t);
    int32_t(__stdcall* setValue)(uint8_t*, int32_t, uint32_t);
    int32_t(__stdcall* setString)(uint8_t*, int32_t, const char*);
};

template <class F>
void Resolve(HMODULE dll, const char* name, F& fn) {
    fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    if (!fn) {
        std::printf("FAIL %s is not exported\n", name);
        std::exit(1);
    }
}

Plugin Load(int argc, char** argv) {
    Plugin p{};
    p.dll = LoadPluginOrExit(argc, argv, "any_host_check");
    Resolve(p.dll, "zpGetPluginName", p.getPluginName);
    Resolve(p.dll, "zpGetCopyright", p.getCopyright);
    Resolve(p.dll, "zpConfigDialog", p.configDialog);
    Resolve(p.dll, "zpGetID", p.getId);
    Resolve(p.dll, "zpGetGroupIDs", p.getGroupIds);
    Resolve(p.dll, "zpGetDisplayNameOfGroupID", p.getDisplayNameOfGroupId);
    Resolve(p.dll, "zpGeneratePluginData", p.generate);
    Resolve(p.dll, "zpEditPluginData", p.edit);
    Resolve(p.dll, "zpSetValue", p.setValue);
    Resolve(p.dll, "zpSetString", p.setString);
    return p;
}

std::string Hex(const uint8_t* p, std::size_t n) {
    std::string s;
    char two[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", p[i]);
        s += two;
    }
    return s;
}

// The records of a list in the host's buffer, each behind its size word.
std::vector<std::vector<uint8_t>> Records(const std::vector<uint8_t>& list) {
    std::vector<std::vector<uint8_t>> records;
    std::size_t at = 0;
    while (at + ZP_SIZE_WORD <= list.size()) {
        const std::size_t size = list[at] | list[at + 1] << 8;
        if (size == 0 || at + ZP_SIZE_WORD + size > list.size()) break;
        records.emplace_back(list.begin() + static_cast<long>(at + ZP_SIZE_WORD),
                             list.begin() + static_cast<long>(at + ZP_SIZE_WORD + size));
        at += ZP_SIZE_WORD + size;
    }
    return records;
}

std::string Label(const std::vector<uint8_t>& record) {
    return std::string(reinterpret_cast<const char*>(record.data() + ZP_RECORD_LABEL),
                       strnlen(reinterpret_cast<const char*>(record.data() + ZP_RECORD_LABEL), ZP_RECORD_LABEL_SIZE));
}

uint32_t Value(const std::vector<uint8_t>& record) {
    const uint8_t* v = record.data() + ZP_RECORD_VALUE;
    return v[0] | v[1] << 8 | v[2] << 16 | static_cast<uint32_t>(v[3]) << 24;
}

// ---- one pass: every entry point in one host state -----------------------

// What each call answered, in call order, named.
struct Answer {
    std::string call;
    std::string result;
};

class Pass {
public:
    Pass(const HostFpSetting& setting, const Plugin& plugin, HWND window)
        : setting_(setting), p_(plugin), window_(window) {}

    const std::vector<Answer>& answers() const { return answers_; }

    void Run() {
        Identity();
        Generation();
        Sets();
        Edits();
    }

private:
    // One entry-point call in the host's state, with the state checked after it.
    template <class Call>
    auto InHostState(const std::string& what, Call call) {
        const std::string name = std::string(setting_.name) + ": " + what;
        std::snprintf(currentCall, sizeof currentCall, "%s", name.c_str());
        zpxg::testing::SetFpState(setting_.controlWord, setting_.mxcsr);
        const FpState set = zpxg::testing::ReadFpState();
        const auto result = call();
        const FpState after = zpxg::testing::ReadFpState();
        Check(name, after == set, "the call left " + after.Text() + ", the host had set " + set.Text());
        return result;
    }

    void Note(const std::string& call, const std::string& result) { answers_.push_back({call, result}); }

    void Identity() {
        const char* name = InHostState("zpGetPluginName", [&] { return p_.getPluginName(); });
        Note("zpGetPluginName", name ? name : "(null)");
        const char* copyright = InHostState("zpGetCopyright", [&] { return p_.getCopyright(); });
        Note("zpGetCopyright", copyright ? copyright : "(null)");
        InHostState("zpConfigDialog", [&] {
            p_.configDialog(0x12345678);
            return 0;
        });
        uint16_t words[3] = {0xAAAA, 0xBBBB, 0xCCCC};
        InHostState("zpGetID", [&] {
            p_.getId(&words[0], &words[1]);
            return 0;
        });
        Note("zpGetID", std::to_string(words[0]) + " " + std::to_string(words[1]) + " " + std::to_string(words[2]));
        const int32_t count = InHostState("zpGetGroupIDs", [&] { return p_.getGroupIds(); });
        Note("zpGetGroupIDs", std::to_string(count));
        for (int32_t index = -1; index <= count; ++index) {
            uint16_t id = 0;
            const std::string call = "zpGetDisplayNameOfGroupID " + std::to_string(index);
            const char* group = InHostState(call, [&] { return p_.getDisplayNameOfGroupId(index, &id); });
            Note(call, std::string(group ? group : "(null)") + " " + std::to_string(id));
            if (group) groups_.push_back(id);
        }
    }

    // A list generated with its effect type dialog, if one shows, answered
    // with `type` (or OK on what it shows).
    std::vector<uint8_t> Generate(uint16_t group, const char* type) {
        std::vector<uint8_t> list(4096, 0xCD);
        char idText[8];
        std::snprintf(idText, sizeof idText, "%04x", group);
        const std::string call = std::string("zpGeneratePluginData ") + idText + (type ? std::string(" ") + type : "");
        const bool block = group >= 0x0200 && group <= 0x0221;
        int32_t result = 0;
        if (block) {
            result = WithPluginDialog([&] { return InHostState(call, [&] { return p_.generate(window_, group, list.data(), 0); }); },
                                      [&](HWND dialog) {
                                          zphost::Win32DialogDriver d(dialog);
                                          PickType(d, type ? type : "HALL 1", "OK");
                                      });
        } else {
            result = InHostState(call, [&] { return p_.generate(window_, group, list.data(), 0); });
        }
        Note(call, std::to_string(result) + " " + Hex(list.data(), list.size()));
        return list;
    }

    static void PickType(zphost::Win32DialogDriver& d, const std::string& type, const char* button) {
        for (const zphost::ControlView& c : d.Controls()) {
            if (c.name != "ListBox1") continue;
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                if (c.lines[i] == type) d.SelectLine("ListBox1", static_cast<int>(i));
            }
        }
        d.Click(button);
    }

    void Generation() {
        for (uint16_t group : groups_) Generate(group, nullptr);
        // The lists whose records the later calls change.
        reverb_ = Records(Generate(0x0200, "HALL 1"));
        variation_ = Records(Generate(0x0210, "DELAY LCR"));
        insertion_ = Records(Generate(0x0220, "COMPRESSOR"));
        detune_ = Records(Generate(0x0409, nullptr));
        mwPitch_ = Records(Generate(0x041D, nullptr));
    }

    // The record of `list` whose label ends with `name`.
    std::vector<uint8_t> Find(const std::vector<std::vector<uint8_t>>& list, const std::string& name) {
        for (const std::vector<uint8_t>& r : list) {
            const std::string label = Label(r);
            if (label.size() > name.size() && label.compare(label.size() - name.size(), name.size(), name) == 0 &&
                label[label.size() - name.size() - 1] == ' ')
                return r;
        }
        Check(std::string(setting_.name) + ": a record named " + name, false, "none in its list");
        return {};
    }

    std::vector<std::vector<uint8_t>> RecordsOfEveryKind() {
        return {
            Find(reverb_, "EffectType"),    // the effect type's name
            Find(reverb_, "Reverb Time"),   // a value table
            Find(reverb_, "Diffusion"),     // the value as it is
            Find(reverb_, "High Damp"),     // tenths
            Find(reverb_, "FB Level"),      // less 64
            Find(reverb_, "Dry/Wet"),       // D=W, D10>W, D<W10
            Find(reverb_, "ER/Rev Bal."),   // E=R, E10>R, E<R10
            Find(variation_, "Lch Delay"),  // tenths of a millisecond, two data bytes
            Find(variation_, "Connect"),    // a value table of the Variation block
            Find(insertion_, "Threshold"),  // less 127
            Find(detune_, "Detune"),        // tenths of a hertz about 128
            Find(mwPitch_, "MW Pitch"),     // less 64, from 40
        };
    }

    void Sets() {
        static const char* const kTexts[] = {
            "1e308", "-1e308", "1.7976931348623157e308", "-1.7976931348623157e308", "1.797693134862316e308",
            "1e309", "-1e309", "1e99999999999", "9999999999999999999999e300", "1e-320", "-1e-320", "4.9e-324",
            "2.2250738585072014e-308", "1e-99999999999", "0.0000001", "-0.0000001", "99999999999999999999999",
            "-0", "0e999", ".", "inf", "nan",
        };
        static const uint32_t kValues[] = {0, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
        for (const std::vector<uint8_t>& original : RecordsOfEveryKind()) {
            if (original.empty()) continue;
            const std::string label = Label(original);
            for (const char* text : kTexts) {
                std::vector<uint8_t> r = original;
                const std::string call = "zpSetString " + label + " \"" + text + "\"";
                const int32_t result = InHostState(call, [&] { return p_.setString(r.data(), 7, text); });
                Note(call, std::to_string(result) + " " + Hex(r.data(), r.size()));
                if (label == "XG: Detune" && std::strcmp(text, "1e308") == 0) {
                    Check(std::string(setting_.name) + ": " + call, result == 7 && Value(r) == 255,
                          "answered " + std::to_string(result) + ", stored " + std::to_string(Value(r)) +
                              "; 7 and 255 expected");
                }
            }
            for (uint32_t value : kValues) {
                std::vector<uint8_t> r = original;
                const std::string call = "zpSetValue " + label + " " + std::to_string(value);
                const int32_t result = InHostState(call, [&] { return p_.setValue(r.data(), 7, value); });
                Note(call, std::to_string(result) + " " + Hex(r.data(), r.size()));
            }
        }
    }

    // ---- the dialogs ----

    // `call` edits `record` while `act` works on the dialog; what act saw
    // and the record afterwards are the answer.
    void Edit(const std::string& call, std::vector<uint8_t> record,
              const std::function<std::string(zphost::Win32DialogDriver&)>& act) {
        std::string seen;
        const int32_t result = WithPluginDialog(
            [&] { return InHostState(call, [&] { return p_.edit(window_, record.data(), 7); }); },
            [&](HWND dialog) {
                zphost::Win32DialogDriver d(dialog);
                seen = act(d);
            });
        Note(call, std::to_string(result) + " " + seen + " " + Hex(record.data(), record.size()));
    }

    static std::string Text(zphost::Win32DialogDriver& d, const std::string& name) {
        for (const zphost::ControlView& c : d.Controls()) {
            if (c.name == name) return c.kind == "updown" ? std::to_string(c.position) : c.text;
        }
        return "(missing)";
    }

    struct TempoCase {
        const char* tempo;  // typed into the tempo field
        int noteLine;       // picked in the note list: 0 a whole note, 4 a quarter, 14 a dotted 32nd
        int tempoSteps;     // clicks on the tempo's spin button, up when above 0
        int valueSteps;     // clicks on the value's spin button, up when above 0
    };

    void Edits() {
        static const TempoCase kTempos[] = {
            // tempo                       line  tempo steps  value steps
            {"1e308",                      0,     0,          0},
            {"-1e308",                     4,     1,          1},
            {"1.7976931348623157e308",     4,    -1,         -1},
            {"1e309",                     14,     2,          3},
            {"1e-320",                     0,    -2,          0},
            {"0.0000001",                  4,     1,          0},
            {"0",                          0,     0,         -1},
            {"-0",                         4,    -1,          1},
            {"99999999999999999999",       4,     1,          0},
            {"-99999999999999999999",      0,    -1,          0},
            {"2147483647",                14,     1,          1},
            {"-2147483648",               14,    -1,          0},
            {"4294967297",                 4,     0,          0},
            {"300",                        4,     1,          0},
            {"1",                          0,    -1,          0},
            {"",                           4,     0,          0},
        };
        const std::vector<uint8_t> delay = Find(variation_, "Lch Delay");
        for (const TempoCase& t : kTempos) {
            if (delay.empty()) break;
            const std::string call = std::string("zpEditPluginData Lch Delay, tempo \"") + t.tempo + "\", line " +
                                     std::to_string(t.noteLine) + ", steps " + std::to_string(t.tempoSteps) + "/" +
                                     std::to_string(t.valueSteps);
            Edit(call, delay, [&](zphost::Win32DialogDriver& d) {
                d.Type("Edit2", t.tempo);
                d.SelectLine("ListBox1", t.noteLine);
                for (int i = 0; i < (t.tempoSteps < 0 ? -t.tempoSteps : t.tempoSteps); ++i)
                    d.ClickArrow("UpDown2", t.tempoSteps > 0);
                std::string seen = "tempo " + Text(d, "Edit2") + " time " + Text(d, "Label4");
                d.Click("Button5");  // Set
                seen += " set " + Text(d, "Edit1");
                for (int i = 0; i < (t.valueSteps < 0 ? -t.valueSteps : t.valueSteps); ++i)
                    d.ClickArrow("UpDown1", t.valueSteps > 0);
                d.Click("Button3");  // -10
                d.Click("Button4");  // +10
                seen += " value " + Text(d, "Edit1") + " " + Text(d, "UpDown1");
                // The next dialog starts from the usual tempo again.
                d.Type("Edit2", "120");
                d.Click("Button1");  // OK
                return seen;
            });
        }
        if (!delay.empty()) {
            Edit("zpEditPluginData Lch Delay, Cancel", delay, [](zphost::Win32DialogDriver& d) {
                d.Type("Edit2", "1e308");
                d.Click("Button5");
                d.Click("Button2");
                return std::string();
            });
        }
        const std::vector<uint8_t> detune = Find(detune_, "Detune");
        if (!detune.empty()) {
            Edit("zpEditPluginData Detune, up and +10", detune, [](zphost::Win32DialogDriver& d) {
                d.ClickArrow("UpDown1", true);
                d.Click("Button4");
                const std::string seen = Text(d, "Edit1");
                d.Click("Button1");
                return seen;
            });
        }
        const std::vector<uint8_t> reverbTime = Find(reverb_, "Reverb Time");
        if (!reverbTime.empty()) {
            Edit("zpEditPluginData Reverb Time, line 18", reverbTime, [](zphost::Win32DialogDriver& d) {
                d.SelectLine("ComboBox1", 18);
                d.ClickArrow("UpDown1", true);
                const std::string seen = Text(d, "Label2");
                d.Click("Button1");
                return seen;
            });
        }
        const std::vector<uint8_t> type = Find(reverb_, "EffectType");
        if (!type.empty()) {
            Edit("zpEditPluginData EffectType, PLATE", type, [](zphost::Win32DialogDriver& d) {
                PickType(d, "PLATE", "OK");
                return std::string();
            });
        }
    }

    const HostFpSetting& setting_;
    const Plugin& p_;
    HWND window_;
    std::vector<Answer> answers_;
    std::vector<uint16_t> groups_;
    std::vector<std::vector<uint8_t>> reverb_, variation_, insertion_, detune_, mwPitch_;
};

}  // namespace

// ---- what Windows reads from the binaries -------------------------------

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string Narrow(const wchar_t* w) {
    std::string s;
    for (; w && *w; ++w) s += static_cast<char>(*w < 0x80 ? *w : '?');
    return s;
}

// The version resource of `file`, as a program that shows a file's
// properties reads it.
void CheckVersionResource(const std::string& file, const std::string& name, DWORD fileType,
                          const std::string& copyright) {
    const std::wstring path = Wide(file);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<unsigned char> info(size);
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, info.data())) {
        Check(name + " version resource", false, "none found, error " + std::to_string(GetLastError()));
        return;
    }
    void* p = nullptr;
    UINT length = 0;
    const bool fixed = VerQueryValueW(info.data(), L"\\", &p, &length) && length >= sizeof(VS_FIXEDFILEINFO);
    const auto* f = fixed ? static_cast<const VS_FIXEDFILEINFO*>(p) : nullptr;
    const DWORD high = (ZPXG_VERSION_MAJOR << 16) | ZPXG_VERSION_MINOR;
    const DWORD low = ZPXG_VERSION_PATCH << 16;
    Check(name + " fixed file info", f && f->dwSignature == VS_FFI_SIGNATURE, "missing");
    if (f) {
        Check(name + " file version", f->dwFileVersionMS == high && f->dwFileVersionLS == low,
              std::to_string(f->dwFileVersionMS) + " " + std::to_string(f->dwFileVersionLS));
        Check(name + " product version", f->dwProductVersionMS == high && f->dwProductVersionLS == low,
              std::to_string(f->dwProductVersionMS) + " " + std::to_string(f->dwProductVersionLS));
        Check(name + " file type", f->dwFileType == fileType, std::to_string(f->dwFileType));
    }
    // U.S. English (0x0409) in Unicode (1200): the block the strings are in.
    const bool translated = VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &p, &length) && length >= 4;
    const auto* language = translated ? static_cast<const WORD*>(p) : nullptr;
    Check(name + " translation", language && language[0] == 0x0409 && language[1] == 1200,
          language ? std::to_string(language[0]) + " " + std::to_string(language[1]) : "missing");

    struct Expected {
        const wchar_t* key;
        std::string value;  // empty: any text that is not empty
    };
    const Expected strings[] = {
        {L"FileVersion", ZPXG_VERSION},      {L"ProductVersion", ZPXG_VERSION}, {L"ProductName", "zpxg"},
        {L"OriginalFilename", name},         {L"LegalCopyright", copyright},    {L"FileDescription", ""},
    };
    for (const Expected& e : strings) {
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + e.key;
        const bool found = VerQueryValueW(info.data(), key.c_str(), &p, &length) && length > 0;
        const std::string got = found ? Narrow(static_cast<const wchar_t*>(p)) : "";
        Check(name + " " + Narrow(e.key), found && (e.value.empty() ? !got.empty() : got == e.value),
              found ? "\"" + got + "\"" : "missing");
    }
}

// The manifest resource (type 24) with id `id` of `file`, or empty.
std::string Manifest(const std::string& file, int id) {
    HMODULE module = LoadLibraryExW(Wide(file).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return "(cannot load " + file + ")";
    std::string text;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(24))) {
        if (HGLOBAL loaded = LoadResource(module, found)) {
            text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
        }
    }
    FreeLibrary(module);
    return text;
}

// `text` holds an element `name` whose content is `value`, whatever
// attributes the element carries.
bool HasElement(const std::string& text, const std::string& name, const std::string& value) {
    for (std::size_t at = text.find("<" + name); at != std::string::npos; at = text.find("<" + name, at + 1)) {
        const std::size_t open = text.find('>', at);
        if (open != std::string::npos && text.compare(open + 1, value.size() + name.size() + 3,
                                                      value + "</" + name + ">") == 0)
            return true;
    }
    return false;
}

void CheckBinaries(const Plugin& plugin) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(plugin.dll, path, MAX_PATH);
    const std::string dll(path, n);
    const std::string folder = dll.substr(0, dll.find_last_of("\\/") + 1);
    const std::string copyright = plugin.getCopyright();
    CheckVersionResource(dll, "zpxg.dll", VFT_DLL, copyright);
    CheckVersionResource(folder + "zphost.exe", "zphost.exe", VFT_APP, copyright);

    const std::string manifest = Manifest(folder + "zphost.exe", 1);
    Check("zphost.exe manifest", !manifest.empty(), "none found");
    Check("zphost.exe manifest: system DPI aware",
          HasElement(manifest, "dpiAware", "true") && HasElement(manifest, "dpiAwareness", "system"), manifest);
    for (const char* os : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        Check(std::string("zphost.exe manifest: supported OS ") + os,
              manifest.find(std::string("<supportedOS Id=\"") + os + "\"") != std::string::npos, manifest);
    }
    // A DLL's manifest would have id 2 or 3; the plug-in keeps the host's choice.
    for (int id = 1; id <= 3; ++id) {
        Check("zpxg.dll carries no manifest " + std::to_string(id), Manifest(dll, id).empty(), "it has one");
    }
}

int main(int argc, char** argv) {
    AddVectoredExceptionHandler(1, OnException);
    const FpState start = zpxg::testing::ReadFpState();
    const HostFpSetting usual = {"default state", start.controlWord, start.mxcsr, 0};
    HWND window = CreateWindowExW(0, L"STATIC", L"any_host_check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);

    // Windows' own user32 and comctl32 raise the x87 precision flag while
    // they start up (seen under Wine). A host has them loaded long before
    // it loads a plug-in, so they are loaded here first: loading the plug-in
    // then shows what its own start-up does.
    for (const wchar_t* system : {L"user32.dll", L"gdi32.dll", L"comctl32.dll"}) LoadLibraryW(system);

    // Each pass with the plug-in freshly loaded, so that the tempo the
    // numeric dialog remembers starts empty in both.
    std::vector<std::vector<Answer>> answers;
    for (const HostFpSetting* setting : {&usual, &zpxg::testing::kDelphiHost}) {
        // Loading and freeing run the DLL's start-up and shut-down code in
        // the host's state too.
        const auto inState = [&](const char* what, auto call) {
            std::snprintf(currentCall, sizeof currentCall, "%s: %s", setting->name, what);
            zpxg::testing::SetFpState(setting->controlWord, setting->mxcsr);
            const FpState set = zpxg::testing::ReadFpState();
            call();
            const FpState after = zpxg::testing::ReadFpState();
            Check(currentCall, after == set, "left " + after.Text() + ", the host had set " + set.Text());
        };
        Plugin plugin{};
        inState("LoadLibrary", [&] { plugin = Load(argc, argv); });
        Pass pass(*setting, plugin, window);
        pass.Run();
        answers.push_back(pass.answers());
        if (setting == &usual) CheckBinaries(plugin);
        inState("FreeLibrary", [&] { FreeLibrary(plugin.dll); });
        zpxg::testing::SetFpState(start.controlWord, start.mxcsr);
    }

    const std::vector<Answer>& expected = answers[0];
    const std::vector<Answer>& delphi = answers[1];
    Check("calls made in each state", expected.size() == delphi.size(),
          std::to_string(expected.size()) + " in the default state, " + std::to_string(delphi.size()) + " in the Delphi host's");
    for (std::size_t i = 0; i < expected.size() && i < delphi.size(); ++i) {
        Check(delphi[i].call, delphi[i].call == expected[i].call && delphi[i].result == expected[i].result,
              "in the Delphi host's state " + delphi[i].result + "; in the default state " + expected[i].result);
    }
    std::printf("%s %zu calls in the default state (%s) and the Delphi host's; the binaries' resources%s\n",
                failures == 0 ? "ok" : "FAIL", expected.size(), start.Text().c_str(),
                failures == 0 ? ": every check passed" : ": see above");
    DestroyWindow(window);
    return failures == 0 ? 0 : 1;
}
