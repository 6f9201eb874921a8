/*
 * Supplies the default kind accessors of a statement, each of which throws under its own name, so
 * a statement kind overrides only the accessor that fits it.
 */
#include "SQLEngine/ETree/ETStatement.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Statement/ETStatement";
}

ETProcedureCall* ETStatement::GetAsProcedureCall()
{
    SE_THROW_INVALID_OPR("GetAsProcedureCall", SOURCE_PATH);
}

ETQuery* ETStatement::GetAsQuery()
{
    SE_THROW_INVALID_OPR("GetAsQuery", SOURCE_PATH);
}

ETRowCountStatement* ETStatement::GetAsRowCountStatement()
{
    SE_THROW_INVALID_OPR("GetAsRowCountStatement", SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
