// A web-sky store in a scratch folder, and the bookmark blocks, records and
// objects the web-sky tests fill it with.
#pragma once

#include "core/UPascalString.h"
#include "websky/PluginInterface.h"
#include "websky/TEnclosure.h"
#include "websky/TVarnPlugin.h"

#include "support/scratch_directory.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TestSupport {

// The user file, backup, temporary file, shared folder and preferences, all
// in the scratch folder.
inline TVarnPlugin::Files WebSkyFiles(const ScratchDirectory& scratch)
{
    TVarnPlugin::Files files;
    files.store.userFile = scratch.Path("Bookmarks.dat");
    files.store.backupFile = scratch.Path("Bookmarks backup.dat");
    files.store.temporaryFile = scratch.Path("Enclosures.temp");
    files.store.sharedFolder = scratch.Path("Shared") + "\\";
    files.preferences = scratch.Path("Web Sky Preferences");
    return files;
}

inline PluginObjectInfo Object(SInt32 identifier, const std::string& name, SInt32 serial, double declination = 0.5)
{
    PluginObjectInfo object{};
    CToPascalString(object.name, name.c_str());
    object.identifier = identifier;
    object.layerSerial = serial;
    object.declination = declination;
    object.isLayerObject = 1;
    return object;
}

inline std::string Block(const std::string& address, const std::string& name, const std::string& title, UInt32 serial)
{
    const std::vector<UInt8> bytes = TURLEnclosure(address, title, name, 0, true, serial).Flatten();
    return std::string(bytes.begin(), bytes.end());
}

// A record of another kind, which the web sky neither shows nor exports.
inline const std::string kTextRecord = std::string("eTXT\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00note", 18);

inline std::vector<UInt8> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::vector<UInt8>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

} // namespace TestSupport
