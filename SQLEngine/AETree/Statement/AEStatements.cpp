/*
 * Appends statements to an owning list and hands them out by a zero-based, bounds-checked index.
 */
#include "SQLEngine/AETree/Statement/AEStatements.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* STATEMENTS_SOURCE_PATH = "AETree/Statement/AEStatements";
}

void AEStatements::AddStatement(Support::AutoPtr<AEStatement> statement)
{
    m_statements.push_back(statement.Detach());
}

unsigned int AEStatements::GetCount() const
{
    return static_cast<unsigned int>(m_statements.size());
}

AEStatement* AEStatements::GetStatement(unsigned int index)
{
    // The index is unsigned, so one comparison covers the range: with two statements, 0 and 1 pass
    // and 2 throws.
    if (index >= m_statements.size())
    {
        SE_THROW_INVALID_ARG(STATEMENTS_SOURCE_PATH);
    }
    return m_statements[index];
}

} // namespace SQLEngine
} // namespace Orvex
