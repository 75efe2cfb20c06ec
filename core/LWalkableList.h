// A list of distinct items that can be walked while the walk's own steps
// change it: the receivers of a message and the idlers of a queue add and
// remove themselves and each other in the middle of being called.
//
// Every live Cursor is known to its list. Removing an item before a
// cursor's next position moves that position back by one, so no item is
// skipped or served twice; a removed item that was still ahead is not
// reached; an item appended during a walk is reached in that same walk.
// When the list itself is destroyed during a walk, its cursors end there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T>
class LWalkableList {
public:
    class Cursor;

    LWalkableList() = default;
    LWalkableList(const LWalkableList&) = delete;
    LWalkableList& operator=(const LWalkableList&) = delete;
    ~LWalkableList()
    {
        for (Cursor* cursor = mCursors; cursor != nullptr; cursor = cursor->mNextCursor)
            cursor->mList = nullptr;
    }

    bool Contains(const T& item) const
    {
        return std::find(mItems.begin(), mItems.end(), item) != mItems.end();
    }

    std::size_t Count() const { return mItems.size(); }
    bool IsEmpty() const { return mItems.empty(); }
    const T& Last() const { return mItems.back(); }

    // Appends the item unless it is listed already; true when appended.
    bool Append(const T& item)
    {
        if (Contains(item))
            return false;
        mItems.push_back(item);
        return true;
    }

    // True when the item was listed.
    bool Remove(const T& item)
    {
        auto found = std::find(mItems.begin(), mItems.end(), item);
        if (found == mItems.end())
            return false;
        const std::size_t index = std::size_t(found - mItems.begin());
        mItems.erase(found);
        for (Cursor* cursor = mCursors; cursor != nullptr; cursor = cursor->mNextCursor) {
            if (index < cursor->mNext)
                --cursor->mNext;
        }
        return true;
    }

    // Walks the list from its start. Cursors live on the stack of the walk.
    class Cursor {
    public:
// The list keeps the address of a stack cursor only until the cursor's own
// destructor takes it out again; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
        explicit Cursor(LWalkableList& list) : mList(&list), mNextCursor(list.mCursors)
        {
            list.mCursors = this;
        }
#pragma GCC diagnostic pop
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;
        ~Cursor()
        {
            if (mList == nullptr)
                return;
            Cursor** link = &mList->mCursors;
            while (*link != this)
                link = &(*link)->mNextCursor;
            *link = mNextCursor;
        }

        // The next item, or false at the end of the walk.
        bool Next(T& outItem)
        {
            if (mList == nullptr || mNext >= mList->mItems.size())
                return false;
            outItem = mList->mItems[mNext++];
            return true;
        }

    private:
        friend class LWalkableList;
        LWalkableList* mList;
        Cursor* mNextCursor;
        std::size_t mNext = 0;
    };

private:
    std::vector<T> mItems;
    Cursor* mCursors = nullptr;
};
