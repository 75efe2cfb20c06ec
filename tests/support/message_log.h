// A receiver that keeps every message it is sent, in order.
#pragma once

#include "core/LSender.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace TestSupport {

class MessageLog : public LReceiver {
public:
    void ReceiveMessage(SInt32 message, void*) override { fMessages.push_back(message); }

    // The messages kept since the last call, in order.
    std::vector<SInt32> Take()
    {
        std::vector<SInt32> taken;
        taken.swap(fMessages);
        return taken;
    }

    std::size_t Count(SInt32 message) const
    {
        return std::size_t(std::count(fMessages.begin(), fMessages.end(), message));
    }

    std::vector<SInt32> fMessages;
};

} // namespace TestSupport
