// Resource files and their resources.
//
// Open resource files form a chain in the order they were opened. One file
// is current; a search of the chain starts at the current file and goes on
// through the files opened before it (so, with the newest file current, the
// newest file wins). Opening a file makes it current.
//
// A resource handed out twice is the same handle until it is released. Its
// state byte carries kHandleResource. Disposing it with TbDisposeHandle is
// safe: its file forgets the handle and loads the resource afresh when asked
// again.
//
// Changes are kept in memory and written when the file is updated or closed
// (only files opened with permission 3). The whole file is rewritten then;
// its length is set first, so that a full disk is found before the old
// contents are touched.
//
// Every call sets the error that TbResError() answers afterwards:
// resNotFound (-192) no such resource, resFNotFound (-193) no such resource
// file, addResFailed (-194), rmvResFailed (-196), resAttrErr (-198) a changed
// resource that is not written yet cannot be released or detached,
// mapReadErr (-199) not a resource file, wrPermErr (-61) the file was opened
// read-only, or a file error.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

// Opens the resource file of spec with permission 1 (read) or 3 (read and
// write) and makes it current; its reference, or -1 with the error set. A
// file that is not a resource file (any offset of its header or map outside
// the file) is refused with mapReadErr. A file already open answers its
// existing reference and becomes current again.
SInt16 TbOpenResourceFile(const FileSpec* spec, SInt8 permission);

// Creates a file holding an empty resource map. An empty file of that name is
// given the map; a file with contents is left alone (dupFNErr). Creator,
// type and script are not kept (the kind of a file is told by its name).
OSErr TbCreateResourceFile(const FileSpec* spec, OSType creator, OSType fileType, SInt16 scriptCode);

// Writes back the changes (permission 3), disposes the handles of the file's
// resources that were not detached, and closes the file. When it was
// current, the file opened before it becomes current (or the newest one left).
void TbCloseResourceFile(SInt16 ref);

// Closes every resource file, newest first.
void TbCloseAllResourceFiles();

// The current resource file, 0 when none is open. TbUseResourceFile(0) makes
// none current (searches of the chain then find nothing).
SInt16 TbCurrentResourceFile();
void TbUseResourceFile(SInt16 ref);

// The resource from the chain, or from the current file only; nil when
// missing (resNotFound). With loading off, a resource not yet loaded comes
// back as a handle without a block (its master pointer nil): enough to tell
// that it exists.
Handle TbGetResource(ResType type, SInt16 id);
Handle TbGetResourceInCurrentFile(ResType type, SInt16 id);
void TbSetResourceLoading(Boolean load);

// Disposes a resource handle; the resource stays in its file.
void TbReleaseResource(Handle resource);

// Makes a resource handle the caller's own plain handle.
void TbDetachResource(Handle resource);

// Adds a plain handle as a new resource of the current file (name may be nil
// or empty for none); the handle becomes the resource. A resource of the same
// type and id already in that file is refused (addResFailed), so that no
// resource becomes unreachable.
void TbAddResource(Handle data, ResType type, SInt16 id, ConstStringPtr name);

// Takes a resource out of its file; the handle becomes a plain handle that
// the caller disposes.
void TbRemoveResource(Handle resource);

// Marks a resource as changed, so that its handle's contents are written.
void TbChangedResource(Handle resource);

// Takes a changed resource's contents for writing now, so the handle may be
// released; the file itself is written by TbUpdateResourceFile or the close.
void TbWriteResource(Handle resource);

// Writes the file's changes.
void TbUpdateResourceFile(SInt16 ref);

// Item index (from 1) of the string list 'STR#' listID from the chain, into
// out; empty when the list or the item is missing.
void TbGetIndexedString(StringPtr out, SInt16 listID, SInt16 index);

// The string resource 'STR ' id from the chain (a Pascal string in a handle).
Handle TbGetString(SInt16 id);

OSErr TbResError();
