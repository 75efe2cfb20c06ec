/*
 * Keeps a tree of bodies in which parents own their children and each link is held twice, in the
 * parent's fChildren and the child's fParent. SetParent changes both sides, while AddChild and
 * RemoveChild touch the list alone. FindPlanetByID and CollectSubtree walk depth first from the
 * node they are called on. The stored parent id is separate data that relinking does not update.
 */
#include "astronomy/TPlanetNode.h"

#include "core/LStream.h"
#include "core/UDebugging.h"

#include <algorithm>

TPlanetNode::TPlanetNode(SInt32 objectID, SInt32 parentID, SInt32 objectIndex)
    : fParentID(parentID), fObjectID(objectID), fObjectIndex(objectIndex)
{
}

TPlanetNode::TPlanetNode(LStream& stream) : fObjectIndex(0)
{
    fObjectID = stream.ReadInt32();
    fParentID = stream.ReadInt32();
}

TPlanetNode::TPlanetNode(const TPlanetNode& other)
    : fParentID(other.fParentID), fObjectID(other.fObjectID), fObjectIndex(other.fObjectIndex)
{
}

TPlanetNode::~TPlanetNode()
{
    // Each child is unlinked before its deletion, so its own destructor finds no parent and leaves
    // this list alone while the loop runs.
    while (!fChildren.empty()) {
        TPlanetNode* child = fChildren.back();
        fChildren.pop_back();
        child->fParent = nullptr;
        delete child;
    }
    SetParent(nullptr);
}

void TPlanetNode::AddChild(TPlanetNode* child)
{
    SignalIf_(child == nullptr);
    fChildren.push_back(child);
}

void TPlanetNode::WriteIDs(LStream& stream) const
{
    stream.WriteInt32(fObjectID);
    stream.WriteInt32(fParentID);
}

void TPlanetNode::RemoveChild(TPlanetNode* child)
{
    fChildren.erase(std::remove(fChildren.begin(), fChildren.end(), child), fChildren.end());
}

void TPlanetNode::SetParent(TPlanetNode* newParent)
{
    SignalIf_(newParent != nullptr && newParent == fParent);
    // Leaving the old list first keeps the node from having two owners, both of which would delete
    // it.
    if (fParent != nullptr)
        fParent->RemoveChild(this);
    fParent = newParent;
    if (newParent != nullptr)
        newParent->AddChild(this);
}

TPlanetNode* TPlanetNode::FindPlanetByID(SInt32 id)
{
    if (fObjectID == id)
        return this;
    for (TPlanetNode* child : fChildren) {
        if (TPlanetNode* found = child->FindPlanetByID(id))
            return found;
    }
    return nullptr;
}

void TPlanetNode::CollectSubtree(std::vector<TPlanetNode*>& list)
{
    list.push_back(this);
    for (TPlanetNode* child : fChildren)
        child->CollectSubtree(list);
}

void TPlanetNode::CollectChildren(std::vector<TPlanetNode*>& list)
{
    list.insert(list.end(), fChildren.begin(), fChildren.end());
}

void TPlanetNode::ReplaceChild(TPlanetNode* replacement)
{
    // The replacement may already hang here under the same id, so it is excluded; otherwise it
    // could be found and deleted as its own predecessor.
    auto old = std::find_if(fChildren.begin(), fChildren.end(), [replacement](TPlanetNode* child) {
        return child != replacement && child->fObjectID == replacement->fObjectID;
    });
    if (old == fChildren.end())
        return;
    TPlanetNode* child = *old;
    // A copy: each move takes a grandchild out of the list being walked.
    const std::vector<TPlanetNode*> grandchildren = child->fChildren;
    for (TPlanetNode* grandchild : grandchildren)
        grandchild->SetParent(replacement);
    RemoveChild(child);
    // With parent and children cut off, the destructor deletes this one node and nothing else.
    child->fParent = nullptr;
    child->fChildren.clear();
    delete child;
    // Linked from both sides, as every node is: a replacement hanging in the
    // children without knowing its parent would be left there, dangling,
    // when it is deleted on its own.
    if (replacement->fParent != nullptr)
        replacement->fParent->RemoveChild(replacement);
    replacement->fParent = this;
    AddChild(replacement);
}

void TPlanetNode::SetObjectIDs(SInt32 objectID, SInt32 parentID)
{
    // Only the ids change; the node stays where it is linked.
    fObjectID = objectID;
    fParentID = parentID;
}
