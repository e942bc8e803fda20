/* The web page's core: zphost's commands and the page's own requests, run
 * in memory on the plug-in linked in, for the page's script or a Worker made
 * from it. Compiled to WebAssembly, each function is exported by its name
 * with a leading underscore (Module._zpw_run).
 *
 * A request is a list of words, as zphost takes its command line:
 *
 *   zphost's commands, run as zphost runs them, byte for byte:
 *     info | setup FILE [options] | params GROUP [...] | decode FILE... | help
 *   the page's own, each answering with one JSON object on standard output:
 *     groups                 {"groups": [{"name", "id", "multiPart", "reset",
 *                              "types": null | {"lines": [...], "selected": N}}],
 *                             "tempo": "120", "ppq": "480"}
 *                            each group's display name and id; whether its
 *                            messages are sent for a part; whether its list
 *                            holds XG System ON; for an effect block
 *                            the effect type dialog's lines in its order and
 *                            the block's own type selected
 *     view FILE              {"steps": [{"line", "group", "type": N | -1,
 *                              "part", "multiPart", "error", "problem", "fix",
 *                              "records": [{"index", "name", "label", "text",
 *                                           "takes", "dialog"}]}]}
 *                            each step of setup FILE as `setup` makes it: its
 *                            line, group, the line of its effect type in the
 *                            group's list, part as written, what zphost says of
 *                            it ("" when nothing) and, in words for people,
 *                            what is wrong and what to type instead, and
 *                            each record's parameter name, label, value
 *                            text, what --text takes in words and its
 *                            dialog: "type", "list", "number" or "none";
 *                            a step of bytes (SysEx f0 ... f7) has "bytes": its
 *                            message as hex, and no records; a step of the XG
 *                            map has "map": true, "drumNote" (its group is a
 *                            Drum Setup's), "note" as written, and its records
 *                            those it sets, each with its "value" too and
 *                            dialog "none"
 *     dialog FILE LINE INDEX [HOW VALUE [NOTE]]
 *                            {"kind": "type" | "list" | "number" | "none",
 *                             "caption", "lines", "selected", "valueText",
 *                             "unit", "min", "max", "position", "calculator",
 *                             "tempoLabel", "tempo", "timeLabel", "time",
 *                             "setLabel", "error"}
 *                            record INDEX's dialog in the step at LINE as it
 *                            opens, closed again with Cancel; given an answer
 *                            (HOW as for edit), as the answer leaves it before
 *                            OK, and why it does not fit ("" when it does)
 *   and the setup text rewritten, the new text on standard output:
 *     edit FILE LINE INDEX HOW VALUE [NOTE]
 *                            record INDEX of the step at LINE changed as the
 *                            host's user changes it, replacing what the step
 *                            did to it before. HOW: "text" (zpSetString),
 *                            "pick" (a line of the choice dialog), "number"
 *                            (the numeric dialog's value), "calculator"
 *                            (VALUE the tempo, NOTE a note length line): the
 *                            last three are answers zphost's scripted user
 *                            gives the plug-in's dialog (--edit)
 *     type FILE LINE NAME    the step's effect type; the changes of its
 *                            records go with the old type
 *     part FILE LINE N       the step's part ("" for none)
 *     note FILE LINE NOTE    a Drum Setup step's drum note ("" for none)
 *                            (edit, type, part and note change a group's step; a
 *                            step of bytes is changed in the text; a step
 *                            written anew keeps its line's comment)
 *     add FILE GROUP TYPE PART
 *                            a step at the end ("" for no type or part)
 *     remove FILE LINE       the step's line taken out
 *   for the Effects view, each effect block as a musician sees it:
 *     effects FILE           {"blocks": [{"name", "group", "line", "typeLines",
 *                              "own": [bool], "type": N, "ownType": N,
 *                              "error", "records": [{"index", "name",
 *                              "label", "text", "defaultText", "dialog",
 *                              "min", "max", "position", "lines",
 *                              "selected"}], "mapGroup", "mapLine",
 *                              "mapError", "map": [{"index", "name",
 *                              "value", "text", "default", "defaultText",
 *                              "min", "max", "texts": [...]}]}]}
 *                            Reverb, Chorus, Variation, Insertion 1 and 2:
 *                            the plug-in group and the line of its last step
 *                            in FILE (0 for none), the type dialog's lines,
 *                            which of them an XG device takes in the block,
 *                            the type in force and the block's own; each
 *                            parameter of the step (every record of the
 *                            type, whatever --only keeps) with its value
 *                            text, the type's default text and its dialog
 *                            as it opens (a numeric one's range and
 *                            position, a list's lines); and the XG map's
 *                            records of the block that no plug-in group
 *                            writes (its Return, Pan, sends), as the last
 *                            step of their map group sets them or else at
 *                            their XG default, each value's text from min
 *                            to max
 *   and the setup text rewritten by the Effects view, one step a block:
 *     effect FILE GROUP INDEX HOW VALUE [NOTE]
 *                            GROUP a block's plug-in group: record INDEX of
 *                            its last step (appended when there is none)
 *                            changed as edit changes it, and added to the
 *                            step's --only; GROUP a map group ("Effect 1"):
 *                            HOW is text, and the map step's --text for
 *                            record INDEX (the low byte of its address) set,
 *                            where it stood, the step appended when there is
 *                            none. A value that zphost refuses for the step
 *                            is a usage error, the text unchanged
 *     effect-type FILE GROUP NAME
 *                            the block's step's type, as type sets it
 *     effect-reset FILE GROUP INDEX
 *                            what the block's step did to record INDEX
 *                            taken out, back to its default; a map step
 *                            left setting nothing is taken out
 *   for an XG device, each message with the microsecond it goes out at:
 *     timed FILE             {"messages": [{"at": US, "bytes": [N, ...]}],
 *                             "end": US}
 *                            the messages of `setup FILE --format syx`, the
 *                            first at 0, each later one after the one before
 *                            by its transmission time (320 us a byte) and
 *                            50 ms after an XG System ON, as --format mid
 *                            places them but exact; "end" when the last has
 *                            been sent
 *     step FILE LINE [INDEX...]
 *                            the same for the step at LINE alone, or for its
 *                            records INDEX alone (a map step's by the low
 *                            byte of their address), in the step's order
 *     map-default GROUP INDEX [PART|NOTE]
 *                            the same for the one message that sets record
 *                            INDEX (the low byte of its address) of the XG
 *                            map's group GROUP, for the part or drum note,
 *                            to its XG default: what a map step that stops
 *                            setting the record no longer sends
 *     map-value GROUP INDEX VALUE [PART|NOTE]
 *                            the same with VALUE: a slider's value while it
 *                            is dragged, before the setup text takes it
 *     play FILE PART [OUTPUTS]
 *                            {"part": N, "channel", "port": 1 | 2, "why",
 *                             "messages": [{"at": US, "bytes": [N, ...]}],
 *                             "end": US}
 *                            part PART (1 to 32) once the messages of setup
 *                            FILE are sent: the channel it receives as the
 *                            XG map reads it (its own where the setup does
 *                            not set it), the device's MIDI port of that
 *                            channel (2 for channels 17 to 32), what keeps
 *                            it from playing ("" when nothing does: OFF, or
 *                            port 2 where OUTPUTS, the outputs the page
 *                            plays through, is 1, the default), and a
 *                            short phrase's notes on that channel of its
 *                            port, the first at 0 (none when it cannot play)
 *   for what an input received:
 *     received FILE FROM     the SysEx messages of FILE, which arrived after
 *                            the FROM bytes of the last such requests, decoded
 *                            as `decode` decodes all received so far: from 0
 *                            anew, its header first; else their rows alone,
 *                            the effect types in force kept from the requests
 *                            before, their notes at their offsets in all that
 *                            was received, and last on standard error decode's
 *                            line of the changes read so far
 *   for the Parts view (web/part_requests.cpp):
 *     parts FILE [SONG]      {"count": 16 | 32, "said", "records": [R],
 *                             "main": [INDEX], "voiceRecords": [INDEX x3],
 *                             "drumRecords": [R], "parts": [{"part",
 *                              "voice": N | -1, "voiceName", "drumSetup",
 *                              "values", "texts", "from", "setupTexts"}],
 *                             "drums": {GROUP: [{"note", "name", "values",
 *                              "texts", "from"}]}}
 *                            the values in force on each of the 32 parts
 *                            (each Multi Part record R: {"index", "name",
 *                            "takes", "min", "max", "byPlugin"}, in address
 *                            order) once setup FILE has run, and, with SONG,
 *                            once the song's channel messages up to its first
 *                            note have (Bank Select, Program Change, the
 *                            controllers and NRPNs XG parts take, on the
 *                            channel each part receives); "from" a letter a
 *                            value: d the default, s the setup, c a channel
 *                            message, "setupTexts" what the setup gave where
 *                            a channel message changed it; "count" 32 when
 *                            the setup sets parts 17 to 32 or the song uses
 *                            a second port; "main" the records a part shows
 *                            first; a drum part's Drum Setup group, and for
 *                            each group in use its notes 13 to 91 with the
 *                            values of "drumRecords"; "said" what zphost
 *                            says of the setup where a step fails (the steps
 *                            before it count)
 *     voices                 {"voices": [{"name", "msb", "lsb", "program"}],
 *                             "categories": [{"name", "voices": [N]}]}
 *                            the XG voice list, each category's voices by
 *                            their place in it
 *   and the setup text rewritten, one step a part and area:
 *     part-set FILE GROUP PART|NOTE INDEX HOW VALUE
 *                            record INDEX of GROUP ("Multi Part" and a part,
 *                            or "Drum Setup N" and a note number) set to
 *                            VALUE (HOW "value": a number; "text": a text the
 *                            record takes) in the last step of that group
 *                            for that part or note, as --text NAME=TEXT in
 *                            the place of what set it before; a step at the
 *                            end where there is none
 *     part-voice FILE PART VOICE
 *                            the part's voice, N in the voice list: --text
 *                            Voice=NAME where the name finds it, else its
 *                            Bank Select MSB, LSB and Program Number
 *   for the delay calculator, the tempo of a song where a step goes:
 *     tempo FILE LINE SONG   {"tempo": "96", "tick": N}
 *                            the tick of the first message of the step at
 *                            LINE when setup FILE is put into SONG as
 *                            `setup FILE --into SONG` puts it, and the song's
 *                            tempo there in whole beats a minute
 *
 * Files are the core's own, in memory: a plain name (no folder). A request
 * reads the files put there and may write its -o file there.
 *
 * Calls run one at a time, on one thread; every pointer returned stays
 * valid until the next call. */
#ifndef ZPXG_WEB_CORE_H
#define ZPXG_WEB_CORE_H

#include <stdint.h>

#define ZPW_INTERFACE_VERSION 1

#ifdef __cplusplus
extern "C" {
#endif

/* ZPW_INTERFACE_VERSION, so that a page can tell the core it was built with. */
uint32_t zpw_interface_version(void);

/* Room for `size` bytes that the caller fills (a file's bytes, a request's
 * words) and passes to the next call; null when memory ran out. */
uint8_t* zpw_buffer(uint32_t size);

/* Makes the `size` bytes at `bytes` the file `name`, replacing one of that
 * name. Returns 1, or 0 when `name` is no plain name or it cannot be stored. */
int32_t zpw_put_file(const char* name, const uint8_t* bytes, uint32_t size);

/* The bytes of file `name` and their number in *size; null, with *size 0,
 * when there is no such file. */
const uint8_t* zpw_file(const char* name, uint32_t* size);

/* Runs one request: `count` words back to back in `words`, each ended by a
 * NUL. Returns the exit status as zphost's: 0 done, 1 the plug-in or a file
 * refused it, 2 a usage error. */
int32_t zpw_run(const char* words, uint32_t count);

/* What the last request wrote to standard output: *size bytes. */
const uint8_t* zpw_output(uint32_t* size);

/* What it wrote to standard error, NUL-terminated. */
const char* zpw_errors(void);

#ifdef __cplusplus
}
#endif

#endif /* ZPXG_WEB_CORE_H */
