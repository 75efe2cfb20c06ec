// The node-array tree: wide-open and exposed indexes as nodes are added,
// removed, collapsed and expanded, nested and at the size of a long list.
#include "toolkit/LNodeArrayTree.h"

#include "support/assertion_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks what every public operation must leave behind: a node is exposed
// exactly when every ancestor is expanded, exposed nodes are numbered 1, 2,
// ... in wide-open order, and the two numberings translate both ways.
void ExpectConsistent(const LNodeArrayTree& tree)
{
    // The row number the next exposed node must have. It goes up just for nodes that are shown, so
    // a gap or a repeat in the numbering fails at the node where it starts.
    UInt32 nextExposed = 1;
    for (UInt32 wide = 1; wide <= tree.TotalNodes(); ++wide) {
        bool shown = true;
        // Follows the parents up to 0, which stands for the top level. One collapsed ancestor at
        // any height is enough to hide the node; its own open flag plays no part.
        for (UInt32 up = tree.ParentWideIndex(wide); up != 0; up = tree.ParentWideIndex(up))
            shown = shown && tree.IsNodeOpen(up);
        const UInt32 exposed = tree.ExposedFromWide(wide);
        if (!shown) {
            // A fatal failure returns from this helper and not from the test that called it, so
            // the test goes on and may fail again further down.
            ASSERT_EQ(exposed, 0u) << "node " << wide << " has a collapsed ancestor";
            continue;
        }
        ASSERT_EQ(exposed, nextExposed) << "node " << wide;
        ASSERT_EQ(tree.WideFromExposed(exposed), wide);
        ++nextExposed;
    }
    // nextExposed is one past the last row, hence the minus 1. An empty tree gives 0.
    ASSERT_EQ(tree.TotalExposedNodes(), nextExposed - 1);
}

// Lists each node's row in wide-open order, with 0 for a hidden node.
std::vector<UInt32> ExposedIndexes(const LNodeArrayTree& tree)
{
    std::vector<UInt32> indexes;
    for (UInt32 wide = 1; wide <= tree.TotalNodes(); ++wide)
        indexes.push_back(tree.ExposedFromWide(wide));
    return indexes;
}

// Depths in wide-open order, top-level nodes at 0. Together with the order they describe the
// tree's shape, so the tests compare them after adding or deleting.
std::vector<SInt32> Depths(const LNodeArrayTree& tree)
{
    std::vector<SInt32> depths;
    for (UInt32 wide = 1; wide <= tree.TotalNodes(); ++wide)
        depths.push_back(tree.NodeDepth(wide));
    return depths;
}

// 1 A, 2 A1, 3 A1a, 4 A1b, 5 A2, 6 B, 7 B1, 8 C.
class NodeTree : public testing::Test {
protected:
    void SetUp() override
    {
        // The nodes are appended in wide-open order, so each lands at the end and no index given
        // here shifts later. The false makes a node that is not collapsible until it gets a child.
        ASSERT_EQ(fTree.AppendChildNode(0, false), 1u);   // A
        ASSERT_EQ(fTree.AppendChildNode(1, false), 2u);   // A1
        ASSERT_EQ(fTree.AppendChildNode(2, false), 3u);   // A1a
        ASSERT_EQ(fTree.AppendChildNode(2, false), 4u);   // A1b
        ASSERT_EQ(fTree.AppendChildNode(1, false), 5u);   // A2
        ASSERT_EQ(fTree.AppendChildNode(0, false), 6u);   // B
        ASSERT_EQ(fTree.AppendChildNode(6, false), 7u);   // B1
        ASSERT_EQ(fTree.AppendChildNode(0, false), 8u);   // C
    }

    LNodeArrayTree fTree;
};

TEST_F(NodeTree, AppendedNodesFollowTheirParentsSubtrees)
{
    EXPECT_EQ(Depths(fTree), (std::vector<SInt32>{0, 1, 2, 2, 1, 0, 1, 0}));
    EXPECT_EQ(ExposedIndexes(fTree), (std::vector<UInt32>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(fTree.ParentWideIndex(4), 2u);
    EXPECT_EQ(fTree.ParentWideIndex(6), 0u);
    // A's descendants are nodes 2 to 5, grandchildren included.
    EXPECT_EQ(fTree.DescendantCount(1), 4u);
    EXPECT_EQ(fTree.DescendantCount(6), 1u);
    EXPECT_EQ(fTree.DescendantCount(8), 0u);
    EXPECT_EQ(fTree.ExposedDescendantCount(1), 4u);
    EXPECT_TRUE(fTree.CanCollapse(1)) << "a parent becomes collapsible";
    EXPECT_FALSE(fTree.CanCollapse(8));
    ExpectConsistent(fTree);
}

TEST_F(NodeTree, CollapsingHidesTheSubtreeAndExpandingRestoresWhatWasOpen)
{
    // Collapsing returns the number of rows that disappear. With A1a and A1b gone, A2 moves up
    // from row 5 to row 3.
    EXPECT_EQ(fTree.CollapseNodeAt(2), 2u);   // A1: A1a and A1b go
    EXPECT_EQ(ExposedIndexes(fTree), (std::vector<UInt32>{1, 2, 0, 0, 3, 4, 5, 6}));
    // A has four descendants, but two were already hidden under A1, so just two rows go.
    EXPECT_EQ(fTree.CollapseNodeAt(1), 2u);   // A: A1 and A2 go
    EXPECT_EQ(ExposedIndexes(fTree), (std::vector<UInt32>{1, 0, 0, 0, 0, 2, 3, 4}));
    EXPECT_EQ(fTree.CollapseNodeAt(1), 0u) << "already collapsed";
    ExpectConsistent(fTree);

    EXPECT_EQ(fTree.ExpandNodeAt(1), 2u) << "A1 stays collapsed, its children hidden";
    EXPECT_EQ(ExposedIndexes(fTree), (std::vector<UInt32>{1, 2, 0, 0, 3, 4, 5, 6}));
    EXPECT_EQ(fTree.ExpandNodeAt(1), 0u) << "already expanded";
    ExpectConsistent(fTree);

    // Collapsing A leaves A1's own flag open, which is why expanding A brings back four rows here
    // and brought back two above.
    fTree.ExpandNodeAt(2);
    fTree.CollapseNodeAt(1);
    EXPECT_EQ(fTree.ExpandNodeAt(1), 4u) << "A1 was open: its children come back too";
    ExpectConsistent(fTree);

    // A hidden node only changes its flag.
    fTree.CollapseNodeAt(1);
    EXPECT_EQ(fTree.CollapseNodeAt(2), 0u);
    EXPECT_FALSE(fTree.IsNodeOpen(2));
    EXPECT_EQ(fTree.ExpandNodeAt(2), 0u);
    EXPECT_TRUE(fTree.IsNodeOpen(2));
    // The rows left are A, B, B1 and C.
    EXPECT_EQ(fTree.TotalExposedNodes(), 4u);
    ExpectConsistent(fTree);
}

TEST_F(NodeTree, FullExpansionOpensCollapsedGrandchildrenAndCountsEveryRowShown)
{
    fTree.CollapseNodeAt(2);
    fTree.CollapseNodeAt(1);
    // Unlike ExpandNodeAt, this also opens A1, so the count covers A1, A1a, A1b and A2.
    EXPECT_EQ(fTree.ExpandNodeFully(1), 4u);
    EXPECT_EQ(fTree.TotalExposedNodes(), 8u);
    ExpectConsistent(fTree);

    // An open node with a collapsed child: the child's rows are the ones shown.
    fTree.CollapseNodeAt(2);
    // A is open already, yet the call must still go down to A1; the two new rows are A1a and A1b.
    EXPECT_EQ(fTree.ExpandNodeFully(1), 2u);
    EXPECT_EQ(fTree.TotalExposedNodes(), 8u);
    ExpectConsistent(fTree);

    // Full collapse clears the open flags below A too, while CollapseNodeAt leaves them for the
    // next expansion.
    EXPECT_EQ(fTree.CollapseNodeFully(1), 4u);
    EXPECT_FALSE(fTree.IsNodeOpen(2)) << "the subtree is collapsed too";
    EXPECT_EQ(fTree.ExpandNodeAt(1), 2u) << "so opening A alone shows only A1 and A2";
    ExpectConsistent(fTree);
}

TEST_F(NodeTree, SiblingsGoAfterTheWholeSubtreeAndStayHiddenUnderACollapsedParent)
{
    // The arguments are how many nodes to add, the node to follow, and whether they are
    // collapsible. A is node 1 with four descendants, so the new node is 1 + 4 + 1 = 6 and B moves
    // to 7.
    EXPECT_EQ(fTree.AddSiblingNodes(1, 1, true), 6u) << "after A's four descendants";
    EXPECT_EQ(Depths(fTree), (std::vector<SInt32>{0, 1, 2, 2, 1, 0, 0, 1, 0}));
    EXPECT_EQ(fTree.ExposedFromWide(6), 6u);
    EXPECT_TRUE(fTree.CanCollapse(6));
    EXPECT_EQ(fTree.AppendChildNode(0, false), 10u) << "the sibling chain reaches the last top-level node";
    ExpectConsistent(fTree);

    fTree.CollapseNodeAt(2);
    const UInt32 exposedBefore = fTree.TotalExposedNodes();
    // The two new nodes become 4 and 5, which moves A1b to 6 and A2 to 7. A1 is collapsed, so none
    // of this changes a row.
    EXPECT_EQ(fTree.AddSiblingNodes(2, 3, false), 4u) << "after A1a, which has no children";
    EXPECT_EQ(fTree.TotalExposedNodes(), exposedBefore) << "hidden rows";
    EXPECT_EQ(fTree.ExposedFromWide(4), 0u);
    EXPECT_EQ(fTree.ExposedFromWide(7), 3u) << "A2 keeps its row";
    ExpectConsistent(fTree);
    // The four rows are A1a, the two new nodes and A1b.
    EXPECT_EQ(fTree.ExpandNodeAt(2), 4u);
    ExpectConsistent(fTree);
}

TEST_F(NodeTree, ChildrenComeFirstAndAreHiddenUnderACollapsedOrHiddenParent)
{
    // New children go directly after their parent, here as nodes 7 and 8, and B1 moves to 9.
    // AppendChildNode would put them after B1.
    fTree.AddChildNodes(2, 6, false);   // B gets two children before B1
    EXPECT_EQ(Depths(fTree), (std::vector<SInt32>{0, 1, 2, 2, 1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(fTree.ParentWideIndex(9), 6u);
    EXPECT_EQ(fTree.DescendantCount(6), 3u);
    ExpectConsistent(fTree);

    fTree.CollapseNodeAt(6);
    const UInt32 exposed = fTree.TotalExposedNodes();
    fTree.AddChildNodes(1, 6, false);
    // Node 8 is itself a child of the collapsed B, so the new node is hidden although its own
    // parent is not collapsed.
    fTree.AddChildNodes(1, 8, false);   // below a hidden node
    EXPECT_EQ(fTree.TotalExposedNodes(), exposed);
    ExpectConsistent(fTree);
    // B now has four children and one grandchild, and the grandchild's parent is open, so five
    // rows appear.
    EXPECT_EQ(fTree.ExpandNodeAt(6), 5u);
    ExpectConsistent(fTree);

    // Following node 0 means going before everything: A moves to 2 and A1 to 3.
    EXPECT_EQ(fTree.AddSiblingNodes(1, 0, false), 1u) << "a new first node";
    EXPECT_EQ(fTree.ParentWideIndex(3), 2u);
    ExpectConsistent(fTree);
}

TEST_F(NodeTree, DeletingANodeTakesItsSubtreeAndMendsTheSiblingChain)
{
    UInt32 removed = 0, exposedRemoved = 0;
    // With A1 collapsed, deleting it takes three nodes but one row, so the two counts must differ.
    fTree.CollapseNodeAt(2);
    fTree.DeleteNode(2, removed, exposedRemoved);   // A1, a first child
    EXPECT_EQ(removed, 3u);
    EXPECT_EQ(exposedRemoved, 1u);
    EXPECT_EQ(Depths(fTree), (std::vector<SInt32>{0, 1, 0, 1, 0}));
    // A2 is now A's first child. The append finds its place after A2 only if A's link to its first
    // child was mended.
    EXPECT_EQ(fTree.AppendChildNode(1, false), 3u) << "A's children: A2, then the new one";
    ExpectConsistent(fTree);

    // The append above moved B to 4, B1 to 5 and C to 6.
    fTree.DeleteNode(4, removed, exposedRemoved);   // B with B1
    EXPECT_EQ(removed, 2u);
    EXPECT_EQ(exposedRemoved, 2u);
    // C is node 4 now. The new node comes after it only if the sibling link from A skips the
    // deleted B and leads to C.
    EXPECT_EQ(fTree.AppendChildNode(0, false), 5u) << "C still follows A";
    EXPECT_EQ(fTree.TotalNodes(), 5u);
    ExpectConsistent(fTree);

    fTree.DeleteNode(1, removed, exposedRemoved);
    EXPECT_EQ(removed, 3u);
    EXPECT_EQ(Depths(fTree), (std::vector<SInt32>{0, 0}));
    ExpectConsistent(fTree);
}

TEST_F(NodeTree, BadIndexesAreReportedAndChangeNothing)
{
    TestSupport::AssertionCollector reports;
    // The counts start at 9 to show that a refused delete sets both to 0.
    UInt32 removed = 9, exposedRemoved = 9;
    fTree.DeleteNode(0, removed, exposedRemoved);
    EXPECT_EQ(removed + exposedRemoved, 0u);
    fTree.AddChildNodes(1, 9, false);
    EXPECT_EQ(fTree.AppendChildNode(9, false), 0u);
    EXPECT_EQ(fTree.CollapseNodeAt(9), 0u);
    EXPECT_EQ(fTree.ExpandNodeAt(0), 0u);
    EXPECT_EQ(fTree.ExpandNodeFully(9), 0u);
    // The six calls above leave one report each, in the order they were made.
    EXPECT_EQ(reports.Reported(),
              (std::vector<std::string>{"Invalid index for Node to Remove", "Invalid Parent Index",
                                        "Invalid Parent Index", "Invalid index for Node to Collapse",
                                        "Invalid index for Node to Expand", "Invalid index for Node to Deep Expand"}));
    EXPECT_EQ(fTree.TotalNodes(), 8u);
    // For an index out of range the lookups answer 0, while IsNodeOpen answers true.
    EXPECT_EQ(fTree.WideFromExposed(0), 0u);
    EXPECT_EQ(fTree.WideFromExposed(9), 0u);
    EXPECT_EQ(fTree.ExposedFromWide(9), 0u);
    EXPECT_TRUE(fTree.IsNodeOpen(9));
    EXPECT_EQ(fTree.NodeDepth(0), 0);
    ExpectConsistent(fTree);
}

TEST(NodeTreeEmpty, AppendingToTheTopOfAnEmptyTreeMakesNodeOne)
{
    LNodeArrayTree tree;
    EXPECT_EQ(tree.AppendChildNode(0, true), 1u);
    EXPECT_EQ(tree.TotalExposedNodes(), 1u);
    EXPECT_EQ(tree.WideFromExposed(1), 1u);
    LNodeArrayTree other;
    // Node 5 does not exist, but in an empty tree the three nodes are still added, starting at
    // index 1.
    EXPECT_EQ(other.AddSiblingNodes(3, 5, false), 1u) << "into an empty tree";
    ExpectConsistent(other);
}

// 100 top-level nodes, each with 7 children of 6 grandchildren: 5,000 nodes.
TEST(NodeTreeLarge, FiveThousandNodesKeepTheirIndexesThroughCollapseAndExpand)
{
    LNodeArrayTree tree;
    for (int top = 0; top < 100; ++top) {
        // Each append lands at the end of the tree, so topWide and childWide stay valid while
        // their children are added. One top-level node takes 1 + 7 + 42 = 50 nodes.
        const UInt32 topWide = tree.AppendChildNode(0, true);
        for (int child = 0; child < 7; ++child) {
            const UInt32 childWide = tree.AppendChildNode(topWide, true);
            for (int grandchild = 0; grandchild < 6; ++grandchild)
                tree.AppendChildNode(childWide, false);
        }
    }
    ASSERT_EQ(tree.TotalNodes(), 5000u);
    ASSERT_EQ(tree.TotalExposedNodes(), 5000u);
    ExpectConsistent(tree);

    // The top-level nodes are at 1, 51, 101 and so on. Collapsing changes rows and not wide-open
    // indexes, so the step of 50 holds throughout the loop.
    for (UInt32 top = 1; top <= 5000; top += 50)
        EXPECT_EQ(tree.CollapseNodeFully(top), 49u);
    EXPECT_EQ(tree.TotalExposedNodes(), 100u);
    // The 100th top-level node is at 1 + 99 * 50 = 4951.
    EXPECT_EQ(tree.WideFromExposed(100), 4951u);
    ExpectConsistent(tree);

    // The full collapse above closed the children as well, so seven rows appear and not 49.
    EXPECT_EQ(tree.ExpandNodeAt(2451), 7u) << "the 50th top-level node shows its children only";
    EXPECT_EQ(tree.WideFromExposed(51), 2452u);
    // The node itself is row 50 and its children are rows 51 to 57. Each child spans seven
    // wide-open indexes, itself and six grandchildren, so the last is at 2494; row 58 is the next
    // top-level node.
    EXPECT_EQ(tree.WideFromExposed(57), 2452u + 6 * 7);
    EXPECT_EQ(tree.WideFromExposed(58), 2501u);

    UInt32 shown = 0;
    for (UInt32 top = 1; top <= 5000; top += 50)
        shown += tree.ExpandNodeFully(top);
    // 107 rows were showing before the loop, 100 top-level nodes and the seven children opened
    // above, so the calls must add up to the other 4893.
    EXPECT_EQ(shown, 5000u - 107u);
    EXPECT_EQ(tree.ExposedFromWide(5000), 5000u);
    ExpectConsistent(tree);

    UInt32 removed = 0, exposedRemoved = 0;
    tree.DeleteNode(2451, removed, exposedRemoved);
    EXPECT_EQ(removed, 50u);
    // Everything is exposed, so after 50 nodes are gone the last row and the last wide-open index
    // are both 4950.
    EXPECT_EQ(tree.WideFromExposed(4950), 4950u);
    ExpectConsistent(tree);
}

} // namespace
