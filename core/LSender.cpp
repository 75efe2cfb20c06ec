#include "core/LSender.h"

// ---------------------------------------------------------------------------
// LSender

LSender::~LSender()
{
    // Receivers learn of the end while the sender still exists.
    NotifyReceivers(msg_SenderDestroyed, this);
    LWalkableList<LReceiver*>::Cursor cursor(mReceivers);
    LReceiver* receiver;
    while (cursor.Next(receiver))
        receiver->RemoveSender(this);
}

void LSender::AddReceiver(LReceiver* receiver)
{
    if (receiver != nullptr && mReceivers.Append(receiver))
        receiver->AddSender(this);
}

void LSender::RemoveReceiver(LReceiver* receiver)
{
    if (receiver == nullptr)
        return;
    mReceivers.Remove(receiver);
    receiver->RemoveSender(this);
}

bool LSender::HasReceiver(const LReceiver* receiver) const
{
    return mReceivers.Contains(const_cast<LReceiver*>(receiver));
}

void LSender::NotifyReceivers(SInt32 message, void* parameter)
{
    if (!mSending)
        return;
    // The cursor ends the walk by itself should a receiver destroy this
    // sender; nothing of the sender is touched after a receiver returns.
    LWalkableList<LReceiver*>::Cursor cursor(mReceivers);
    LReceiver* receiver;
    while (cursor.Next(receiver)) {
        if (receiver->IsReceiving())
            receiver->ReceiveMessage(message, parameter);
    }
}

// ---------------------------------------------------------------------------
// LReceiver

LReceiver::~LReceiver()
{
    while (!mSenders.IsEmpty())
        mSenders.Last()->RemoveReceiver(this);
}

bool LReceiver::HasSender(const LSender* sender) const
{
    return mSenders.Contains(const_cast<LSender*>(sender));
}

void LReceiver::AddSender(LSender* sender)
{
    mSenders.Append(sender);
}

void LReceiver::RemoveSender(LSender* sender)
{
    mSenders.Remove(sender);
}
