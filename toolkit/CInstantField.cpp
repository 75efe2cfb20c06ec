/*
 * Hooks the edit field's text changes and reports each to receivers, passing itself along.
 */
#include "toolkit/CInstantField.h"

CInstantField::CInstantField(LStream& stream) : LEditField(stream) {}

void* CInstantField::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new CInstantField(*stream));
}

void CInstantField::TextChanged()
{
    NotifyReceivers(GetPaneID(), this);
}
