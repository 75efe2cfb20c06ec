// The plug-ins' say in a drawing pass: the layers hand each object they
// draw to the plug-ins' draw-time functions, which may have it marked under
// its screen point. The plug-in manager lives above the layers; it
// implements TDrawTimeMarks and installs itself in gDrawTimeMarks while it
// exists. Without it, or when no function takes part in the pass, the
// layers fill no record at all.
#pragma once

#include "layers/ObjectDrawRecord.h"
#include "toolbox/ToolboxTypes.h"

#include <cstddef>

class TDrawTimeMarks {
public:
    virtual ~TDrawTimeMarks() = default;

    // Whether a function takes part in the present pass.
    Boolean AreMarksActive() const { return fMarksActive; }
    // Asks the functions taking part about the object the record describes
    // and marks it when one says so.
    void RunDrawTimeFuncs(TObjectDrawRecord& record)
    {
        if (AskDrawTimeFuncs(record))
            DrawMark(record);
    }
    // The two halves, for a layer that asks about many objects before it
    // draws them: whether a function wants the object marked, and the mark
    // under the record's screen point.
    virtual Boolean AskDrawTimeFuncs(TObjectDrawRecord& record) = 0;
    virtual void DrawMark(const TObjectDrawRecord& record) = 0;
    // The first half for a run of objects, each in a record of its own,
    // asked about in turn: outMarked[n] tells whether a function wants the
    // object of records[n] marked; true when one is. A layer drawing many
    // thousand objects makes one call a run instead of one an object.
    virtual Boolean AskDrawTimeFuncsInTurn(TObjectDrawRecord* records, size_t count, Boolean* outMarked);

protected:
    Boolean fMarksActive = false;
};

extern TDrawTimeMarks* gDrawTimeMarks;

// The test a layer makes once per pass.
inline Boolean AreDrawTimeMarksActive()
{
    return gDrawTimeMarks != nullptr && gDrawTimeMarks->AreMarksActive();
}
