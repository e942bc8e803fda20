/* The host's view of the plug-in is plain C: both ABI headers must compile
 * alone as C. */
#include "plugin/abi.h"
#include "forms/headless/scripted_user_table.h"

int zpxg_abi_header_is_c(void) { return (int)sizeof(ZpDialogApi); }
