// Files on disk: a file is named by a FileSpec and has two parts, its data
// (the named file itself) and its resources. On Windows the resources live in
// a companion file beside it whose name ends in ".qtr" (older installations
// used ".#RES"), so the two parts are two different files.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <string>

class LString;

// The endings of a file's resource companions, in the order they are
// looked for.
constexpr const char* kResourceFileEndings[] = {".qtr", ".#RES"};

// Permissions of OpenDataFile and OpenResourceFile.
constexpr SInt8 kFileReadPermission = 1;
constexpr SInt8 kFileReadWritePermission = 3;

// The kinds of file the program tells apart by name.
constexpr OSType kDocumentFileType = FourCharCode("xDOC");
constexpr OSType kDataFileType = FourCharCode("xDAT");
constexpr OSType kOptionsFileType = FourCharCode("xOPT");
constexpr OSType kSoundFileType = FourCharCode("xSND");
constexpr OSType kPluginFileType = FourCharCode("xPLG");
constexpr OSType kSceneryFileType = FourCharCode("xSCN");
constexpr OSType kProgramCreator = FourCharCode("xCNV");

// String list of the file dialogs' filters and of the document and options
// name endings.
enum : SInt16 {
    kFileKindStrings = 10063,
    kOptionsFilterItem = 1,
    kOptionsExtensionItem = 2,
    kMovieFilterItem = 3,
    kOtherFilterItem = 5,
    kDocumentExtensionItem = 6,
    kDataFilterItem = 7,
};

class LFile {
public:
    explicit LFile(const FileSpec& spec);
    virtual ~LFile();
    LFile(const LFile&) = delete;
    LFile& operator=(const LFile&) = delete;

    // Closes both parts, then names another file.
    virtual void SetFileSpec(const FileSpec& spec);
    // An alias record of this file relative to fromFile (may be nil); nil
    // when none could be made. The caller owns the handle.
    virtual Handle CreateAliasRecord(const FileSpec* fromFile);
    // Creates this file holding an empty resource map.
    virtual void CreateResourceFile(OSType creator, OSType fileType, SInt16 scriptCode);
    virtual void CreateDataFile(OSType creator, OSType fileType, SInt16 scriptCode);
    // Opens the data part; a resource file's name is refused with fnfErr.
    virtual SInt16 OpenDataFile(SInt8 permission);
    virtual void CloseDataFile();
    // The whole data part in a new handle that the caller owns.
    virtual Handle ReadDataFile();
    // Replaces the data part by count bytes of buffer; the count written.
    virtual SInt32 WriteDataFile(const void* buffer, SInt32 count);
    // Opens the resources: the file itself, else its ".qtr" companion, else
    // its ".#RES" one. -1 when none opened and the Toolbox gave no error.
    // Throws fnfErr when there is none, and the read error of one that is
    // there but damaged.
    virtual SInt16 OpenResourceFile(SInt8 permission);
    virtual void CloseResourceFile();

    void GetFileSpec(FileSpec& outSpec) const { outSpec = mFileSpec; }
    const FileSpec& GetFileSpec() const { return mFileSpec; }
    SInt16 GetDataFileRef() const { return mDataFileRef; }
    SInt16 GetResourceFileRef() const { return mResourceFileRef; }

protected:
    FileSpec mFileSpec;
    SInt16 mDataFileRef = -1;
    SInt16 mResourceFileRef = -1;

private:
    SInt16 TryOpenResources(const std::string& path, SInt8 permission);
};

// A specification of a full path given as text. Paths over 255 characters,
// which a FileSpec record cannot name, give bdNamErr.
OSErr MakeFileSpecFromPath(const std::string& path, FileSpec& outSpec);

// The last component of a path (after its last backslash or slash).
std::string FileNameOfPath(const std::string& path);

// Whether the name of the file at path ends in ".qtr" or ".#RES" (any case):
// the file holds another file's resources.
bool IsResourceFileName(const std::string& path);

// The kind of file a FileSpec names, told by the ending of its file name
// (any case); 0 for none. outIsDataPart is false when the name is that of a
// resource companion, whose kind is then told by the name before its ending
// (Stars.ssd.qtr is the resource part of a data file).
OSType FileTypeFromName(const FileSpec& spec, Boolean& outIsDataPart);

// Upper-cases text in place and answers whether name contains it (by name's
// comparison function).
bool NameContains(const LString& name, LString& text);

// The file name of spec without its folders, and without a three-letter
// extension ("C:\Sky\Orion.txt" gives "Orion").
void GetDisplayName(const FileSpec& spec, LString& outName);
