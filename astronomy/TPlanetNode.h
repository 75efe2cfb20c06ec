// A node of the solar-system tree: the Sun at the root, planets under it,
// moons, comets and asteroids under the bodies they orbit. Stored bodies
// (TStaticPlanet) and the run-time bodies of a situation share it.
//
// A node owns its children: deleting a node deletes its subtree. A node is
// among the children of P exactly when its parent is P; SetParent keeps both
// sides in step.
//
// Stream form: object id, then parent id, big-endian signed 32-bit.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <vector>

class LStream;

constexpr SInt32 kSunID = 1;
constexpr SInt32 kEarthID = 4;
constexpr SInt32 kEarthMoonID = 5;

class TPlanetNode {
public:
    TPlanetNode(SInt32 objectID, SInt32 parentID, SInt32 objectIndex);
    // Reads the object id and the parent id; the index is 0.
    explicit TPlanetNode(LStream& stream);
    // Deletes every child, then leaves the parent.
    virtual ~TPlanetNode();
    TPlanetNode& operator=(const TPlanetNode&) = delete;

    // Appends child (not owned elsewhere from now on); nil is reported.
    virtual void AddChild(TPlanetNode* child);
    virtual void WriteIDs(LStream& stream) const;

    void RemoveChild(TPlanetNode* child);
    // Leaves the old parent and joins newParent (nil: none).
    void SetParent(TPlanetNode* newParent);
    // This node or the first node of the subtree (depth first) with id; nil
    // when absent.
    TPlanetNode* FindPlanetByID(SInt32 id);
    // This node, then the subtree of each child in order.
    void CollectSubtree(std::vector<TPlanetNode*>& list);
    // The direct children in order.
    void CollectChildren(std::vector<TPlanetNode*>& list);
    // Puts replacement in place of the child with its id, as the last child:
    // that child's children move under replacement, and the child alone is
    // deleted. Nothing happens when no child has the id.
    void ReplaceChild(TPlanetNode* replacement);

    void SetObjectIDs(SInt32 objectID, SInt32 parentID);
    SInt32 GetID() const { return fObjectID; }
    SInt32 GetParentID() const { return fParentID; }
    SInt32 GetObjectIndex() const { return fObjectIndex; }
    TPlanetNode* GetParent() const { return fParent; }
    const std::vector<TPlanetNode*>& GetChildren() const { return fChildren; }

protected:
    // A copy of the ids and the index only: a copy never shares children,
    // which each node deletes with itself, and hangs under no parent.
    TPlanetNode(const TPlanetNode& other);

    std::vector<TPlanetNode*> fChildren;
    TPlanetNode* fParent = nullptr;
    SInt32 fParentID;
    SInt32 fObjectID;
    SInt32 fObjectIndex;
};
