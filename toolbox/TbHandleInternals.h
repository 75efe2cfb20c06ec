// What the resource files need of the handle store beyond the public calls.
#pragma once

#include "toolbox/ToolboxTypes.h"

// True while handle is a live handle of ours.
bool TbIsLiveHandle(Handle handle);

// A new handle whose master pointer is nil (no block yet), or nil.
Handle TbNewEmptyHandle();

// Sets or clears the resource bit of a live handle.
void TbMarkResourceHandle(Handle handle, bool isResource);

// Called by TbDisposeHandle for a handle that carries the resource bit, before
// the handle goes away. Defined by the resource files.
void TbForgetResourceHandle(Handle handle);
