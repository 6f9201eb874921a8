#pragma once

#include "SQLEngine/ETree/ETNodeType.h"

namespace Orvex {
namespace SQLEngine {

// A node of the execution tree, as far as the algebraic tree reads it.
class ETNode
{
public:
    virtual ~ETNode() = default;

    virtual ETNodeType GetNodeType() const = 0;
    virtual unsigned int GetChildCount() const = 0;
    // Not owned by the caller.
    virtual ETNode* GetChild(unsigned int index) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
