// Counts the GDI objects, icons and borrowed device contexts that this test
// program holds, by watching the calls that make and free them.
//
// GetGuiResources cannot be relied on for this: under Wine it answers 0
// whatever the process holds. The program's calls to gdi32 and user32 go
// through its import table, so the counter puts its own functions there:
// each handle a watched call makes is remembered until a call frees it.
#pragma once

#include <cstddef>

namespace GdiObjectCounter {

// Starts watching (once per run; later calls do nothing). False when the
// import table could not be changed or the program imports no DeleteObject.
bool Install();

// Handles made through a watched call and not freed since.
std::size_t LiveHandles();

} // namespace GdiObjectCounter
