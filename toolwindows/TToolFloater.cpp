#include "toolwindows/TToolFloater.h"

TToolFloater::TToolFloater(LStream& stream)
    : LWindow(stream)
{
}

TToolFloater::~TToolFloater() = default;

void TToolFloater::SaveWindowBounds() {}

void TToolFloater::ReceiveMessage(SInt32 message, void*)
{
    if (message == msg_ActiveSceneChanged)
        ActiveSceneChanged();
}
