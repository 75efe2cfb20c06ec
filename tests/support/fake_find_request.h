// The Find window as a layer sees it: the text is upper-cased already, as
// the window does when the user types it.
#pragma once

#include "core/LString.h"
#include "layers/TFindRequest.h"

#include <string>
#include <utility>

namespace TestSupport {

class TFakeFindRequest : public TFindRequest {
public:
    TFakeFindRequest(std::string text, SInt16 kind) : fText(std::move(text)), fKind(kind) {}
    SInt16 GetChosenKind() const override { return fKind; }
    Boolean MatchesSearchText(const LString& upperCased) const override
    {
        const std::string candidate(reinterpret_cast<const char*>(upperCased.ConstTextPtr()), upperCased.Length());
        return candidate.find(fText) != std::string::npos;
    }
    std::string GetSearchText() const override { return fText; }

    std::string fText;
    SInt16 fKind;
};

} // namespace TestSupport
