/*
 * Starts a walk over a node's direct children, from the first.
 */
#include "SQLEngine/ETree/ETNode.h"

#include "SQLEngine/ETree/ETNodeIterator.h"

namespace Orvex {
namespace SQLEngine {

ETNodeIterator ETNode::GetChildren()
{
    return ETNodeIterator(this);
}

} // namespace SQLEngine
} // namespace Orvex
