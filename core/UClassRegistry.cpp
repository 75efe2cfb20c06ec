/*
 * Keeps creator functions in a sorted vector and uses them to build objects from a stream.
 * Registration and lookup share one binary search, and the free functions forward to a single
 * registry that stays null until something is registered. A reader takes the ID with ReadClassID,
 * then hands it and the same stream to MakeObjectByClassID, whose creator continues behind the ID.
 */
#include "core/UClassRegistry.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "toolbox/TbByteOrder.h"

#include <algorithm>
#include <cstring>

namespace {

LClassRegistry* sRegistry = nullptr;

} // namespace

std::vector<LClassRegistry::Entry>::const_iterator LClassRegistry::Find(SInt32 classID) const
{
    // Gives the first entry whose ID is not below classID. That may be another ID or the end, so
    // callers compare before using it.
    return std::lower_bound(mEntries.begin(), mEntries.end(), classID,
                            [](const Entry& entry, SInt32 id) { return entry.classID < id; });
}

void LClassRegistry::Register(OSType classID, ClassCreatorFunc creator)
{
    const SInt32 id = SInt32(classID);
    // Find answers a const_iterator; its offset from the start yields a mutable one, through which
    // the creator can be replaced.
    auto place = mEntries.begin() + (Find(id) - mEntries.cbegin());
    if (place != mEntries.end() && place->classID == id)
        place->creator = creator;
    else
        mEntries.insert(place, Entry{id, creator});
}

ClassCreatorFunc LClassRegistry::FindCreator(OSType classID) const
{
    const SInt32 id = SInt32(classID);
    auto found = Find(id);
    return found != mEntries.end() && found->classID == id ? found->creator : nullptr;
}

void* LClassRegistry::MakeObject(OSType classID, LStream* stream) const
{
    ClassCreatorFunc creator = FindCreator(classID);
    return creator != nullptr ? creator(stream) : nullptr;
}

void RegisterClassCreator(OSType classID, ClassCreatorFunc creator)
{
    if (sRegistry == nullptr)
        sRegistry = new LClassRegistry;
    sRegistry->Register(classID, creator);
}

ClassCreatorFunc FindClassCreatorForTesting(OSType classID)
{
    return sRegistry != nullptr ? sRegistry->FindCreator(classID) : nullptr;
}

void* MakeObjectByClassID(OSType classID, LStream* stream)
{
    return sRegistry != nullptr ? sRegistry->MakeObject(classID, stream) : nullptr;
}

void WriteClassID(LStream* stream, OSType classID)
{
    stream->WriteUInt32(classID);
}

OSType ReadClassID(LStream* stream)
{
    unsigned char bytes[4];
    stream->ReadExactly(bytes, sizeof(bytes));
    return TbBigEndian::ReadU32(bytes);
}

void ReportUnregisteredClassID(OSType classID)
{
    static constexpr char kPrefix[] = "Unregistered ClassID: ";
    // sizeof(kPrefix) already counts a zero byte, so 4 more bytes hold the ID and the text still
    // ends in zero.
    char text[sizeof(kPrefix) + 4];
    std::memcpy(text, kPrefix, sizeof(kPrefix) - 1);
    for (int i = 0; i < 4; ++i)
        text[sizeof(kPrefix) - 1 + i] = char(classID >> (24 - 8 * i));
    text[sizeof(kPrefix) + 3] = 0;
    SignalString_(text);
}
