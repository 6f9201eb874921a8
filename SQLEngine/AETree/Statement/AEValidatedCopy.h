#pragma once

#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AENode;

// The Clone of a statement whose columns refer to relations of its own tree: the fresh copy is
// pointed at its own relations, or destroyed when it cannot be.
template <typename Statement>
AENode* AEValidatedCopy(Statement* copy)
{
    Support::AutoPtr<Statement> held(copy);
    AECloneValidator::ValidateCopy(held.Get());
    return held.Detach();
}

} // namespace SQLEngine
} // namespace Orvex
