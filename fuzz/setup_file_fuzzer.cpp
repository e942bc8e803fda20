// Any text as a setup file, read as `zphost setup` reads it and its steps
// made in the plug-in linked in process. A fault names a line of the text;
// each step is a line's words, the lines in order, and its words, quoted as
// decode --format setup quotes them, read back as themselves. The steps run
// in one plug-in as `setup` runs them (any option, any value, any answer to
// a dialog): nothing crashes, and a setup that runs is written as SysEx,
// every data byte of its messages below 0x80.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/in_process_host.h"
#include "host/cli/generate_command.h"
#include "host/cli/setup_command.h"
#include "host/cli/setup_file.h"
#include "host/cli/setup_of_song.h"
#include "host/xg/list_output.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using zpxg::fuzz::TheHost;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    lines += !text.empty() && text.back() != '\n';

    std::vector<zphost::SetupStep> steps;
    int line = 0;
    std::string error;
    if (!zphost::ReadSetupText(text, steps, line, error)) {
        ZPXG_FUZZ_CHECK(line >= 1 && static_cast<std::size_t>(line) <= lines, "a fault on line %d of %zu", line, lines);
        ZPXG_FUZZ_CHECK(!error.empty(), "a fault that says nothing");
        return 0;
    }
    int before = 0;
    std::vector<std::string> back;
    for (const zphost::SetupStep& s : steps) {
        ZPXG_FUZZ_CHECK(s.line > before && static_cast<std::size_t>(s.line) <= lines, "a step on line %d after %d",
                        s.line, before);
        before = s.line;
        const std::vector<std::string> words = s.Words();
        ZPXG_FUZZ_CHECK(!words.empty(), "line %d: a step without words", s.line);
        const std::string quoted = zphost::StepLine(s);
        ZPXG_FUZZ_CHECK(zphost::SplitWords(quoted, back, error), "line %d: %s read back: %s", s.line, quoted.c_str(),
                        error.c_str());
        ZPXG_FUZZ_CHECK(back == words, "line %d: %s reads back otherwise", s.line, quoted.c_str());
    }

    std::vector<zphost::MadeStep> made;
    const int status = zphost::MakeSteps(TheHost().plugin, TheHost().user.get(), "fuzz", steps, false, made);
    ZPXG_FUZZ_CHECK(status == zphost::kExitOk || status == zphost::kExitPluginRefused || status == zphost::kExitUsage,
                    "status %d", status);
    if (status != zphost::kExitOk) return 0;
    ZPXG_FUZZ_CHECK(made.size() == steps.size(), "%zu steps made of %zu", made.size(), steps.size());
    std::string bytes;
    for (const zphost::MadeStep& step : made) {
        ZPXG_FUZZ_CHECK(step.list.complete, "%sa step made but not complete", step.where.c_str());
        ZPXG_FUZZ_CHECK(zphost::StepMessages(step, bytes, error), "%snot written as SysEx: %s", step.where.c_str(),
                        error.c_str());
    }
    return 0;
}
