#pragma once

#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Orvex {
namespace SQLEngine {

// The prepared statements of one request, in order, each owned by the list.
class AEStatements
{
public:
    AEStatements() = default;
    AEStatements(const AEStatements&) = delete;
    AEStatements& operator=(const AEStatements&) = delete;

    void AddStatement(Support::AutoPtr<AEStatement> statement);
    unsigned int GetCount() const;
    // Still owned by the list.
    AEStatement* GetStatement(unsigned int index);

private:
    Support::AutoVector<AEStatement> m_statements;
};

} // namespace SQLEngine
} // namespace Orvex
