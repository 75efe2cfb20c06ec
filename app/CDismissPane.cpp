/*
 * A press on the pane sends its value message at once, with no tracking of the mouse.
 */
#include "app/CDismissPane.h"

void* CDismissPane::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new CDismissPane(*stream));
}

void CDismissPane::HandleClick(const SClickRecord&)
{
    SendValueMessage();
}
