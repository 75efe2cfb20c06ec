// A receiver that keeps every message it hears, with the 32-bit value a
// value message points to.
#pragma once

#include "core/LSender.h"

#include <utility>
#include <vector>

class TMessageRecorder : public LReceiver {
public:
    // Messages whose parameter is not a pointer to a value.
    static bool CarriesValue(SInt32 message)
    {
        return message > 0 && message != msg_SenderDestroyed && message != 203 && message != 204 &&
               message < 10000;
    }
    void ReceiveMessage(SInt32 message, void* parameter) override
    {
        const SInt32 value = CarriesValue(message) && parameter != nullptr ? *static_cast<SInt32*>(parameter) : 0;
        heard.emplace_back(message, value);
        parameters.push_back(parameter);
    }
    void Clear()
    {
        heard.clear();
        parameters.clear();
    }
    std::vector<std::pair<SInt32, SInt32>> heard;
    std::vector<void*> parameters;
};
