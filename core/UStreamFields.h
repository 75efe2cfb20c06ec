// Stored records read and written from one list of their fields. A record
// keeps one template that names each field once, with the form it is stored
// in, and hands it a reader or a writer:
//
//     template <typename Fields, typename Record>
//     void StoredFields(Fields& fields, Record& record)
//     {
//         fields.Short(record.top);
//         fields.Flag(record.visible);
//     }
//
// so that a field cannot be added to one direction and not the other. The
// writer is given the record as const; both keep the stream's own error
// handling (a short read answers 0, as the typed reads do).
#pragma once

#include "core/LStream.h"

class UStreamFieldReader {
public:
    explicit UStreamFieldReader(LStream& stream) : fStream(stream) {}

    void Byte(UInt8& value) { value = fStream.ReadUInt8(); }
    void Flag(Boolean& value) { value = fStream.ReadBoolean(); }
    void Short(SInt16& value) { value = fStream.ReadInt16(); }
    void UnsignedShort(UInt16& value) { value = fStream.ReadUInt16(); }
    void Long(SInt32& value) { value = fStream.ReadInt32(); }
    void UnsignedLong(UInt32& value) { value = fStream.ReadUInt32(); }
    void Double(double& value) { value = fStream.ReadFloat64(); }
    // A small value kept in a wider member or field than it is stored in.
    template <typename T>
    void AsLong(T& value) { value = T(fStream.ReadInt32()); }
    // Bytes stored as they are; a short read throws.
    void Bytes(void* bytes, SInt32 count) { fStream.ReadExactly(bytes, count); }
    // Reserved bytes: written as zeros, skipped on reading.
    void ZeroBytes(SInt32 count)
    {
        for (SInt32 i = 0; i < count; ++i)
            fStream.ReadUInt8();
    }
    // Bytes the record does not hold, passed over either way.
    void Skip(SInt32 count) { fStream.MoveMarker(count, kStreamFromMarker); }
    // Where a reader stops when the fields so far ran past the end.
    void ThrowIfShort() { fStream.ThrowIfFailed(); }

private:
    LStream& fStream;
};

class UStreamFieldWriter {
public:
    explicit UStreamFieldWriter(LStream& stream) : fStream(stream) {}

    void Byte(const UInt8& value) { fStream.WriteUInt8(value); }
    void Flag(const Boolean& value) { fStream.WriteBoolean(value); }
    void Short(const SInt16& value) { fStream.WriteInt16(value); }
    void UnsignedShort(const UInt16& value) { fStream.WriteUInt16(value); }
    void Long(const SInt32& value) { fStream.WriteInt32(value); }
    void UnsignedLong(const UInt32& value) { fStream.WriteUInt32(value); }
    void Double(const double& value) { fStream.WriteFloat64(value); }
    template <typename T>
    void AsLong(const T& value) { fStream.WriteInt32(SInt32(value)); }
    void Bytes(const void* bytes, SInt32 count) { fStream.WriteExactly(bytes, count); }
    void ZeroBytes(SInt32 count)
    {
        for (SInt32 i = 0; i < count; ++i)
            fStream.WriteUInt8(0);
    }
    void Skip(SInt32 count) { fStream.MoveMarker(count, kStreamFromMarker); }
    void ThrowIfShort() {}

private:
    LStream& fStream;
};
