// Trees of table rows. The nodes are kept in one array in depth-first
// order; each knows its parent, first child and next sibling, its position
// in the order of all nodes (its wide-open index) and its position among
// the visible rows (its exposed index, 0 while hidden). A node is visible
// when every ancestor is expanded; the visible nodes are numbered
// consecutively in wide-open order.
#pragma once

#include "core/LArray.h"

#include <vector>

class LNodeTreeBase {
public:
    virtual ~LNodeTreeBase() = default;

    virtual UInt32 TotalNodes() const = 0;
    virtual UInt32 TotalExposedNodes() const = 0;
    virtual UInt32 WideFromExposed(UInt32 exposed) const = 0;
    virtual UInt32 ExposedFromWide(UInt32 wide) const = 0;
    virtual UInt32 ParentWideIndex(UInt32 wide) const = 0;
    virtual SInt32 NodeDepth(UInt32 wide) const = 0;
    virtual Boolean CanCollapse(UInt32 wide) const = 0;
    virtual void AllowCollapse(UInt32 wide) = 0;
    virtual Boolean IsNodeOpen(UInt32 wide) const = 0;
    virtual UInt32 DescendantCount(UInt32 wide) const = 0;
    virtual UInt32 ExposedDescendantCount(UInt32 wide) const = 0;
    virtual UInt32 AddSiblingNodes(UInt32 count, UInt32 afterWide, Boolean collapsible) = 0;
    virtual void AddChildNodes(UInt32 count, UInt32 parentWide, Boolean collapsible) = 0;
    virtual UInt32 AppendChildNode(UInt32 parentWide, Boolean collapsible) = 0;
    virtual void DeleteNode(UInt32 wide, UInt32& removed, UInt32& exposedRemoved) = 0;
    virtual UInt32 CollapseNodeAt(UInt32 wide) = 0;
    virtual UInt32 CollapseNodeFully(UInt32 wide) = 0;
    virtual UInt32 ExpandNodeAt(UInt32 wide) = 0;
    virtual UInt32 ExpandNodeFully(UInt32 wide) = 0;
};

// One node; the tree owns the records.
struct SHierarchyNode {
    SHierarchyNode* parent;
    SHierarchyNode* firstChild;
    SHierarchyNode* nextSibling;
    UInt32 wideOpenIndex;
    UInt32 exposedIndex;
    SInt32 nestingLevel;
    Boolean collapsible;
    Boolean expanded;
};

class LNodeArrayTree : public LNodeTreeBase {
public:
    LNodeArrayTree();
    ~LNodeArrayTree() override;
    LNodeArrayTree(const LNodeArrayTree&) = delete;
    LNodeArrayTree& operator=(const LNodeArrayTree&) = delete;

    UInt32 TotalNodes() const override { return mNodes.GetCount(); }
    UInt32 TotalExposedNodes() const override { return mExposedCount; }
    // 0 for 0 or a number above the exposed count.
    UInt32 WideFromExposed(UInt32 exposed) const override;
    // 0 for a hidden node or a bad index.
    UInt32 ExposedFromWide(UInt32 wide) const override;
    UInt32 ParentWideIndex(UInt32 wide) const override;
    SInt32 NodeDepth(UInt32 wide) const override;
    Boolean CanCollapse(UInt32 wide) const override;
    void AllowCollapse(UInt32 wide) override;
    // True for a bad index.
    Boolean IsNodeOpen(UInt32 wide) const override;
    UInt32 DescendantCount(UInt32 wide) const override;
    UInt32 ExposedDescendantCount(UInt32 wide) const override;
    // After 0 (or into an empty tree): the first top-level nodes; after a
    // number beyond the count: the last ones; otherwise after the node and
    // its whole subtree, as its siblings. Answers the first new index.
    UInt32 AddSiblingNodes(UInt32 count, UInt32 afterWide, Boolean collapsible) override;
    // The new nodes become the parent's first children.
    void AddChildNodes(UInt32 count, UInt32 parentWide, Boolean collapsible) override;
    // A parent of 0 appends a top-level node. Answers the new index, 0 for
    // a bad parent.
    UInt32 AppendChildNode(UInt32 parentWide, Boolean collapsible) override;
    // Removes the node with its subtree.
    void DeleteNode(UInt32 wide, UInt32& removed, UInt32& exposedRemoved) override;
    // Each answers the number of rows hidden or shown.
    UInt32 CollapseNodeAt(UInt32 wide) override;
    UInt32 CollapseNodeFully(UInt32 wide) override;
    UInt32 ExpandNodeAt(UInt32 wide) override;
    UInt32 ExpandNodeFully(UInt32 wide) override;

private:
    Boolean IsValid(UInt32 wide) const { return wide != 0 && wide <= TotalNodes(); }
    SHierarchyNode* NodeAt(UInt32 wide) const;
    SHierarchyNode* LastTopLevelNode() const;
    // The next sibling of the node or of its nearest ancestor that has one.
    static SHierarchyNode* NextOutside(SHierarchyNode* node);
    // count new chained nodes at wide-open index first; answers the first.
    SHierarchyNode* InsertNodes(UInt32 count, UInt32 first, SHierarchyNode* parent, Boolean collapsible,
                                UInt32 firstExposed);
    // Sets the wide-open index of every node from `from` on and moves its
    // exposed index, when it has one, by exposedDelta.
    void Renumber(UInt32 from, SInt32 exposedDelta);
    void MoveExposedAfter(UInt32 wide, SInt32 delta);
    void RebuildExposedMap() const;

    LArray mNodes;   // node pointers in wide-open order
    UInt32 mExposedCount = 0;
    // Wide-open index by exposed index, rebuilt after changes, so that
    // drawing and clicks find a row's node without walking the tree.
    mutable std::vector<UInt32> mWideByExposed;
    mutable bool mExposedMapStale = false;
};
