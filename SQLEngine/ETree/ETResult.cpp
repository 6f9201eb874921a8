/*
 * Default casts for the engine's results, each raising an invalid-operation error, so that a
 * subclass overrides the cast to its own kind and inherits refusal for the others.
 */
#include "SQLEngine/ETree/ETResult.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETResult";

} // namespace

ETProcedureResult* ETResult::GetAsProcedureResult()
{
    SE_THROW_INVALID_OPR("GetAsProcedureResult", SOURCE_PATH);
}

ETResultSet* ETResult::GetAsResultSet()
{
    SE_THROW_INVALID_OPR("GetAsResultSet", SOURCE_PATH);
}

ETRowCountResult* ETResult::GetAsRowCountResult()
{
    SE_THROW_INVALID_OPR("GetAsRowCountResult", SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
