#include "core/UClassRegistry.h"

#include <algorithm>

namespace {

LClassRegistry* sRegistry = nullptr;

} // namespace

std::vector<LClassRegistry::Entry>::const_iterator LClassRegistry::Find(SInt32 classID) const
{
    return std::lower_bound(mEntries.begin(), mEntries.end(), classID,
                            [](const Entry& entry, SInt32 id) { return entry.classID < id; });
}

void LClassRegistry::Register(OSType classID, ClassCreatorFunc creator)
{
    const SInt32 id = SInt32(classID);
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

void* MakeObjectByClassID(OSType classID, LStream* stream)
{
    return sRegistry != nullptr ? sRegistry->MakeObject(classID, stream) : nullptr;
}
