/* The in-memory backend's public header: the table of plain C functions
 * through which a test host's scripted user sees a shown dialog. The native
 * plug-in's extra export zpInstallScriptedUser installs it. The host sees a
 * dialog only through this table; texts it returns stay valid until the
 * host's next action on the dialog. Rows are the dialog's controls in
 * layout order. Actions return 1 when done, 0 when the control is missing or
 * does not take the action. */
#ifndef ZPXG_SCRIPTED_USER_ABI_H
#define ZPXG_SCRIPTED_USER_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZpDialog ZpDialog;

typedef struct ZpDialogApi {
    const char* (*caption)(const ZpDialog* dialog);
    int32_t (*controlCount)(const ZpDialog* dialog);
    const char* (*controlName)(const ZpDialog* dialog, int32_t row);
    const char* (*controlKind)(const ZpDialog* dialog, int32_t row);
    const char* (*controlText)(const ZpDialog* dialog, int32_t row);
    int32_t (*lineCount)(const ZpDialog* dialog, int32_t row);
    const char* (*line)(const ZpDialog* dialog, int32_t row, int32_t k);
    int32_t (*itemIndex)(const ZpDialog* dialog, int32_t row);
    /* Up-downs: position, min, max in one call. */
    int32_t (*spin)(const ZpDialog* dialog, int32_t row, int32_t* min, int32_t* max);
    int32_t (*selectLine)(ZpDialog* dialog, int32_t row, int32_t k);
    int32_t (*typeText)(ZpDialog* dialog, int32_t row, const char* text);
    int32_t (*clickArrow)(ZpDialog* dialog, int32_t row, int32_t up);
    int32_t (*click)(ZpDialog* dialog, int32_t row);
    void (*closeBox)(ZpDialog* dialog);
} ZpDialogApi;

/* Called for every dialog shown; a dialog it leaves open closes as by its close box. */
typedef void (*ZpScriptedUserFn)(const ZpDialogApi* api, ZpDialog* dialog, void* context);

#ifdef __cplusplus
}

namespace zpxg::forms::headless {
// Installs a test host's scripted user, which then sees each shown form only
// through this table; null removes it. The plug-in's native test hook calls it.
void InstallScriptedUserTable(ZpScriptedUserFn user, void* context);
}  // namespace zpxg::forms::headless
#endif

#endif
