// The buffered write stream: whatever the pieces and the buffer's size, the
// target ends up with the bytes a plain stream would hold, the marker and
// length agree with the plain stream's at every step, and a target that
// refuses bytes makes the write or flush that handed them on fail.
#include "core/LBufferStream.h"
#include "core/LBufferedWriteStream.h"
#include "core/LHandleStream.h"
#include "core/UDebugging.h"
#include "toolbox/TbMemory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

Bytes Pattern(SInt32 count, UInt8 seed)
{
    Bytes bytes(static_cast<size_t>(count));
    for (SInt32 i = 0; i < count; ++i)
        bytes[size_t(i)] = UInt8(seed + i * 7);
    return bytes;
}

Bytes HandleBytes(LHandleStream& stream)
{
    Handle handle = stream.GiveUpHandle();
    Bytes bytes(*handle, *handle + TbGetHandleSize(handle));
    TbDisposeHandle(handle);
    return bytes;
}

// One step of a script: a write of count bytes, or (count < 0) a move of
// the marker to position.
struct TStep {
    SInt32 count;
    SInt32 position = 0;
};

void Apply(LStream& stream, const TStep& step, UInt8 seed)
{
    if (step.count < 0) {
        stream.MoveMarker(step.position, kStreamFromStart);
        return;
    }
    const Bytes bytes = Pattern(step.count, seed);
    stream.WriteExactly(bytes.data(), step.count);
}

} // namespace

// Each script runs on a plain stream and through buffers smaller than,
// equal to and larger than its pieces; the bytes, marker and length agree.
TEST(BufferedWriteStream, WritesWhatAPlainStreamHolds)
{
    struct TCase {
        const char* what;
        std::vector<TStep> steps;
    };
    const std::vector<TCase> cases = {
        {"small pieces filling the buffer several times", {{3}, {5}, {8}, {1}, {13}, {2}, {16}, {7}}},
        {"a piece larger than the buffer between small ones", {{5}, {100}, {3}, {40}}},
        {"a placeholder patched after what follows it",
         {{4}, {16}, {30}, {-1, 4}, {16}, {-1, 50}, {9}}},
        {"a header written last over the start", {{24}, {50}, {20}, {-1, 0}, {24}}},
        {"a write inside the gathered bytes", {{10}, {-1, 3}, {4}, {6}, {-1, 20}, {5}}},
        {"a move to where the gathered bytes end", {{10}, {-1, 10}, {10}}},
    };
    for (const TCase& c : cases) {
        for (const SInt32 bufferBytes : {1, 7, 16, 1000}) {
            SCOPED_TRACE(std::string(c.what) + ", buffer " + std::to_string(bufferBytes));
            LHandleStream plain;
            LHandleStream target;
            {
                LBufferedWriteStream buffered(target, bufferBytes);
                UInt8 seed = 1;
                for (const TStep& step : c.steps) {
                    Apply(plain, step, seed);
                    Apply(buffered, step, seed);
                    ++seed;
                    EXPECT_EQ(buffered.GetMarker(), plain.GetMarker());
                    EXPECT_EQ(buffered.GetLength(), plain.GetLength());
                }
                EXPECT_EQ(buffered.Flush(), noErr);
                EXPECT_FALSE(buffered.HasFailed());
            }
            EXPECT_EQ(HandleBytes(target), HandleBytes(plain));
        }
    }
}

// A read sees the bytes written before it, gathered or not.
TEST(BufferedWriteStream, ReadsWhatWasWritten)
{
    LHandleStream target;
    LBufferedWriteStream buffered(target, 64);
    const Bytes bytes = Pattern(20, 9);
    buffered.WriteExactly(bytes.data(), 20);
    buffered.MoveMarker(5, kStreamFromStart);
    Bytes read(10);
    buffered.ReadExactly(read.data(), 10);
    EXPECT_EQ(read, Bytes(bytes.begin() + 5, bytes.begin() + 15));
    EXPECT_EQ(buffered.GetMarker(), 15);
}

// A target of 10 bytes that cannot grow: the bytes past it fail the write
// that hands them on, or the flush, and the stream is marked failed.
TEST(BufferedWriteStream, AFullTargetFailsTheWriteOrFlushThatReachesIt)
{
    char memory[10] = {};
    const Bytes bytes = Pattern(8, 3);
    {
        // Gathered until the flush, which fails.
        LBufferStream target(memory, sizeof memory);
        LBufferedWriteStream buffered(target, 64);
        buffered.WriteExactly(bytes.data(), 8);
        buffered.WriteExactly(bytes.data(), 8);
        EXPECT_EQ(buffered.Flush(), err_StreamWrite);
        // Nothing is left to hand on after a failed flush.
        EXPECT_EQ(buffered.Flush(), noErr);
    }
    {
        // The second write overflows the buffer and hands on the first
        // eight bytes; the third hands on the second eight, which do not fit.
        LBufferStream target(memory, sizeof memory);
        LBufferedWriteStream buffered(target, 12);
        buffered.WriteExactly(bytes.data(), 8);
        buffered.WriteExactly(bytes.data(), 8);
        EXPECT_THROW(buffered.WriteExactly(bytes.data(), 8), ExceptionCode);
        EXPECT_TRUE(buffered.HasFailed());
    }
    {
        // A piece larger than the buffer goes straight to the target.
        LBufferStream target(memory, sizeof memory);
        LBufferedWriteStream buffered(target, 4);
        EXPECT_THROW(buffered.WriteExactly(Pattern(12, 1).data(), 12), ExceptionCode);
        EXPECT_TRUE(buffered.HasFailed());
    }
}
