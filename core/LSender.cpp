#include "core/LSender.h"

#include "core/LArrayCursor.h"

namespace {

// The lists hold pointers as their items; each pointer is listed once.
template <typename T>
bool IsListed(const LArray& list, const T* item)
{
    return list.IndexOfItem(&item) != kArrayIndexBad;
}

template <typename T>
bool AppendOnce(LArray& list, T* item)
{
    if (IsListed(list, item))
        return false;
    list.InsertItems(1, kArrayIndexLast, &item);
    return true;
}

template <typename T>
void Unlist(LArray& list, T* item)
{
    list.DeleteItem(&item);
}

} // namespace

// ---------------------------------------------------------------------------
// LSender

LSender::~LSender()
{
    // Receivers learn of the end while the sender still exists.
    NotifyReceivers(msg_SenderDestroyed, this);
    LArrayCursor cursor(mReceivers);
    LReceiver* receiver;
    while (cursor.Advance(&receiver))
        receiver->RemoveSender(this);
}

void LSender::AddReceiver(LReceiver* receiver)
{
    if (receiver == nullptr || !AppendOnce(mReceivers, receiver))
        return;
    // Both sides or neither: a receiver that cannot list this sender is
    // taken off again.
    try {
        receiver->AddSender(this);
    } catch (...) {
        Unlist(mReceivers, receiver);
        throw;
    }
}

void LSender::RemoveReceiver(LReceiver* receiver)
{
    if (receiver == nullptr)
        return;
    Unlist(mReceivers, receiver);
    receiver->RemoveSender(this);
}

bool LSender::HasReceiver(const LReceiver* receiver) const
{
    return IsListed(mReceivers, receiver);
}

void LSender::NotifyReceivers(SInt32 message, void* parameter)
{
    if (!mSending)
        return;
    // The array tells the cursor of every change made by a receiver, and
    // stops it should a receiver destroy this sender; nothing of the sender
    // is touched after a receiver returns but through the cursor.
    LArrayCursor cursor(mReceivers);
    LReceiver* receiver;
    while (cursor.Advance(&receiver)) {
        if (receiver->IsReceiving())
            receiver->ReceiveMessage(message, parameter);
    }
}

// ---------------------------------------------------------------------------
// LReceiver

LReceiver::~LReceiver()
{
    LSender* sender;
    while (mSenders.CopyItem(kArrayIndexLast, &sender))
        sender->RemoveReceiver(this);
}

bool LReceiver::HasSender(const LSender* sender) const
{
    return IsListed(mSenders, sender);
}

void LReceiver::AddSender(LSender* sender)
{
    AppendOnce(mSenders, sender);
}

void LReceiver::RemoveSender(LSender* sender)
{
    Unlist(mSenders, sender);
}
