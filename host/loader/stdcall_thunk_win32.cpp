#include "host/loader/stdcall_thunk_win32.h"

// EDI is callee-saved in every 32-bit Windows convention, so it keeps the
// stack pointer from before the pushes across the call.
asm(R"(
    .text
    .globl _zphostCallStdcall
    .def _zphostCallStdcall; .scl 2; .type 32; .endef
_zphostCallStdcall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl %esp, %edi
1:
    testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:
    call *8(%ebp)
    movl %esp, %ecx
    subl %edi, %ecx
    movl %edi, %esp
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
