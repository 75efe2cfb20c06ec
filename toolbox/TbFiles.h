// File specifications and the data-file calls.
//
// Errors are 16-bit Toolbox errors: fnfErr (-43) file not found, dirNFErr
// (-120) folder not found, nsvErr (-35) no such drive, bdNamErr (-37) a name
// Windows cannot take, dupFNErr (-48) the file exists already, opWrErr (-49)
// the file is open for writing through another of our references, fBsyErr
// (-47) the file is busy (kept from us by someone else, or deleted while
// open), permErr (-54) access refused, wrPermErr (-61) writing through a
// read-only reference, dskFulErr (-34), eofErr (-39), posErr (-40), rfNumErr
// (-51) no such open file.
//
// Creator and file type are taken by the create calls and not stored: on
// Windows the kind of a file is told by its name.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

// A file specification, copied by value.
//
// volume is always 0. parID identifies the folder that holds the file: a
// number this layer gives each folder it has seen (never 0 for a made
// specification), and that TbMakeFileSpec takes back as its folder argument.
// path is the full Windows path as a Pascal string; paths longer than 255
// characters are cut there, and the whole path is kept in fullPath, which the
// file calls use while path still agrees with its beginning (a caller that
// writes path directly makes path the truth again). Because of fullPath the
// record is copied with = (or by value), never with memcpy or memset.
struct FileSpec {
    SInt16 volume;
    SInt32 parID;
    Str255 path;
    std::string fullPath;
};

// Origins of TbSetFilePosition.
constexpr SInt16 kFileFromStart = 1;
constexpr SInt16 kFileFromEnd = 2;    // offset added to the length (0 or negative)
constexpr SInt16 kFileFromMark = 3;   // offset added to the current position

// Makes a specification of pathOrName: a full path (folder 0 means the
// current folder for a relative name), or a name inside the folder dirID of
// an earlier specification. volume must be 0. noErr when the file or folder
// exists; fnfErr when it does not but its folder does (the FileSpec is
// filled and can be used to create the file); dirNFErr when the folder is
// missing or dirID unknown; nsvErr for a missing drive; bdNamErr for an
// empty name or characters Windows does not allow in names (the
// specification is then cleared).
OSErr TbMakeFileSpec(SInt16 volume, SInt32 dirID, ConstStringPtr pathOrName, FileSpec* out);

// The full path that the file calls use for spec.
std::string TbFileSpecPath(const FileSpec& spec);

// Creates an empty file; dupFNErr when it exists. Creator, type and script
// are not kept (see above).
OSErr TbCreateFile(const FileSpec* spec, OSType creator, OSType fileType, SInt16 scriptCode);

// Deletes a closed file (fBsyErr while it is open).
OSErr TbDeleteFile(const FileSpec* spec);

// Opens the file's data with permission 1 (read) or 3 (read and write); the
// reference goes to *ref (-1 on failure). The position starts at 0.
OSErr TbOpenDataFile(const FileSpec* spec, SInt8 permission, SInt16* ref);

OSErr TbCloseFile(SInt16 ref);

// Reads *count bytes at the position into buffer. A read that meets the end
// answers eofErr with *count cut to the bytes read.
OSErr TbReadFile(SInt16 ref, SInt32* count, void* buffer);

// Writes *count bytes at the position; *count becomes the bytes written.
OSErr TbWriteFile(SInt16 ref, SInt32* count, const void* buffer);

// Moves the position. A position before the start answers posErr and leaves
// the position unchanged; beyond the end answers eofErr and moves it to the
// end.
OSErr TbSetFilePosition(SInt16 ref, SInt16 origin, SInt32 offset);
OSErr TbGetFilePosition(SInt16 ref, SInt32* position);

// The length of the file; setting it cuts or extends (with zeros) the file,
// and a position beyond the new end moves to the end.
OSErr TbGetFileLength(SInt16 ref, SInt32* length);
OSErr TbSetFileLength(SInt16 ref, SInt32 length);

// An alias record of target (relative to fromFile, which may be nil): a
// handle that holds the target's full path. *alias is nil on failure.
OSErr TbNewAlias(const FileSpec* fromFile, const FileSpec* target, Handle* alias);
