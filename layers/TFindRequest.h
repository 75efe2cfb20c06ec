// What a layer's search asks of the Find window that runs it: which kind
// the user chose and whether a name holds the text looked for. The window
// belongs to the tool windows above the layers; it hands itself to each
// layer's FindNext through this interface.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

class LString;

class TFindRequest {
public:
    virtual ~TFindRequest() = default;

    // The kind chosen in the Find window: kFindAllKindsItem (1) for every
    // kind, else the item a handler appended.
    virtual SInt16 GetChosenKind() const = 0;
    // True when the text looked for (upper-cased when it was typed) occurs
    // in the candidate, which the layer upper-cases before asking.
    virtual Boolean MatchesSearchText(const LString& upperCased) const = 0;
    // The text looked for, upper-cased, for layers that read it themselves
    // (a star's Greek letter and constellation, a catalogue number).
    virtual std::string GetSearchText() const = 0;
    // Lets the window show that a long search is still going.
    virtual void AnimateSpinner() {}
};
