#include "SQLEngine/AEBuilder/Relational/AETableConstructorListBuilder.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Relational/AETableConstructorListBuilder";

// The operation a row count mismatch names, as a set operation names its own.
constexpr const char* VALUES_OPERATION = "VALUES";

AEQueryScope* RequireScope(AEQueryScope* scope)
{
    if (nullptr == scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return scope;
}

} // namespace

AETableConstructorListBuilder::AETableConstructorListBuilder(AEQueryScope* scope) : m_scope(RequireScope(scope))
{
}

AETableConstructorListBuilder::AETableConstructorListBuilder(AEQueryScope* scope,
                                                             std::vector<Support::SqlTypeMetadata*> defaultTypes)
    : m_scope(RequireScope(scope)), m_defaultTypes(std::move(defaultTypes))
{
}

void AETableConstructorListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    const unsigned count = node->GetChildCount();
    if (0 == count)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    ICoercionHandler* handler =
        m_scope->GetDataEngine()->GetContext()->GetCustomBehaviorProvider()->GetCoercionHandler();
    Support::AutoPtr<AERelationalExpr> result;
    unsigned width = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        AERowValueListBuilder builder(m_scope);
        Support::AutoPtr<AEValueList> row = builder.Build(node->GetChild(i));
        if (row.IsNull())
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        // A row of another length than the first would leave the union without a value for a
        // column or drop values unseen.
        if (0 == i)
        {
            width = row->GetChildCount();
        }
        else if (row->GetChildCount() != width)
        {
            throw SESqlErrorException(SESqlError(InvalidNumberColumnsSet), {Support::orvex_wstring(VALUES_OPERATION)});
        }
        for (unsigned j = 0; j < row->GetChildCount(); ++j)
        {
            AEValueExpr* value = row->GetChild(j)->GetAsValueExpr();
            if (AE_NT_DEFAULT != value->GetNodeType() || m_defaultTypes.empty())
            {
                continue;
            }
            // A DEFAULT with no target column has no type; the insert's own count error says why.
            if (j >= m_defaultTypes.size())
            {
                throw SESqlErrorException(SESqlError(InvalidNumberInsertValues),
                    {Support::orvex_wstring(std::to_string(width)),
                     Support::orvex_wstring(std::to_string(m_defaultTypes.size()))});
            }
            value->GetAsDefault()->SetMetadata(m_defaultTypes[j]);
        }
        Support::AutoPtr<AERelationalExpr> constructor(new AETableConstructor(std::move(row)));
        if (result.IsNull())
        {
            result = std::move(constructor);
        }
        else
        {
            Support::AutoPtr<AERelationalExpr> joined(new AEUnion(handler, std::move(result), std::move(constructor), true));
            result = std::move(joined);
        }
    }
    m_result = std::move(result);
}

} // namespace SQLEngine
} // namespace Orvex
