// Objects stored by kind are a four-character class ID followed by the
// class's own data. The registry maps each class ID to the function that
// builds a new object of that class from a stream.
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
// The new object, or nil when the ID is not registered (the caller decides
// what to report).
void* MakeObjectByClassID(OSType classID, LStream* stream);
