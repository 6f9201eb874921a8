#pragma once

#include "SQLEngine/ETree/ETNode.h"
#include "Support/UnsafeSharedObject.h"

namespace Orvex {
namespace SQLEngine {

class ETProcedureCall;
class ETQuery;
class ETRowCountStatement;

// The root of a statement's tree, shared by the results that read it (SharedPtr, not thread-safe).
class ETStatement : public Support::UnsafeSharedObjectT<ETNode>
{
public:
    unsigned int GetChildCount() const override { return 1; }

    // The statement as its own kind; "InvalidOperation" for every other kind.
    virtual ETProcedureCall* GetAsProcedureCall();
    virtual ETQuery* GetAsQuery();
    virtual ETRowCountStatement* GetAsRowCountStatement();
};

} // namespace SQLEngine
} // namespace Orvex
