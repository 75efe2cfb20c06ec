// Memory filled while helping threads meet its pages ahead of the filling:
// every byte the filling wrote is still there, whatever the size and
// alignment, and a filling that stops early ends cleanly.
#include "datatools/TPageToucher.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

unsigned char Pattern(size_t at)
{
    return static_cast<unsigned char>(at * 131 + 7) | 1;   // never zero
}

} // namespace

TEST(PageToucher, EveryFilledByteStays)
{
    const struct {
        size_t bytes;
        size_t offset;   // from a page boundary
        size_t filled;
    } cases[] = {
        {0, 0, 0},
        {100000, 0, 100000},             // too small for helpers
        {(1u << 20) + 1, 0, (1u << 20) + 1},
        {40u << 20, 1, 40u << 20},       // the start in the middle of a page
        {40u << 20, 4095, 40u << 20},
        {40u << 20, 0, 9u << 20},        // the filling stops early
    };
    for (const auto& c : cases) {
        std::unique_ptr<unsigned char[]> memory(new unsigned char[c.bytes + 2 * 4096]);
        const size_t lead = (4096 - reinterpret_cast<size_t>(memory.get()) % 4096) % 4096 + c.offset;
        unsigned char* start = memory.get() + lead;
        size_t wrong = 0;
        {
            TPageToucher toucher(start, c.bytes);
            // In pieces of uneven length, as records and texts come.
            for (size_t at = 0, piece = 1; at < c.filled; piece = piece % 97 + 1) {
                const size_t end = std::min(at + piece, c.filled);
                toucher.Reach(end);
                for (; at < end; ++at)
                    start[at] = Pattern(at);
            }
        }
        for (size_t at = 0; at < c.filled; ++at)
            wrong += start[at] != Pattern(at) ? 1 : 0;
        EXPECT_EQ(wrong, 0u) << c.bytes << " bytes at offset " << c.offset;
    }
}
