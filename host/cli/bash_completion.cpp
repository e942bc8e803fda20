/*
 * Builds the bash completion script as one string: a fixed head, shell variables filled from the
 * option table and the XG map, then fixed shell functions that read those variables. The two
 * halves are tied only by the variables' names, which start with _zphost_, so a rename must be
 * made on both sides. Names that depend on the plug-in are not written in; the script runs zphost
 * for them while one completes.
 */
#include "host/cli/bash_completion.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/cli/option_table.h"
#include "host/cli/usage.h"
#include "host/xg/xg_map.h"

namespace zphost {

namespace {

// Keeps the order of first appearance. The empty check lets a row without an alias be passed in as
// it is.
void AddOnce(std::vector<std::string>& words, std::string_view word) {
    if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) words.emplace_back(word);
}

std::string Words(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text.append(text.empty() ? "" : " ").append(w);
    return text;
}

// The words of the script that come from the option table.
std::string Tables() {
    // The names in valued tell the script which words are followed by a value, so that it does not
    // take that value for the command or the group.
    std::vector<std::string> commands, host, valued;
    for (const OptionSpec& row : OptionTable()) {
        if (row.scope == OptionScope::Host) {
            AddOnce(host, row.name);
            AddOnce(host, row.alias);
        }
        // Outside the scope test, so that a command's own options count as well as the host's.
        if (!row.value.empty()) AddOnce(valued, row.name);
    }
    std::string text;
    for (const CommandText& c : CommandTexts()) {
        commands.push_back(c.name);
        std::vector<std::string> options;
        std::string formats;
        for (const OptionSpec* row : c.options) {
            AddOnce(options, row->name);
            // The choices are taken from the synopsis text, so they must stay separated by bars
            // there: a|b becomes "a b" below, which compgen -W splits into two words.
            if (row->name == "--format") formats = std::string(row->synopsisValue);
        }
        std::replace(formats.begin(), formats.end(), '|', ' ');
        // The script builds this name from the typed command and expands it indirectly, so a
        // command's name must be fit for a shell variable's name, and no word may hold a single
        // quote.
        text += "_zphost_options_" + c.name + "='" + Words(options) + "'\n";
        text += "_zphost_formats_" + c.name + "='" + formats + "'\n";
    }
    // Added after the loop, so no options variable is written for it here; the script's ${!list-}
    // gives nothing for an unset one.
    commands.emplace_back("help");
    // The XG map's groups, one a line, after the plug-in's that info lists.
    std::string mapGroups;
    // Newlines rather than spaces, because _zphost_names reads whole lines and a name may hold
    // spaces.
    for (const std::string_view g : XgGroupNames()) mapGroups.append(mapGroups.empty() ? "" : "\n").append(g);
    // The blanks around the valued list let the script match " $word " against whole words, the
    // first and last included.
    return "_zphost_commands='" + Words(commands) + "'\n" + "_zphost_host_options='" + Words(host) + "'\n" +
           "_zphost_valued=' " + Words(valued) + " '\n" + "_zphost_map_groups='" + mapGroups + "'\n" + text;
}

constexpr std::string_view kHead = R"bash(# bash completion for zphost: its commands, each command's options, the
# values of --format, the XG map's group names, and the plug-in's group and effect type names, asked
# of the zphost being completed (with its --plugin, if given). Made from
# zphost's option table; installed as share/bash-completion/completions/zphost.

)bash";

// For "zphost --plugin P params G --type", the loop puts --plugin P into the zphost array, then
// finds command params and group G. As the previous word is --type, it runs params on G and splits
// column 10 of the first row whose column 7 is "type".
constexpr std::string_view kFunctions = R"bash(
# The names read from standard input that begin as the word does, each
# quoted as the shell needs where it holds a space or a character the shell
# would take. After a quote the word opened, readline completes inside it
# and closes it: the names go as they are.
_zphost_names() {
    local bare=${1#[\"\']} name
    while IFS= read -r name; do
        [[ -n $name && $name == "$bare"* ]] || continue
        if [[ $bare != "$1" || $name =~ ^[A-Za-z0-9_.,+=:/@%-]+$ ]]; then
            COMPREPLY+=("$name")
        else
            COMPREPLY+=("\"$name\"")
        fi
    done
}

# A word as the command will see it: its quotes and backslashes gone.
_zphost_unquote() {
    local w=${1#[\"\']}
    w=${w%[\"\']}
    printf '%s' "${w//\\/}"
}

_zphost() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev='' command='' group='' i word list
    local -a zphost=("${COMP_WORDS[0]/#\~/$HOME}")
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == --plugin ]]; then
            zphost+=(--plugin "$(_zphost_unquote "${COMP_WORDS[i + 1]}")")
            ((i++))
        elif [[ $_zphost_valued == *" $word "* ]]; then
            ((i++))
        elif [[ $word != -* && -z $command ]]; then
            command=$word
        elif [[ $word != -* && -z $group ]]; then
            group=$word
        fi
    done
    COMPREPLY=()
    case $prev in
    --format)
        list=_zphost_formats_$command
        mapfile -t COMPREPLY < <(compgen -W "${!list-}" -- "$cur")
        return ;;
    --type)
        [[ -n $group ]] || return
        _zphost_names "$cur" < <("${zphost[@]}" params "$(_zphost_unquote "$group")" --format tsv 2>/dev/null |
            awk -F '\t' '$7 == "type" { n = split($10, t, "|"); for (k = 1; k <= n; k++) print t[k]; exit }')
        return ;;
    --plugin | -o | --into)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return ;;
    esac
    if [[ $_zphost_valued == *" $prev "* ]]; then
        return
    fi
    if [[ $cur == -* ]]; then
        list=_zphost_options_$command
        mapfile -t COMPREPLY < <(compgen -W "${!list-} $_zphost_host_options" -- "$cur")
        return
    fi
    case $command in
    '')
        mapfile -t COMPREPLY < <(compgen -W "$_zphost_commands" -- "$cur") ;;
    help)
        [[ -n $group ]] || mapfile -t COMPREPLY < <(compgen -W "$_zphost_commands" -- "$cur") ;;
    generate | params)
        [[ -n $group ]] ||
            _zphost_names "$cur" < <(list=$("${zphost[@]}" info 2>/dev/null) &&
                sed -n 's/^ *[0-9][0-9]* 0x[0-9A-Fa-f]* //p' <<<"$list" && printf '%s\n' "$_zphost_map_groups") ;;
    setup | decode)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
    esac
}
complete -F _zphost zphost
)bash";

}  // namespace

std::string BashCompletion() { return std::string(kHead) + Tables() + std::string(kFunctions); }

}  // namespace zphost
