#pragma once

#include "SQLEngine/ETree/ETNodeType.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class ETNodeIterator;
class ETNodeVisitor;

// A node of the execution tree: the root of the value, boolean, relational and statement
// families. The child-holding templates own the children; a node exposes them by index.
class ETNode
{
public:
    virtual ~ETNode() = default;

    // Calls the visitor's operation named after the node's class.
    virtual void AcceptVisitor(ETNodeVisitor* visitor) = 0;
    virtual ETNodeType GetNodeType() const = 0;
    virtual unsigned int GetChildCount() const = 0;
    // Not owned by the caller.
    virtual ETNode* GetChild(unsigned int index) = 0;
    // The node's line in tree logs.
    virtual Support::orvex_wstring GetLogString() const = 0;
    virtual bool IsRelationalExpr() const { return false; }

    ETNodeIterator GetChildren();
};

} // namespace SQLEngine
} // namespace Orvex
