/* The plug-in's exported entry points, as the host calls them.
 *
 * Every entry point uses the Win32 stdcall convention on 32-bit Windows (the
 * callee removes its arguments) and the platform's own convention elsewhere.
 * Arguments are 32-bit slots; a 16-bit argument travels in the low half.
 * No entry point shows a message, keeps a pointer to a record after it
 * returns, or lets an exception out. Windows an entry point creates are gone
 * before it returns. */
#ifndef ZPXG_PLUGIN_ABI_H
#define ZPXG_PLUGIN_ABI_H

#include <stdint.h>

#if !defined(_WIN32)
#include "forms/headless/scripted_user_table.h"
#endif

#if defined(_WIN32)
#define ZP_CALL __stdcall
#else
#define ZP_CALL
#endif

#if defined(_WIN32)
#define ZP_EXPORT /* exported by name through zpxg.def */
#else
#define ZP_EXPORT __attribute__((visibility("default")))
#endif

/* The record list in the host's buffer. Each record is preceded by its
 * 16-bit size word; a size word of 0 ends the list. Every field is
 * little-endian and may lie at any address. Offsets count from the start of
 * the record, behind its size word. */
enum {
    ZP_RECORD_TAG = 0,              /* u16, 1 */
    ZP_RECORD_RESERVED = 2,         /* u16, 0 */
    ZP_RECORD_GROUP_ID = 4,         /* u32, the 16-bit group id widened */
    ZP_RECORD_ITEM_KEY = 8,         /* u32, from the top byte: type MSB, type LSB, data size, slot; 0 outside effect blocks */
    ZP_RECORD_VALUE = 12,           /* u32 */
    ZP_RECORD_LABEL = 16,           /* text, NUL-terminated within its field */
    ZP_RECORD_LABEL_SIZE = 32,
    ZP_RECORD_VALUE_TEXT = 48,      /* text, NUL then zeros */
    ZP_RECORD_VALUE_TEXT_SIZE = 16,
    ZP_RECORD_SYSEX_LENGTH = 64,    /* u16: 9 with one data byte, 10 with two */
    ZP_RECORD_SYSEX = 66,           /* the message from F0 to F7, then a u16 of 0 */
    ZP_RECORD_TRAILER_SIZE = 2,

    ZP_PART_PLACEHOLDER = 0xC2,     /* a multi-part message's part byte (a2), as generation writes it; the host puts the part there */

    ZP_SIZE_WORD = 2,               /* bytes of the size word before each record, and of the end word */
    ZP_RECORD_SIZE_SHORT = 77,      /* a record whose message has one data byte */
    ZP_RECORD_SIZE_LONG = 78,       /* ... two data bytes */
    ZP_LIST_CAPACITY = 1520         /* the largest list generation writes, end word included */
};

/* The ten entry points, each with the bytes of arguments it removes from
 * the stack: X(name, argumentBytes). The export list, the loaders and the
 * checks expand this one list. */
#define ZP_ENTRY_POINTS(X)             \
    X(zpGetPluginName, 0)              \
    X(zpGetCopyright, 0)               \
    X(zpConfigDialog, 4)               \
    X(zpGetID, 8)                      \
    X(zpGetGroupIDs, 0)                \
    X(zpGetDisplayNameOfGroupID, 8)    \
    X(zpGeneratePluginData, 16)        \
    X(zpEditPluginData, 12)            \
    X(zpSetValue, 12)                  \
    X(zpSetString, 12)

#ifdef __cplusplus
extern "C" {
#endif

/* The plug-in's name, "Zorvik Plugin for XG beta 2"; the same pointer every time. */
ZP_EXPORT const char* ZP_CALL zpGetPluginName(void);

/* A one-line copyright text; the same pointer every time. */
ZP_EXPORT const char* ZP_CALL zpGetCopyright(void);

/* Does nothing and shows nothing; the argument is not read. */
ZP_EXPORT void ZP_CALL zpConfigDialog(int32_t unused);

/* Stores 1 in *first and 0 in *second; writes nothing through a null pointer. */
ZP_EXPORT void ZP_CALL zpGetID(uint16_t* first, uint16_t* second);

/* The number of groups the host may list (15). */
ZP_EXPORT int32_t ZP_CALL zpGetGroupIDs(void);

/* Group `index` (0..count-1): stores its id in *groupId and returns its
 * display name. Outside that range, or with a null word, returns null and
 * stores nothing. */
ZP_EXPORT const char* ZP_CALL zpGetDisplayNameOfGroupID(int32_t index, uint16_t* groupId);

/* Writes the record list of group `groupId` (low 16 bits) into `buffer`,
 * which must hold ZP_LIST_CAPACITY (1520) bytes. An effect block first asks for its type in a
 * modal dialog owned by a child of `parentWindow`. Returns 1 when the list
 * was written, 0 when nothing was written (unknown group, dialog cancelled,
 * null buffer). `extraArg` is not read. */
ZP_EXPORT int32_t ZP_CALL zpGeneratePluginData(void* parentWindow, uint32_t groupId, uint8_t* buffer,
                                                int32_t extraArg);

/* Lets the user change `record` in the dialog its parameter calls for.
 * Returns `resultCode` when the user confirmed and the record was updated;
 * 0, with the record untouched, after Cancel or when nothing governs it. */
ZP_EXPORT int32_t ZP_CALL zpEditPluginData(void* parentWindow, uint8_t* record, int32_t resultCode);

/* Sets the record's value, clamped into its range, with its value text and
 * message data bytes. Returns `resultCode`, or 0 when nothing governs the
 * record (then nothing is written). */
ZP_EXPORT int32_t ZP_CALL zpSetValue(uint8_t* record, int32_t resultCode, uint32_t value);

/* Sets the record's value from a text: a number, or a text the plug-in
 * shows. Returns `resultCode`; 0, with the record untouched, when nothing
 * governs it or nothing can be read from the text. */
ZP_EXPORT int32_t ZP_CALL zpSetString(uint8_t* record, int32_t resultCode, const char* text);

#if !defined(_WIN32)
/* A native build's extra export for test hosts: installs the scripted user
 * who answers the in-memory dialogs (null removes it). */
ZP_EXPORT void ZP_CALL zpInstallScriptedUser(ZpScriptedUserFn user, void* context);
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZPXG_PLUGIN_ABI_H */
