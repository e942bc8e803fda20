/*
 * Builds the manual page as one roff string, section by section, from the command texts, the
 * option table and fixed passages. Running text from those sources passes through Roff(), so that
 * none of it is taken for a request, while the markup around it is appended as it stands. The
 * helpers before ManualPage() each turn one shape of plain text, such as a synopsis or an operand
 * list, into roff. They depend on the layout of the help texts: indents, double spaces and "; "
 * before a digit decide where an entry begins.
 */
#include "host/cli/manual_page.h"

#include <sstream>
#include <string_view>

#include "host/cli/option_table.h"
#include "host/cli/usage.h"

namespace zphost {

namespace {

// Text as roff shows it: backslashes and hyphens escaped, no line starting
// with a control character.
std::string Roff(std::string_view text) {
    std::string out;
    // True at first, so text is treated as starting a line even when the caller appends it after
    // markup; the extra \& that may result prints nothing.
    bool lineStart = true;
    for (char ch : text) {
        // roff reads a line opening with a dot or an apostrophe as a request. The zero-width \&
        // takes that first place: ".br" becomes "\&.br" and prints as text.
        if (lineStart && (ch == '.' || ch == '\'')) out += "\\&";
        if (ch == '\\') {
            out += "\\e";
        } else if (ch == '-') {
            // A bare hyphen may be set as a typographic one; \- keeps the minus that a reader can
            // copy into a shell.
            out += "\\-";
        } else {
            out += ch;
        }
        lineStart = ch == '\n';
    }
    return out;
}

// Roff() writes a line break as "\n\&.br": back to the request.
std::string Breaks(std::string text) {
    // The search goes on from the replaced spot, not past it, because the newline that ends one
    // break can open the next. The 7 is the length of the pattern, both newlines counted.
    for (std::size_t at = text.find("\n\\&.br\n"); at != std::string::npos; at = text.find("\n\\&.br\n", at))
        text.replace(at, 7, "\n.br\n");
    return text;
}

// A help text's lines joined into one paragraph.
std::string Paragraph(std::string_view text) {
    std::string joined;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t from = line.find_first_not_of(' ');
        // Blank lines are dropped, not kept as paragraph breaks: "  a", an empty line and "    b"
        // give "a b".
        if (from == std::string::npos) continue;
        joined.append(joined.empty() ? "" : " ").append(line, from);
    }
    return joined;
}

// A synopsis whose options stay whole across lines: spaces inside brackets
// do not break.
std::string Synopsis(std::string_view synopsis) {
    std::string out;
    int depth = 0;
    for (char ch : Roff(synopsis)) {
        // The depth changes before the space is tested, and Roff() adds no brackets or spaces of
        // its own. In "decode FILE [--format F]" the space before the bracket may break, the one
        // before F may not.
        depth += ch == '[' ? 1 : ch == ']' ? -1 : 0;
        if (ch == ' ' && depth > 0) {
            out += "\\ ";
        } else {
            out += ch;
        }
    }
    return out;
}

std::string OptionHead(const OptionSpec& row) {
    std::string head = "\\fB" + Roff(row.name) + "\\fR";
    // The head grows outwards from the name: the alias goes in front, the value behind, giving
    // "alias, name value".
    if (!row.alias.empty()) head = "\\fB" + Roff(row.alias) + "\\fR, " + head;
    // synopsisValue replaces value where both are set; with value empty nothing is shown, whatever
    // synopsisValue holds.
    if (!row.value.empty()) head += " \\fI" + Roff(row.synopsisValue.empty() ? row.value : row.synopsisValue) + "\\fR";
    return head;
}

// The operand lines of a command's help: "  NAME   what it is" with its
// continuation lines under it, or a line of description alone.
std::string Operands(std::string_view text) {
    std::string out;
    std::istringstream lines{std::string(text)};
    std::string name, words;
    // Writes out the entry gathered so far: a tagged paragraph when it has a name, a plain one
    // when it has words alone, nothing when it has neither. Clearing both lets the next entry
    // start afresh and makes a second call harmless.
    const auto flush = [&] {
        if (!name.empty()) {
            out += ".TP\n\\fI" + Roff(name) + "\\fR\n" + Breaks(Roff(words)) + "\n";
        } else if (!words.empty()) {
            out += ".PP\n" + Breaks(Roff(words)) + "\n";
        }
        name.clear();
        words.clear();
    };
    for (std::string line; std::getline(lines, line);) {
        const std::size_t from = line.find_first_not_of(' ');
        if (from == std::string::npos) continue;
        const std::size_t gap = line.find("  ", from);
        // Exactly two spaces of indent and a later double space open a new entry: "  SONG   a MIDI
        // file" gives the name "SONG" and the words "a MIDI file". A line of description indented
        // by two must therefore hold no double space, or its beginning is taken for a name.
        if (from == 2 && gap != std::string::npos) {
            flush();
            name = line.substr(from, gap - from);
            words = line.substr(line.find_first_not_of(' ', gap));
        } else if (line.compare(from, 2, "- ") == 0) {
            // The request is put in as plain text; Roff() escapes its dot in flush, and Breaks()
            // turns it back.
            words.append("\n.br\n").append(line, from);  // a sentence of its own: "- reads standard input"
        } else {
            words.append(words.empty() ? "" : " ").append(line, from);
        }
    }
    // An entry is written when the next one begins, so the last needs this call.
    flush();
    return out;
}

// "exit status: 0 success; 1 ...; 2 ..." as one entry per status.
std::string ExitStatuses() {
    std::string text = ExitStatusText();
    const std::string_view opening = "exit status: ";
    // rfind from position 0 can match only at the start, so this strips the opening there and
    // nowhere else.
    if (text.rfind(opening, 0) == 0) text.erase(0, opening.size());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t next = from;
        // A "; " ends an entry only when one digit and a space follow, so a semicolon within a
        // description stays: "1 broken; or refused; 2 usage" splits before the 2 alone. A status
        // of two digits would not be recognised as a new entry.
        do {
            next = text.find("; ", next + 1);
        } while (next != std::string::npos && !(next + 3 < text.size() && text[next + 2] >= '0' &&
                                                 text[next + 2] <= '9' && text[next + 3] == ' '));
        const std::string entry = text.substr(from, next == std::string::npos ? std::string::npos : next - from);
        const std::size_t space = entry.find(' ');
        out += ".TP\n.B " + entry.substr(0, space) + "\n" + Roff(entry.substr(space + 1)) + "\n";
        // Steps over the "; " so that the next entry begins with its digit.
        from = next == std::string::npos ? text.size() : next + 2;
    }
    return out;
}

// What the options every command takes do; the table gives their names.
std::string_view HostOptionHelp(std::string_view name) {
    // Options not named here get an empty text, so a new row of Host scope in the option table
    // needs its line here too.
    if (name == "--plugin") return "loads the plug-in PATH instead of the one beside zphost (see FILES)";
    if (name == "--help") return "prints the usage, or with a command that command's usage, options and example";
    if (name == "--version") return "prints zphost's version and the name the loaded plug-in reports to its host";
    return "";
}

}  // namespace

std::string ManualPage(const std::string& version) {
    std::string page;
    page += ".TH ZPHOST 1 \"\" \"zpxg " + Roff(version) + "\" \"User Commands\"\n";
    page += ".SH NAME\nzphost \\- make the XG setups of songs with the zpxg plug-in, and stand in for its host\n";
    // Each synopsis a paragraph of its own, its lines hanging under its first.
    page += ".SH SYNOPSIS\n.ad l\n";
    const std::vector<CommandText> commands = CommandTexts();
    for (const CommandText& c : commands)
        page += ".HP 4\n\\fBzphost\\fR [\\fB\\-\\-plugin\\fR \\fIPATH\\fR] " + Synopsis(c.synopsis) + "\n";
    page += ".HP 4\n\\fBzphost help\\fR [\\fICOMMAND\\fR]\n.HP 4\n\\fBzphost \\-\\-version\\fR\n.ad\n";
    page += ".SH DESCRIPTION\n"
            "\\fBzphost\\fR loads the zpxg plug-in and drives it through its exported entry points alone, as the "
            "sequencer host does. It writes the XG parameter changes the plug-in makes (XG System ON, Master "
            "Volume, the five XG effect blocks with every effect type and parameter, the multi-part parameters) "
            "as tables, hex, SysEx files and MIDI files, puts a whole setup into a song, reads the XG setup of "
            "a song back, and says what each parameter takes.\n"
            ".PP\n" +
            Roff(Paragraph(HostOptionsText())) + "\n";
    page += ".SH COMMANDS\n";
    for (const CommandText& c : commands) {
        // The heading line keeps the synopsis up to its first bracketed option: "decode FILE
        // [--format F]" gives "decode FILE". Without one, find gives npos and the whole synopsis
        // stays.
        page += ".SS \"" + Roff(c.name) + "\"\n.B zphost " + Roff(c.synopsis.substr(0, c.synopsis.find(" ["))) + "\n";
        page += Operands(c.operands);
        for (const OptionSpec* row : c.options)
            page += ".TP\n" + OptionHead(*row) + "\n" + Roff(Paragraph(OptionHelp(*row))) + "\n";
    }
    // This entry is written by hand, not made from CommandTexts(), so a change to how help behaves
    // has to be repeated here.
    page += ".SS \"help\"\n.B zphost help\n[\\fICOMMAND\\fR]\n.PP\n"
            "prints the usage of every command, or of COMMAND with its options and an example; "
            "\\fBzphost \\fICOMMAND\\fB \\-\\-help\\fR does the same. Help loads no plug-in.\n";
    page += ".SH OPTIONS\nThese options go with every command, before or after it.\n";
    for (const OptionSpec& row : OptionTable()) {
        // Only rows of Host scope belong in this section; the options of a single command are
        // listed under that command above.
        if (row.scope == OptionScope::Host) page += ".TP\n" + OptionHead(row) + "\n" + Roff(HostOptionHelp(row.name)) + "\n";
    }
    page += ".SH \"EXIT STATUS\"\n" + ExitStatuses();
    page += ".SH EXAMPLES\nThe setup file docs/song-setup.txt is in share/doc/zpxg/docs/ under the prefix zphost is "
            "installed in.\n";
    // .nf and .fi keep the example's own line breaks, which roff would otherwise fill into a
    // paragraph.
    for (const CommandText& c : commands) page += ".PP\n.nf\n" + Roff(c.example) + "\n.fi\n";
    page += ".SH FILES\n"
            ".TP\n.I zpxg.so\n"
            "the plug-in: by default the one beside zphost's real file (whatever link or PATH started it), "
            "else \\fI../lib/zpxg/plugin/zpxg.so\\fR from zphost's folder, as an installed layout keeps it "
            "(\\fI/usr/lib/zpxg/plugin/zpxg.so\\fR for \\fI/usr/bin/zphost\\fR)\n"
            ".SH \"SEE ALSO\"\n"
            "The commands and formats in full, setups in songs and the plug-in for hosts: "
            "\\fIshare/doc/zpxg/\\fR under the prefix zphost is installed in (\\fI/usr/share/doc/zpxg/\\fR from the "
            "Debian package): README.md and docs/, the same files as in zpxg's source.\n";
    return page;
}

}  // namespace zphost
