/*
 * Keeps a tree as an array of pointers to heap nodes in depth-first order, so a subtree is one
 * unbroken run behind its root and subtree sizes follow from index differences. Links, both
 * indexes and the exposed count describe one shape and must change together. Additions go through
 * InsertNodes; the caller then joins the sibling chain, renumbers the nodes behind and raises the
 * count. Collapsing and expanding leave the array alone and rewrite exposed indexes and flags. A
 * lookup by row rebuilds a stale row map first.
 */
#include "toolkit/LNodeArrayTree.h"

#include "core/UDebugging.h"

// The array holds pointers, not records, so a node keeps its address, and the links to it stay
// good, when items are inserted or deleted.
LNodeArrayTree::LNodeArrayTree() : mNodes(sizeof(SHierarchyNode*))
{
}

LNodeArrayTree::~LNodeArrayTree()
{
    for (UInt32 wide = 1; wide <= TotalNodes(); ++wide)
        delete NodeAt(wide);
}

SHierarchyNode* LNodeArrayTree::NodeAt(UInt32 wide) const
{
    // ItemAddress gives the slot that holds the pointer, hence the extra indirection. The index is
    // not checked here: callers keep it within 1 to TotalNodes().
    return *static_cast<SHierarchyNode**>(mNodes.ItemAddress(ArrayIndexT(wide)));
}

// --- Queries -------------------------------------------------------------------------

UInt32 LNodeArrayTree::WideFromExposed(UInt32 exposed) const
{
    if (exposed == 0 || exposed > mExposedCount)
        return 0;
    // Several changes in a row cost one rebuild, at the next lookup.
    if (mExposedMapStale || mWideByExposed.size() != mExposedCount)
        RebuildExposedMap();
    return mWideByExposed[exposed - 1];
}

void LNodeArrayTree::RebuildExposedMap() const
{
    mWideByExposed.assign(mExposedCount, 0);
    for (UInt32 wide = 1; wide <= TotalNodes(); ++wide) {
        const UInt32 exposed = NodeAt(wide)->exposedIndex;
        if (exposed != 0 && exposed <= mExposedCount)
            mWideByExposed[exposed - 1] = wide;
    }
    mExposedMapStale = false;
}

UInt32 LNodeArrayTree::ExposedFromWide(UInt32 wide) const
{
    return IsValid(wide) ? NodeAt(wide)->exposedIndex : 0;
}

UInt32 LNodeArrayTree::ParentWideIndex(UInt32 wide) const
{
    if (!IsValid(wide))
        return 0;
    const SHierarchyNode* parent = NodeAt(wide)->parent;
    return parent != nullptr ? parent->wideOpenIndex : 0;
}

SInt32 LNodeArrayTree::NodeDepth(UInt32 wide) const
{
    return IsValid(wide) ? NodeAt(wide)->nestingLevel : 0;
}

Boolean LNodeArrayTree::CanCollapse(UInt32 wide) const
{
    return IsValid(wide) && NodeAt(wide)->collapsible;
}

void LNodeArrayTree::AllowCollapse(UInt32 wide)
{
    if (IsValid(wide))
        NodeAt(wide)->collapsible = true;
}

Boolean LNodeArrayTree::IsNodeOpen(UInt32 wide) const
{
    return IsValid(wide) ? NodeAt(wide)->expanded : true;
}

SHierarchyNode* LNodeArrayTree::NextOutside(SHierarchyNode* node)
{
    // The climb starts at the node itself, so the result is the first node behind its whole
    // subtree; null means the subtree runs to the end of the array.
    for (; node != nullptr; node = node->parent) {
        if (node->nextSibling != nullptr)
            return node->nextSibling;
    }
    return nullptr;
}

UInt32 LNodeArrayTree::DescendantCount(UInt32 wide) const
{
    if (!IsValid(wide) || NodeAt(wide)->firstChild == nullptr)
        return 0;
    const SHierarchyNode* outside = NextOutside(NodeAt(wide));
    // A node at 2 whose outside node is at 6 has 6 - 2 - 1 = 3 descendants. With nothing outside,
    // a node at 4 of 7 has 7 - 4 = 3.
    return outside != nullptr ? outside->wideOpenIndex - wide - 1 : TotalNodes() - wide;
}

UInt32 LNodeArrayTree::ExposedDescendantCount(UInt32 wide) const
{
    if (!IsValid(wide))
        return 0;
    SHierarchyNode* node = NodeAt(wide);
    if (node->exposedIndex == 0 || !node->expanded || node->firstChild == nullptr)
        return 0;
    // The outside node is a sibling of this visible node or of one of its ancestors, so it is
    // visible too and its exposed index is not 0.
    const SHierarchyNode* outside = NextOutside(node);
    return outside != nullptr ? outside->exposedIndex - node->exposedIndex - 1
                              : mExposedCount - node->exposedIndex;
}

// --- Adding and removing -------------------------------------------------------------

SHierarchyNode* LNodeArrayTree::LastTopLevelNode() const
{
    SHierarchyNode* node = TotalNodes() != 0 ? NodeAt(1) : nullptr;
    while (node != nullptr && node->nextSibling != nullptr)
        node = node->nextSibling;
    return node;
}

SHierarchyNode* LNodeArrayTree::InsertNodes(UInt32 count, UInt32 first, SHierarchyNode* parent,
                                            Boolean collapsible, UInt32 firstExposed)
{
    mNodes.InsertItems(SInt32(count), ArrayIndexT(first), nullptr);
    SHierarchyNode* following = nullptr;
    // Built last to first so that each node can point to the one behind it. The last keeps a null
    // link, which the caller must join to what follows. A firstExposed of 0 hides the whole batch;
    // 4 with a count of 3 gives rows 4 to 6.
    for (UInt32 i = count; i-- > 0;) {
        auto* node = new SHierarchyNode{parent,
                                        nullptr,
                                        following,
                                        first + i,
                                        firstExposed != 0 ? firstExposed + i : 0,
                                        parent != nullptr ? parent->nestingLevel + 1 : 0,
                                        collapsible,
                                        true};
        *static_cast<SHierarchyNode**>(mNodes.ItemAddress(ArrayIndexT(first + i))) = node;
        following = node;
    }
    mExposedMapStale = true;
    return following;
}

void LNodeArrayTree::Renumber(UInt32 from, SInt32 exposedDelta)
{
    // Hidden nodes keep their 0. The exposed count is left to the caller, unlike in
    // MoveExposedAfter.
    for (UInt32 wide = from; wide <= TotalNodes(); ++wide) {
        SHierarchyNode* node = NodeAt(wide);
        node->wideOpenIndex = wide;
        if (node->exposedIndex != 0)
            node->exposedIndex = UInt32(SInt32(node->exposedIndex) + exposedDelta);
    }
    mExposedMapStale = true;
}

// Later nodes keep their exposed indexes when the new ones are hidden.
UInt32 LNodeArrayTree::AddSiblingNodes(UInt32 count, UInt32 afterWide, Boolean collapsible)
{
    if (count == 0)
        return 0;
    const UInt32 total = TotalNodes();
    SHierarchyNode* before = nullptr;    // the node whose next sibling the first new one becomes
    SHierarchyNode* parent = nullptr;
    SHierarchyNode* next = nullptr;
    UInt32 first = 0, firstExposed = 0;
    if (afterWide == 0 || total == 0) {
        first = 1;
        firstExposed = 1;
        next = total != 0 ? NodeAt(1) : nullptr;
    } else if (afterWide > total) {
        first = total + 1;
        firstExposed = mExposedCount + 1;
        before = LastTopLevelNode();
    } else {
        before = NodeAt(afterWide);
        parent = before->parent;
        next = before->nextSibling;
        // Both subtree sizes are taken before the insertion shifts the array. A node at 2 with
        // three descendants gives 2 + 3 + 1 = 6. Siblings of a hidden node stay hidden, with
        // firstExposed at 0.
        first = afterWide + DescendantCount(afterWide) + 1;
        if (before->exposedIndex != 0)
            firstExposed = before->exposedIndex + ExposedDescendantCount(afterWide) + 1;
    }
    SHierarchyNode* added = InsertNodes(count, first, parent, collapsible, firstExposed);
    NodeAt(first + count - 1)->nextSibling = next;
    if (before != nullptr)
        before->nextSibling = added;
    const Boolean exposed = firstExposed != 0;
    Renumber(first + count, exposed ? SInt32(count) : 0);
    if (exposed)
        mExposedCount += count;
    return first;
}

void LNodeArrayTree::AddChildNodes(UInt32 count, UInt32 parentWide, Boolean collapsible)
{
    if (!IsValid(parentWide)) {
        SignalString_("Invalid Parent Index");
        return;
    }
    if (count == 0)
        return;
    SHierarchyNode* parent = NodeAt(parentWide);
    const Boolean exposed = parent->exposedIndex != 0 && parent->expanded;
    SHierarchyNode* added =
        InsertNodes(count, parentWide + 1, parent, collapsible, exposed ? parent->exposedIndex + 1 : 0);
    // With the parent at 2 and a count of 3, the new nodes are 3 to 5; the last takes the old
    // first child as its next sibling, and renumbering starts at 6.
    NodeAt(parentWide + count)->nextSibling = parent->firstChild;
    parent->firstChild = added;
    parent->collapsible = true;
    Renumber(parentWide + count + 1, exposed ? SInt32(count) : 0);
    if (exposed)
        mExposedCount += count;
}

UInt32 LNodeArrayTree::AppendChildNode(UInt32 parentWide, Boolean collapsible)
{
    if (parentWide == 0)
        return AddSiblingNodes(1, TotalNodes() + 1, collapsible);
    if (!IsValid(parentWide)) {
        SignalString_("Invalid Parent Index");
        return 0;
    }
    const SHierarchyNode* child = NodeAt(parentWide)->firstChild;
    if (child == nullptr) {
        AddChildNodes(1, parentWide, collapsible);
        return parentWide + 1;
    }
    while (child->nextSibling != nullptr)
        child = child->nextSibling;
    // The new node lands behind the last child's whole subtree, not directly behind the child.
    return AddSiblingNodes(1, child->wideOpenIndex, collapsible);
}

void LNodeArrayTree::DeleteNode(UInt32 wide, UInt32& removed, UInt32& exposedRemoved)
{
    removed = exposedRemoved = 0;
    if (!IsValid(wide)) {
        SignalString_("Invalid index for Node to Remove");
        return;
    }
    SHierarchyNode* node = NodeAt(wide);
    // Both sizes are read from links and indexes that the steps below change, so they come first.
    removed = DescendantCount(wide) + 1;
    exposedRemoved = node->exposedIndex != 0 ? ExposedDescendantCount(wide) + 1 : 0;

    // The previous sibling is the node just before, or one of its ancestors.
    Boolean unlinked = false;
    // For a first child, the node just before is the parent: no link matches, and the parent's
    // firstChild moves on instead. The first top-level node needs neither step.
    for (SHierarchyNode* n = wide > 1 ? NodeAt(wide - 1) : nullptr; n != nullptr && !unlinked; n = n->parent) {
        if (n->nextSibling == node) {
            n->nextSibling = node->nextSibling;
            unlinked = true;
        }
    }
    if (!unlinked && node->parent != nullptr)
        node->parent->firstChild = node->nextSibling;

    for (UInt32 i = wide; i < wide + removed; ++i)
        delete NodeAt(i);
    mNodes.DeleteItems(SInt32(removed), ArrayIndexT(wide));
    // After the deletion, the first node behind the subtree sits at wide itself.
    Renumber(wide, -SInt32(exposedRemoved));
    mExposedCount -= exposedRemoved;
}

// --- Collapsing and expanding --------------------------------------------------------

void LNodeArrayTree::MoveExposedAfter(UInt32 wide, SInt32 delta)
{
    for (UInt32 i = wide + 1; i <= TotalNodes(); ++i) {
        SHierarchyNode* node = NodeAt(i);
        if (node->exposedIndex != 0)
            node->exposedIndex = UInt32(SInt32(node->exposedIndex) + delta);
    }
    mExposedCount = UInt32(SInt32(mExposedCount) + delta);
    mExposedMapStale = true;
}

UInt32 LNodeArrayTree::CollapseNodeAt(UInt32 wide)
{
    if (!IsValid(wide)) {
        SignalString_("Invalid index for Node to Collapse");
        return 0;
    }
    SHierarchyNode* node = NodeAt(wide);
    if (!node->expanded)
        return 0;
    // Counted while the node is still expanded, since a closed one counts 0. A node in row 2 with
    // rows 3 to 5 below it hides 3, and row 6 becomes row 3. Descendants keep their own expanded
    // flags for a later reopening.
    const UInt32 hidden = ExposedDescendantCount(wide);
    if (hidden != 0) {
        const UInt32 last = wide + DescendantCount(wide);
        for (UInt32 i = wide + 1; i <= last; ++i)
            NodeAt(i)->exposedIndex = 0;
        MoveExposedAfter(last, -SInt32(hidden));
    }
    node->expanded = false;
    return hidden;
}

UInt32 LNodeArrayTree::CollapseNodeFully(UInt32 wide)
{
    const UInt32 hidden = CollapseNodeAt(wide);
    const UInt32 last = wide + DescendantCount(wide);
    // The descendants have no rows by now, so these calls only clear their expanded flags.
    for (UInt32 i = wide + 1; i <= last; ++i)
        CollapseNodeAt(i);
    return hidden;
}

// Numbers the visible part of the subtree in wide-open order: a node shows
// when its parent shows and is expanded, and parents come before children.
UInt32 LNodeArrayTree::ExpandNodeAt(UInt32 wide)
{
    if (!IsValid(wide)) {
        SignalString_("Invalid index for Node to Expand");
        return 0;
    }
    SHierarchyNode* node = NodeAt(wide);
    if (node->expanded)
        return 0;
    // Set before the loop, which reads it as the parent's flag of the direct children. A hidden
    // node stops after this; rows are given out when a closed ancestor opens.
    node->expanded = true;
    if (node->exposedIndex == 0)
        return 0;
    const UInt32 last = wide + DescendantCount(wide);
    UInt32 next = node->exposedIndex + 1;
    for (UInt32 i = wide + 1; i <= last; ++i) {
        SHierarchyNode* below = NodeAt(i);
        const SHierarchyNode* parent = below->parent;
        below->exposedIndex = parent->exposedIndex != 0 && parent->expanded ? next++ : 0;
    }
    // Three nodes shown below row 2 leave next at 6, and 6 - 2 - 1 = 3.
    const UInt32 shown = next - node->exposedIndex - 1;
    if (shown != 0)
        MoveExposedAfter(last, SInt32(shown));
    return shown;
}

// The rows shown by every step are counted, so that a node that was
// already expanded still reports the rows its collapsed descendants show.
UInt32 LNodeArrayTree::ExpandNodeFully(UInt32 wide)
{
    if (!IsValid(wide)) {
        SignalString_("Invalid index for Node to Deep Expand");
        return 0;
    }
    UInt32 shown = 0;
    const UInt32 last = wide + DescendantCount(wide);
    // Below a closed or hidden node these calls only set flags and add 0; if that node is itself
    // visible, the final call numbers the whole subtree at once.
    for (UInt32 i = wide + 1; i <= last; ++i)
        shown += ExpandNodeAt(i);
    return shown + ExpandNodeAt(wide);
}
