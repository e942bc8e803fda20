// zphost on the paths people take less often: OK in a dialog without a
// change, options at and past their limits, the table format read column
// by column against the records it lists, and output that cannot be
// written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/host_run.h"

namespace zpxg {
namespace {

using testing::HostRun;
using testing::Lines;
using testing::RunCommand;
using testing::Slurp;
using testing::WriteFile;
using testing::ScratchFolder;
using testing::Zphost;

// One record of a `--format hex` line: the size word, then the record.
struct ListedRecord {
    uint32_t value;
    // The message stays as hex text cut from the line, not bytes, so it can be compared directly
    // with what the table prints.
    std::string label, valueText, message;
};

// Takes two hex digits every three characters, the third being the blank between pairs. The last
// pair has no blank after it and still counts, so "00 00", five characters long, gives two bytes.
std::vector<uint8_t> BytesOf(const std::string& hexLine) {
    std::vector<uint8_t> bytes;
    for (std::size_t at = 0; at + 2 <= hexLine.size(); at += 3) {
        bytes.push_back(static_cast<uint8_t>(std::strtoul(hexLine.substr(at, 2).c_str(), nullptr, 16)));
    }
    return bytes;
}

// Stops at the first zero byte or after width bytes, whichever comes first, so the filler behind a
// label's terminator is never read as text. Unless a zero comes earlier, b must hold at + width
// bytes.
std::string Text(const std::vector<uint8_t>& b, std::size_t at, std::size_t width) {
    std::string text;
    for (std::size_t i = at; i < at + width && b[i] != 0; ++i) text.push_back(static_cast<char>(b[i]));
    return text;
}

// Offsets in a line: the 2-byte size word, then tag 0, value 12, label 16
// (32 bytes), value text 48 (16 bytes), message length 64, message 66.
std::vector<ListedRecord> RecordsOfHex(const std::string& hex) {
    std::vector<ListedRecord> records;
    for (const std::string& line : Lines(hex)) {
        const std::vector<uint8_t> b = BytesOf(line);
        // A record line holds far more than two bytes, so the size alone tells the end word apart
        // from a record.
        if (b.size() == 2) break;  // the end word
        // The value is little-endian at record offset 12, which is byte 14 of the line after the
        // size word. The top byte is widened to uint32_t first, because shifting it by 24 as an
        // int could reach the sign bit.
        const uint32_t value = b[14] | b[15] << 8 | b[16] << 16 | static_cast<uint32_t>(b[17]) << 24;
        const std::size_t length = b[66] | b[67] << 8;
        // The message bytes start at 66 + 2 = 68, and each byte takes three characters of the
        // line. The last one's blank is left off: a 9-byte message is 9 * 3 - 1 = 26 characters.
        records.push_back({value, Text(b, 18, 32), Text(b, 50, 16), line.substr(68 * 3, length * 3 - 1)});
    }
    return records;
}

// Strips blanks at both ends and keeps those inside, as in "DELAY LCR". A string of blanks alone
// needs the early return, since substr throws when it starts at npos.
std::string Trim(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// --------------------------------------------------- OK without a change

struct UntouchedCase {
    const char* name;
    const char* generate;  // the command that makes the list
    int record;            // the record edited
    const char* dialog;    // how --show begins the dialog: caption, name, the value shown
};

// Each dialog text is a prefix: the test compares just this much, so the buttons that follow need
// not be written here. The cases cover a list box, combo boxes and number fields, with values of
// one and two data bytes.
const UntouchedCase kUntouched[] = {
    {"EffectTypeDialog", "generate 0x0200", 0,
     "dialog: Effecter\n  ListBox1 listbox \"\" lines=63 selected=0\n"},
    {"ParameterChoiceDialog", "generate 0x0200", 1,
     "dialog: Reverb Time\n  Label1 label \"Reverb Time\"\n  ComboBox1 combobox \"\" lines=70 selected=18\n"},
    {"PartChoice", "generate 0x0220 --type 'DELAY LCR'", 1,
     "dialog: Part\n  Label1 label \"Part\"\n  ComboBox1 combobox \"\" lines=32 selected=0\n"},
    {"NumericDialog", "generate 'Dry Level'", 0,
     "dialog: DryLevel\n  Label1 label \"DryLevel\"\n  Edit1 edit \"0\"\n"},
    {"NumericTwoDataBytes", "generate 0x0220 --type 'DELAY LCR'", 2,
     "dialog: Lch Delay\n  Label1 label \"Lch Delay\"\n  Edit1 edit \"333.3\"\n"},
    {"NumericDetune", "generate Detune", 0,
     "dialog: Detune\n  Label1 label \"Detune\"\n  Edit1 edit \"0.0\"\n"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const UntouchedCase& c, std::ostream* os) { *os << c.name; }

class EditUntouched : public ::testing::TestWithParam<UntouchedCase> {};

// Compares a plain run with one that opens the record's dialog and presses OK. An index without
// "=value" after --edit leaves the dialog's contents as they are.
TEST_P(EditUntouched, WritesTheRecordBackAsItWas) {
    const UntouchedCase& c = GetParam();
    const HostRun plain = Zphost(std::string(c.generate) + " --format hex");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string index = std::to_string(c.record);
    const HostRun edited = Zphost(std::string(c.generate) + " --format hex --show --edit " + index);
    EXPECT_EQ(edited.status, 0) << edited.err;
    EXPECT_EQ(edited.out, plain.out) << "the same value, value text and message";
    // Equal output would also come from a run that ignored --edit, so the change line on standard
    // error is needed to show that the edit took place.
    EXPECT_NE(edited.err.find("edit " + index + ": "), std::string::npos) << edited.err;
    // The dialog of the edit is the last one shown.
    const std::size_t shown = edited.err.rfind("dialog: ");
    // Searching from the end matters because --show also prints the effect type dialog that opens
    // while the list is being generated.
    ASSERT_NE(shown, std::string::npos) << edited.err;
    EXPECT_EQ(edited.err.compare(shown, std::string(c.dialog).size(), c.dialog), 0) << edited.err.substr(shown);
}

// The name function makes each case's name part of the test's name, so names must be unique within
// the array and contain no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Dialogs, EditUntouched, ::testing::ValuesIn(kUntouched),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ options past limits

struct LimitCase {
    const char* name;
    const char* args;
};

// The numeric cases sit right at the edges: parts run from 1 to 32, so 0 and 33 are refused; HALL
// 1 has records 0 to 11, so 12 is the first past the list; and 65536 is the first index that 16
// bits cannot hold. The arguments pass through a shell, which is why names with blanks are quoted
// and '' arrives as an empty argument.
const LimitCase kLimits[] = {
    {"PartZero", "generate Detune --format syx --part 0"},
    {"PartNegative", "generate Detune --format syx --part -1"},
    {"PartThirtyThree", "generate Detune --format syx --part 33"},
    {"PartNotANumber", "generate Detune --format syx --part one"},
    {"PartMissing", "generate Detune --format syx --part"},
    {"SetPastTheOnlyRecord", "generate 'Master Volume' --set 1=5"},
    {"SetPastAfterASetThatWorked", "generate 'Master Volume' --set 0=5 --set 1=5"},
    {"TextPastHall1sTwelveRecords", "generate 0x0200 --text '12=1.0'"},
    {"EditPastTheList", "generate 'Dry Level' --edit 1"},
    {"EditCancelPastTheList", "generate 'Dry Level' --edit-cancel 1"},
    {"SetWithoutEquals", "generate 'Dry Level' --set 5"},
    {"SetWithoutIndex", "generate 'Dry Level' --set =5"},
    {"SetWithoutValue", "generate 'Dry Level' --set 0="},
    {"SetValueNotANumber", "generate 'Dry Level' --set 0=abc"},
    {"SetValueWithJunk", "generate 'Dry Level' --set 0=5x"},
    {"SetValueBareHexPrefix", "generate 'Dry Level' --set 0=0x"},
    {"SetValueWithBlank", "generate 'Dry Level' --set '0= 5'"},
    {"SetValuePlusSign", "generate 'Dry Level' --set 0=+5"},
    {"SetIndexNegative", "generate 'Dry Level' --set -1=5"},
    {"SetIndexTooWide", "generate 'Dry Level' --set 65536=5"},
    {"SetMissing", "generate 'Dry Level' --set"},
    {"OnlyPastTheList", "generate 'Master Volume' --only 1"},
    {"OnlyARecordTwice", "generate 0x0200 --only 1,3,1"},
    {"OnlyNothing", "generate 0x0200 --only ''"},
    {"OnlyTrailingComma", "generate 0x0200 --only 1,"},
    {"OnlyGivenTwice", "generate 0x0200 --only 1 --only 2"},
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class OptionLimits : public ::testing::TestWithParam<LimitCase> {
protected:
    // GoogleTest builds a new fixture object for each case, so no case sees a file another one
    // made.
    const ScratchFolder scratch_;
};

// Status 2 marks a command line that cannot be carried out as given, while 1 is for a value the
// plug-in refuses or output that cannot be written.
TEST_P(OptionLimits, AreUsageErrorsThatWriteNothing) {
    const LimitCase& c = GetParam();
    // Were -o placed last, a case ending in a bare --part or --set would have it directly behind
    // the option, where it could be taken for the missing value.
    const std::string file = scratch_.File("limit.out");
    // -o goes first so that it is read whichever option is refused.
    const HostRun r = Zphost("-o " + file + " " + c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    // The file did not exist before the run, so even an empty one left behind would show that
    // zphost opened its output before checking the options.
    EXPECT_EQ(access(file.c_str(), F_OK), -1) << "an output file was made";
    const std::vector<std::string> err = Lines(r.err);
    ASSERT_FALSE(err.empty());
    // rfind with position 0 can match just at the start, which makes it a prefix test. The last
    // line is the one checked because sets accepted earlier may have reported their own lines
    // before it.
    EXPECT_EQ(err.back().rfind("zphost: ", 0), 0u) << "the last line says what was wrong: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(Zphost, OptionLimits, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ the table's columns

struct TableCase {
    const char* name;
    const char* args;
};

// No case gives --part: the table would then show the part byte where hex keeps the placeholder
// 0xC2, and the messages would differ. The last case changes records by --set, --text and --edit,
// so the table has to show the values after the changes.
const TableCase kTables[] = {
    {"MasterVolume", "generate 'Master Volume'"},
    {"SystemOn", "generate 'XG System ON'"},
    {"DetuneTwoDataBytes", "generate Detune"},
    {"ReverbHall1", "generate 0x0200"},
    {"VariationDelayLcr", "generate 0x0210 --type 'DELAY LCR'"},
    {"Insertion2AmpSim", "generate 0x0221 --type 'AMP SIM'"},
    {"AfterSetsAndEdits", "generate 0x0201 --type 'CHORUS 4' --set 1=127 --text '2=-10' --edit 9=70"},
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class TableColumns : public ::testing::TestWithParam<TableCase> {};

// Uses the hex list as the reference for the table, so both runs must get the same arguments apart
// from the format.
TEST_P(TableColumns, ShowEachRecordsIndexLabelValueTextAndMessage) {
    const TableCase& c = GetParam();
    const HostRun hex = Zphost(std::string(c.args) + " --format hex");
    const HostRun table = Zphost(c.args);
    ASSERT_EQ(hex.status, 0) << hex.err;
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<ListedRecord> records = RecordsOfHex(hex.out);
    const std::vector<std::string> lines = Lines(table.out);
    // The table has one heading line and then a row for each record; the end word of the hex list
    // has no row.
    ASSERT_EQ(lines.size(), 1 + records.size()) << table.out;

    // The heading places the columns: value is right-aligned under its name.
    const std::string& heading = lines[0];
    // valueEnd is the column just past the five letters of "value", where the numbers end too.
    const std::size_t label = heading.find("label"), valueEnd = heading.find("value") + 5,
                      text = heading.find("text"), message = heading.find("message");
    ASSERT_EQ(heading.rfind("#", 0), 0u) << heading;
    // npos is the largest size_t, so a missing "message" heading would pass the comparisons and
    // needs its own check.
    ASSERT_TRUE(label < valueEnd && valueEnd < text && text < message && message != std::string::npos) << heading;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& row = lines[1 + i];
        const ListedRecord& r = records[i];
        SCOPED_TRACE("record " + std::to_string(i) + ": " + row);
        // substr throws when it starts past the end of a string, so a row too short to reach the
        // message column has to end the test here.
        ASSERT_GE(row.size(), message);
        EXPECT_EQ(Trim(row.substr(0, label)), std::to_string(i));
        // The value column is six wide and ends at valueEnd, so the label's column stops six
        // characters before that.
        EXPECT_EQ(Trim(row.substr(label, valueEnd - 6 - label)), r.label);
        // Finds the first digit within the six columns: 127 has three digits, so it must start at
        // 6 - 3 = 3.
        EXPECT_EQ(row.substr(valueEnd - 6, 6).find_first_not_of(' '),
                  6 - std::to_string(r.value).size()) << "the value ends under its heading";
        EXPECT_EQ(Trim(row.substr(valueEnd - 6, 6)), std::to_string(r.value));
        EXPECT_EQ(Trim(row.substr(text, message - text)), r.valueText);
        // Compared without trimming, so blanks after the message would fail too.
        EXPECT_EQ(row.substr(message), r.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Zphost, TableColumns, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnlyRecords, TableAndHexShowTheNamedRecordsAloneInTheirOrder) {
    const HostRun all = Zphost("generate 0x0201 --type 'CHORUS 4' --format hex");
    const HostRun hex = Zphost("generate 0x0201 --type 'CHORUS 4' --only 4,0,2 --format hex");
    const HostRun table = Zphost("generate 0x0201 --type 'CHORUS 4' --only 4,0,2");
    ASSERT_EQ(hex.status, 0) << hex.err;
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> every = Lines(all.out);
    // Records 0 to 4 are used below, and the end word is a line as well, so at least six lines are
    // needed.
    ASSERT_GT(every.size(), 5u);
    // The records follow the order given to --only, not that of the list, and the end word still
    // closes them.
    EXPECT_EQ(Lines(hex.out), (std::vector<std::string>{every[4], every[0], every[2], "00 00"}));
    const std::vector<std::string> rows = Lines(table.out);
    ASSERT_EQ(rows.size(), 4u) << table.out;
    const std::vector<ListedRecord> records = RecordsOfHex(all.out);
    const std::size_t order[] = {4, 0, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[1 + i]);
        // The first column keeps the record's number from the full list, so the first row starts
        // with "4  " and not "0  ".
        EXPECT_EQ(rows[1 + i].substr(0, 3), std::to_string(order[i]) + "  ") << "its index in the whole list";
        EXPECT_EQ(rows[1 + i].substr(rows[1 + i].size() - records[order[i]].message.size()), records[order[i]].message);
    }
}

// ------------------------------------------------ output that cannot be written

struct WriteFaultCase {
    const char* name;
    // Put in front of the command as shell text, so the limit is in force before zphost starts.
    const char* limit;  // shell commands before zphost's
    const char* args;   // {setup}, {keep} and {folder} stand for the scratch paths
    const char* said;   // on standard error
};

// The setup makes twenty lists of WHITE ROOM, 3,460 bytes of SysEx: more than
// the file size limit of 2 blocks (512 bytes each to sh, 1,024 to bash).
const WriteFaultCase kWriteFaults[] = {
    {"FileSizeLimit",       "ulimit -f 2; ", "setup {setup} --format syx -o {keep}",           "{keep}: write error: File too large"},
    {"FullDevice",          "",              "setup {setup} --format syx -o /dev/full",        "/dev/full: write error: No space left"},
    {"MissingFolder",       "",              "setup {setup} --format mid -o {folder}/no/x.mid",
     "{folder}/no/x.mid: cannot be written: the folder {folder}/no does not exist"},
    {"TableToFullOutput",   "",              "generate 0x0200 --format table >/dev/full",      "standard output: write error"},
    {"DecodeToFullOutput",  "",              "decode {keep} --format tsv >/dev/full",          "standard output: write error"},
    {"HelpToFullOutput",    "",              "--help >/dev/full",                              "standard output: write error"},
};

void PrintTo(const WriteFaultCase& c, std::ostream* os) { *os << c.name; }

// Replaces the mark until none is left, starting again from the front each time. The replacement
// must not contain the mark itself, or the loop would not end.
std::string Filled(std::string text, const std::string& mark, const std::string& with) {
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), with);
    return text;
}

class WriteFault : public ::testing::TestWithParam<WriteFaultCase> {
protected:
    const ScratchFolder scratch_;
};

// Runs each case in a folder holding a setup file and an older output file, then checks that both
// are still there, that the old bytes are unchanged and that nothing was added.
TEST_P(WriteFault, ExitsWithOneAndLeavesTheOldFile) {
    const WriteFaultCase& c = GetParam();
    const std::string setup = scratch_.File("big.setup");
    const std::string keep = scratch_.File("keep.syx");
    std::string steps;
    // Twenty steps at 173 bytes each make the 3,460 bytes, past the limit even with bash's larger
    // blocks: 2 * 1,024 = 2,048.
    for (int i = 0; i < 20; ++i) steps += "0x0210 --type 'WHITE ROOM'\n";
    WriteFile(setup, steps);
    // The length is given because the message holds zero bytes; without it the string would end
    // after the first four.
    const std::string old("\xF0\x43\x10\x4C\x00\x00\x04\x64\xF7", 9);  // Master Volume 100
    WriteFile(keep, old);
    const auto fill = [&](const char* text) {
        return Filled(Filled(Filled(text, "{setup}", setup), "{keep}", keep), "{folder}", scratch_.Path().string());
    };
    // RunCommand takes the whole command line, which leaves room for the limit in front. exec
    // turns the shell itself into zphost, with the limit and any redirection still applying.
    const HostRun r = RunCommand(std::string(c.limit) + "exec " + ZPHOST_PATH + " --plugin " + ZPXG_PLUGIN_PATH +
                                 " " + fill(c.args));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("zphost: " + fill(c.said)), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(keep), old);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.Path()))
        left.push_back(entry.path().filename().string());
    // The order of a directory iterator is unspecified, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"big.setup", "keep.syx"})) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Zphost, WriteFault, ::testing::ValuesIn(kWriteFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteOutput, ReplacesAFileWritesThroughALinkAndIntoADevice) {
    const ScratchFolder scratch;
    const std::string file = scratch.File("out.syx");
    const std::string link = scratch.File("link.syx");
    const HostRun plain = Zphost("generate 0x0200 --format syx");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_FALSE(plain.out.empty());

    WriteFile(file, "an older and longer file than the one that replaces it, by far");
    // Read and write for the owner alone differs from what a new file gets under a common umask,
    // so permissions that were not carried over would show.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Zphost("generate 0x0200 --format syx -o " + file).status, 0);
    EXPECT_EQ(Slurp(file), plain.out);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write) << "the old file's permissions";

    std::filesystem::create_symlink(file, link);
    // Puts other bytes back first; otherwise the result of the earlier run would satisfy the
    // comparison even if nothing were written through the link.
    WriteFile(file, "old");
    EXPECT_EQ(Zphost("generate 0x0200 --format syx -o " + link).status, 0);
    // is_symlink looks at the link itself. Renaming a new file onto the link's path would have put
    // a regular file in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Slurp(file), plain.out);

    EXPECT_EQ(Zphost("generate 0x0200 --format syx -o /dev/null").status, 0);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null")) << "a device is written, never replaced";
}

// A name as long as the file system takes, less six bytes (249 where names
// run to 255): the file is made and replaced under it, and the new bytes'
// own file beside it fits there too.
TEST(WriteOutput, TakesANameAsLongAsTheFolderAllows) {
    const ScratchFolder scratch;
    const long longest = ::pathconf(scratch.Path().c_str(), _PC_NAME_MAX);
    // pathconf answers -1 when it fails or there is no limit. The check also keeps the subtraction
    // below from going under zero.
    ASSERT_GT(longest, 10);
    // With a limit of 255 this is 245 letters and the four of ".syx", 249 in all. No --format is
    // given below, so the ending is what asks for SysEx.
    const std::string name = std::string(static_cast<std::size_t>(longest) - 6 - 4, 'n') + ".syx";
    const std::string file = scratch.File(name);
    const std::string volume("\xF0\x43\x10\x4C\x00\x00\x04\x5A\xF7", 9);  // Master Volume 90
    // The first pass finds no file and has it made; the second puts older bytes there and has them
    // replaced.
    for (const char* before : {"", "an older file"}) {
        SCOPED_TRACE(before);
        if (*before) WriteFile(file, before);
        const HostRun r = Zphost("generate 'Master Volume' --set 0=90 -o " + file);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Slurp(file), volume);
        // The empty braces stand for a default-made iterator, which marks the end, so distance
        // counts the entries in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1) << "no temporary file";
    }
}

}  // namespace
}  // namespace zpxg
