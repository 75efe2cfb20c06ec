// Objects stored by kind are a four-character class ID followed by the
// class's own data. The registry maps each class ID to the function that
// builds a new object of that class from a stream, so a reader can make an
// object whose class it learns only from the stream.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <cstddef>
#include <vector>

class LStream;

// Builds a new object from the data that follows its class ID in the stream.
using ClassCreatorFunc = void* (*)(LStream* stream);

// The class ID that stands for "no object".
constexpr OSType kNullClassID = FourCharCode("null");

class LClassRegistry {
public:
    // A second registration of an ID replaces its creator.
    void Register(OSType classID, ClassCreatorFunc creator);
    // Nil when the ID is not registered.
    ClassCreatorFunc FindCreator(OSType classID) const;
    void* MakeObject(OSType classID, LStream* stream) const;
    std::size_t Count() const { return mEntries.size(); }

private:
    struct Entry {
        SInt32 classID;
        ClassCreatorFunc creator;
    };
    // Kept sorted by ID as a signed value, for a binary search.
    std::vector<Entry> mEntries;

    std::vector<Entry>::const_iterator Find(SInt32 classID) const;
};

// The program's one registry, made on the first registration.
void RegisterClassCreator(OSType classID, ClassCreatorFunc creator);
// The creator of the ID; nil when it is not registered. Tests check the
// program's registrations with it.
ClassCreatorFunc FindClassCreatorForTesting(OSType classID);
// The new object, or nil when the ID is not registered. Nothing is reported
// here: each caller knows best what a missing class means to it.
void* MakeObjectByClassID(OSType classID, LStream* stream);

// A stored object starts with its class ID, most significant byte first; the
// object writes its own data behind it. kNullClassID stores "no object".
void WriteClassID(LStream* stream, OSType classID);

// Reads the class ID in front of a stored object. A class ID cut short by
// the end of the stream throws the stream's read error, where a typed read
// would answer 0 and the object's data could be taken for something else.
OSType ReadClassID(LStream* stream);

// Reports "Unregistered ClassID: " followed by the ID's four characters.
void ReportUnregisteredClassID(OSType classID);
