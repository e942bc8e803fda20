// The note lengths of the numeric dialog's delay calculator, one table for
// the dialog's list and for what zphost's help says the calculator takes.
#pragma once

#include <array>
#include <cstdint>

namespace zpxg::dialogs {

// Ticks count 192 to a whole note. A name n is a 1/n note; "." dots it
// (x 1.5), "/3" makes it a triplet (x 2/3).
struct NoteLengthEntry {
    int32_t ticks;
    const char* name;  // null in the end row
};

//                                                        ticks  name
inline constexpr std::array<NoteLengthEntry, 16> NoteLengthTable = {{
    {192, "1"},
    { 96, "2"},
    {144, "2."},
    { 64, "2/3"},
    { 48, "4"},
    { 72, "4."},
    { 32, "4/3"},
    { 24, "8"},
    { 36, "8."},
    { 16, "8/3"},
    { 12, "16"},
    { 18, "16."},
    {  8, "16/3"},
    {  6, "32"},
    {  9, "32."},
    {  0, nullptr},
}};
static_assert(NoteLengthTable.size() == 16 && NoteLengthTable.back().name == nullptr);

}  // namespace zpxg::dialogs
